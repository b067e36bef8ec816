/*
 * Shows the team as swipeable pages, one card to a page, with buttons and page dots below. init
 * builds everything once: getHeros makes the pages and keeps their widgets in m_pages, where index
 * n stands for the same place in the team, in the page view and among the dots. Later changes
 * arrive as notifications and are written into the existing widgets by updateHero. A tap first
 * goes through currentCard, which compares the page's card id with the team as it is now, and only
 * then opens a pop-up.
 */
#include "heroes/HeroLayer.h"

#include "core/Formatted.h"
#include "core/GameData.h"
#include "equipment/ZhuangBeiListLayer.h"
#include "heroes/CardPicture.h"
#include "heroes/HeroInfoLayer.h"
#include "heroes/HeroListLayer.h"
#include "heroes/QiangHuaLayer.h"
#include "heroes/ShengJiLayer.h"
#include "ui/WidgetRelease.h"

#include "engine/scene/Director.h"
#include "engine/scene/NotificationCenter.h"
#include "engine/ui/LayoutReader.h"

#include <iterator>
#include <string>
#include <tuple>

namespace {

constexpr float kButtonsY = 150;
// The page dots stand between the stats and the buttons (above the stats they were in the way
// of a stat's rising "+N"), placed in the 960-high layout, which is centred in the window like
// the pages.
constexpr float kDotsY = 211;
constexpr float kLayoutHeight = 960;
constexpr float kDotSpacing = 24;
constexpr float kButtonSpacing = 150;
constexpr float kButtonTitleSize = 24;
constexpr float kNameFontSize = 48;
constexpr float kCardScale = 1.6f;
constexpr float kCardDrop = 30;
constexpr float kSlotImageOffsetX = 10;
constexpr int kPopupZOrder = 10;

// These must be the names init registers observers for, since onExit goes through this list to
// remove them. One missing here would leave behind a callback that holds this page's pointer.
const char* const kNotifications[] = {"changehero", "change", "heroupdate"};

// Gives null both when the tag is not found and when the widget is of another kind, so callers
// test the result before using it.
template <class T> engine::RefPtr<T> widgetAs(engine::ui::Widget* root, int tag) {
    return engine::RefPtr<T>(dynamic_cast<T*>(engine::ui::seekWidgetByTag(root, tag)));
}

// A second tap before the first pop-up closes would stack a twin over it.
template <class Popup> bool hasChild(const engine::Node& page) {
    // Looks at direct children only, which is enough because the pop-ups are added straight to
    // this page.
    for (const auto& child : page.getChildren())
        if (dynamic_cast<Popup*>(child.get())) return true;
    return false;
}

/// Shows the card's picture at its page scale with the frame of its grade behind it, the same
/// when the page is built and after a refresh.
void dressCard(engine::ui::ImageView& card, engine::ui::ImageView& frame, const HeroType& hero) {
    card.setScale(kCardScale);
    card.loadTexture(hero.picture);
    frame.loadTexture(cardFrameFor(hero.exlevel));
    // Set after the card's new picture is loaded, since the anchor in points goes by the card's
    // size.
    frame.setPosition(card.getAnchorPointInPoints());
}

/// The card's name and level, one way whether the page was just built or refreshed.
void showNameLine(engine::ui::Text& line, const HeroType& hero) {
    line.setFontSize(kNameFontSize);
    line.setText(formatted("%s %d 级", hero.name.c_str(), hero.level));
}

} // namespace

std::vector<std::string> HeroLayer::firstPictures() {
    std::vector<std::string> names = {"herobg2.png",    "nameplate.png", "heart.png",    "swordicon.png",
                                      "slotbtn3.png",   "slotbtn4.png",  "slotbtn5.png", "slotbtn6.png",
                                      "slotbtn7.png",   "slotbtn8.png",  "dot1.png",     "dot2.png",
                                      "changhero1.png", "heroup1.png",   "qianghua1.png"};
    // Only the first card's page shows.
    const std::vector<HeroType> team = GameData::shareGameData()->getTeam();
    // front() below needs at least one card.
    if (team.empty()) return names;
    names.push_back(team.front().picture);
    names.push_back(cardFrameFor(team.front().exlevel));
    for (const ZhuangBeiType& item : team.front().zhuang)
        names.push_back(item.picture);
    return names;
}

bool HeroLayer::init() {
    if (!Layer::init()) return false;
    const engine::Size win = engine::Director::instance().getWinSize();
    m_widgets = engine::ui::WidgetLayer::create();
    addChild(m_widgets);
    auto background = engine::ui::ImageView::create("herobg2.png");
    background->setPosition(win.width / 2, win.height / 2);
    // The picture is stretched separately in each direction to fill the window, from a base of 640
    // by 960.
    background->setScaleX(win.width / 640);
    background->setScaleY(win.height / 960);
    m_widgets->addWidget(background);
    setTouchEnabled(true);

    m_pageView = engine::ui::PageView::create();
    m_pageView->setTouchEnabled(true);
    m_pageView->setSize(win);
    m_widgets->addWidget(m_pageView);

    auto& notifications = engine::NotificationCenter::instance();
    notifications.addObserver(
        this, [this](std::optional<int> o) { changeHero(o); }, "changehero");
    notifications.addObserver(
        this, [this](std::optional<int> o) { changeState(o); }, "change");
    notifications.addObserver(
        this, [this](std::optional<int> o) { updateHero(o); }, "heroupdate");

    const struct {
        int tag;
        const char *normal, *pressed;
        float x;
    } buttons[] = {{kChangeButtonTag, "changhero1.png", "changhero2.png", win.width / 2 - kButtonSpacing},
                   {kLevelUpButtonTag, "heroup1.png", "heroup2.png", win.width / 2},
                   {kStrengthenButtonTag, "qianghua1.png", "qianghua2.png", win.width / 2 + kButtonSpacing}};
    // The pages must exist before the dots and buttons below: the dots are counted from m_pages,
    // and an empty m_pages disables the buttons.
    getHeros();
    for (size_t n = 0; n < m_pages.size(); ++n) {
        auto dot = engine::ui::ImageView::create("dot2.png");
        m_widgets->addWidget(dot);
        m_dots.push_back(dot);
    }
    // The listener moves the lit dot with each page turn; the direct call after it sets the dots
    // for the first page.
    m_pageView->addPageEventListener([this](engine::ui::PageView*) { showPageDots(); });
    showPageDots();
    for (const auto& b : buttons) {
        // Disabled, a button shows its pressed picture.
        auto button = engine::ui::Button::create(b.normal, b.pressed, b.pressed);
        button->setTouchEnabled(true);
        button->setTitleFontSize(kButtonTitleSize);
        button->setTag(b.tag);
        button->setPosition(b.x, kButtonsY);
        onRelease(button.get(), [this](engine::ui::Widget* w) { Shengji(w); });
        // With nobody in the team there is no card for them to act on.
        if (m_pages.empty()) button->setEnabled(false);
        m_widgets->addWidget(button);
    }
    if (!m_pages.empty()) prepareDetailsPictures();
    return true;
}

// Makes one page for each team card, in team order. Everything later relies on that order, so a
// page must be added to m_pageView and m_pages together, even when its layout could not be read
// and its widgets stay null.
void HeroLayer::getHeros() {
    const engine::Size win = engine::Director::instance().getWinSize();
    const std::vector<HeroType> team = GameData::shareGameData()->getTeam();
    for (size_t n = 0; n < team.size(); ++n) {
        const HeroType& hero = team[n];
        auto page = engine::ui::Layout::create();
        page->setSize(win);
        page->setTag(kFirstPageTag + int(n));
        engine::RefPtr<engine::ui::Widget> root =
            engine::ui::LayoutReader::widgetFromJsonFile("HeroLayer_1.json");
        PageWidgets widgets;
        if (root) {
            // Laid out for a 960-point-high window: the difference in height is shared above and
            // below, so the card neither sinks towards the buttons nor loses its name plate.
            root->setPosition(0, (win.height - root->getSize().height) / 2);
            page->addChild(root);
            widgets.card = widgetAs<engine::ui::ImageView>(root.get(), kCardTag);
            widgets.name = widgetAs<engine::ui::Text>(root.get(), kNameTag);
            widgets.hp = widgetAs<engine::ui::Text>(root.get(), kHpTag);
            widgets.ap = widgetAs<engine::ui::Text>(root.get(), kApTag);
        }
        m_pageView->addPage(page);

        if (widgets.name) showNameLine(*widgets.name, hero);
        // Sets up the life and attack figures in the same way. The callback captures the label and
        // not widgets, which is moved into m_pages at the end of the loop. A missing label leaves
        // its counter empty, and updateHero passes over it.
        for (auto [text, shown, value] : {std::tuple{widgets.hp.get(), &widgets.hpShown, hero.totalhp},
                                          std::tuple{widgets.ap.get(), &widgets.apShown, hero.totalap}}) {
            if (!text) continue;
            // A copy to capture: clang (the browser build's) cannot capture a structured binding.
            auto* label = text;
            shown->emplace(*text, [label](int64_t v) { label->setText(std::to_string(v)); });
            (*shown)->showNow(value);
        }
        if (widgets.card) {
            // The frame is made whenever there is a card widget, which is why updateHero can use
            // the frame after testing the card alone.
            widgets.frame = engine::ui::ImageView::create();
            widgets.card->addChild(widgets.frame, -1);
            dressCard(*widgets.card, *widgets.frame, hero);
            // Done here and not in dressCard, which runs again on every refresh and would lower
            // the card another 30 points each time.
            widgets.card->setPosition(widgets.card->getPosition() - engine::Vec2(0, kCardDrop));
            widgets.card->setTouchEnabled(true);
            onRelease(widgets.card.get(), [this](engine::ui::Widget* w) { getHeroInfo(w); });
        }
        // All buttons are looked up before any is given a new tag. The new tags are small slot
        // numbers, and a later search by layout tag could otherwise stop at a button already
        // renamed.
        std::array<engine::ui::Widget*, kHeroSlots> slotButtons{};
        for (int j = 0; j < kHeroSlots; ++j)
            slotButtons[j] =
                root ? engine::ui::seekWidgetByTag(root.get(), kFirstSlotButtonTag + j) : nullptr;
        for (int j = 0; j < kHeroSlots; ++j) {
            engine::ui::Widget* button = slotButtons[j];
            if (!button) continue;
            // From here on the tag is the slot's index in zhuang, which menuCallback reads back.
            button->setTag(j);
            button->setTouchEnabled(true);
            onRelease(button, [this](engine::ui::Widget* w) { menuCallback(w); });
            auto image = engine::ui::ImageView::create(hero.zhuang[j].picture);
            // The image hangs on the page, not on the layout, so the layout's own offset is added
            // to the button's place.
            image->setPosition(root->getPosition() + button->getPosition() +
                               engine::Vec2(kSlotImageOffsetX, 0));
            image->setTag(kFirstSlotImageTag + j);
            page->addChild(image);
            widgets.slots[j] = image;
        }
        // The id records whose card the page shows: updateHero and currentCard compare it with the
        // team, and 0 marks a blank page.
        widgets.id = hero.id;
        m_pages.push_back(std::move(widgets));
    }
}

// Rewrites the pages from the team as it is now; the number sent with the notification is not
// used. Pages are neither added nor removed. With five pages and three cards left, pages 3 and 4
// are hidden and get id 0, while pages 0 to 2 are filled again.
void HeroLayer::updateHero(std::optional<int>) {
    const std::vector<HeroType> team = GameData::shareGameData()->getTeam();
    // A team that shrank since the build leaves its last pages blank.
    for (size_t n = team.size(); n < m_pages.size(); ++n) {
        m_pageView->getPages()[n]->setVisible(false);
        m_pages[n].id = 0;
    }
    for (size_t n = 0; n < team.size() && n < m_pages.size(); ++n) {
        const HeroType& hero = team[n];
        PageWidgets& page = m_pages[n];
        // A page blanked by an earlier refresh comes back when the team has a card for it again.
        m_pageView->getPages()[n]->setVisible(true);
        // Another card on the page changed no stat: its figures show at once, with no float.
        const bool sameCard = page.id == hero.id;
        // Overwritten only after the comparison above, which needs the old id.
        page.id = hero.id;
        if (page.card) dressCard(*page.card, *page.frame, hero);
        if (page.name) showNameLine(*page.name, hero);
        for (auto [shown, value] :
             {std::pair{&page.hpShown, hero.totalhp}, std::pair{&page.apShown, hero.totalap}}) {
            if (!*shown) continue;
            if (sameCard)
                (*shown)->countTo(value);
            else
                (*shown)->showNow(value);
        }
        for (int j = 0; j < kHeroSlots; ++j)
            if (page.slots[j]) page.slots[j]->loadTexture(hero.zhuang[j].picture);
    }
    // The ids may have changed, and the number of dots shown depends on them.
    showPageDots();
}

// Counts the pages that hold a card and centres that many dots. With three pages in a 640-point
// window they stand at 296, 320 and 344. In a window 1136 high the row is at 211 + 88 = 299, the
// 88 being half the height beyond the layout's 960.
void HeroLayer::showPageDots() {
    size_t shown = 0;
    for (const PageWidgets& page : m_pages)
        if (page.id != 0) ++shown;
    const engine::Size win = engine::Director::instance().getWinSize();
    const float y = kDotsY + (win.height - kLayoutHeight) / 2;
    const auto current = size_t(m_pageView->getCurPageIndex());
    for (size_t n = 0; n < m_dots.size(); ++n) {
        // A single page needs no dots, so they appear from two pages on.
        m_dots[n]->setVisible(n < shown && shown > 1);
        m_dots[n]->setPosition(win.width / 2 + (float(n) - float(shown - 1) / 2) * kDotSpacing, y);
        m_dots[n]->loadTexture(n == current ? "dot1.png" : "dot2.png");
    }
}

// Changing the card, its equipment or its stats ends in the same full refresh, so the handlers
// differ only in the notification they answer.
void HeroLayer::changeHero(std::optional<int> object) { updateHero(object); }

void HeroLayer::changeState(std::optional<int> object) { updateHero(object); }

// Returns a fresh copy of the card on the current page, but only if that page still shows the card
// the team has in this place. If not, the page is refreshed and the tap does nothing more, so no
// pop-up opens for a card other than the one the player saw.
std::optional<HeroType> HeroLayer::currentCard() {
    const std::vector<HeroType> team = GameData::shareGameData()->getTeam();
    const auto n = size_t(m_pageView->getCurPageIndex());
    // Also covers an empty team, which has no pages; a negative index would become a huge size_t
    // and stop here too.
    if (n >= m_pages.size()) return std::nullopt;
    if (n < team.size() && team[n].id == m_pages[n].id) return team[n];
    updateHero(std::nullopt);
    return std::nullopt;
}

// Opens one pop-up of the given kind for the current card; the extra arguments follow the card
// into its creation. Nothing is added when the same kind is already open, the card is out of date
// or the creation fails.
template <class Popup, class... Extra> void HeroLayer::openForCurrent(int zOrder, Extra... extra) {
    if (hasChild<Popup>(*this)) return;
    if (std::optional<HeroType> card = currentCard())
        if (auto popup = engine::create<Popup>(*card, extra...)) addChild(popup, zOrder);
}

void HeroLayer::getHeroInfo(engine::ui::Widget*) { openForCurrent<HeroInfoLayer>(kPopupZOrder); }

void HeroLayer::menuCallback(engine::ui::Widget* sender) {
    const int slot = sender->getTag();
    std::optional<HeroType> card = currentCard();
    // The slot comes from a widget's tag and is used as an index into zhuang below, so it is
    // checked first.
    if (!card || slot < 0 || slot >= kHeroSlots) return;
    if (hasChild<ZhuangBeiListLayer>(*this)) return;
    if (auto list = engine::create<ZhuangBeiListLayer>(*card, slot, card->zhuang[slot]))
        addChild(list, kPopupZOrder);
}

// One handler serves the three bottom buttons and tells them apart by the tag init gave them. A
// new button needs both a row in init's table and a case here.
void HeroLayer::Shengji(engine::ui::Widget* sender) {
    switch (sender->getTag()) {
    case kStrengthenButtonTag:
        return openForCurrent<QiangHuaLayer>(kPopupZOrder);
    case kLevelUpButtonTag:
        return openForCurrent<ShengJiLayer>(kPopupZOrder);
    case kChangeButtonTag:
        return openForCurrent<HeroListLayer>(0, kPickerChangeMode);
    default:
        return;
    }
}

void HeroLayer::prepareDetailsPictures() {
    // The strengthening's and the picker's pictures too, beside the details page's.
    m_detailsPictures.startAfterFirstFrame(*this, [] {
        constexpr const char* kStrengthening[] = {"coins.png"};
        // The picker's pictures are asked for in change mode, the mode in which Shengji opens it.
        return engine::PicturesAhead::joined(HeroInfoLayer::kPictures, kStrengthening,
                                             HeroListLayer::firstPictures(kPickerChangeMode));
    });
}

void HeroLayer::onExit() {
    for (const char* name : kNotifications)
        engine::NotificationCenter::instance().removeObserver(this, name);
    // Held only while this page shows: the cache may let them go once it closes.
    m_detailsPictures.stop(*this);
    Layer::onExit();
}
