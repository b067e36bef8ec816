/*
 * Shows the hero catalogue as two tabs of a scrolling grid, with the heroes the player owns in
 * full colour and the others greyed. init builds the fixed widgets and then calls
 * menuPauseCallback for the first tab, the same path a tap on a tab takes. Each such call empties
 * the grid, rebuilds it from Config and the player's cards, and rewrites the count below it.
 * Widget tags carry the data: a tab's tag is its index in kTabs, a frame's tag is its hero type.
 */
#include "shop/TuJianLayer.h"

#include "core/Config.h"
#include "core/Formatted.h"
#include "core/GameData.h"
#include "heroes/CardPicture.h"
#include "heroes/HeroInfoLayer.h"
#include "ui/PageClose.h"
#include "ui/WidgetRelease.h"

#include "engine/scene/Director.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"

#include <iterator>
#include <set>

namespace {

struct Tab {
    const char* normal;
    const char* pressed;
    int firstType;
    int lastType;
    float innerHeight; ///< 20 more than 180 per row of three
    int collectable;   ///< the heroes the count counts: the special type 108 is not one of them
};
// The first tab's 36 types fill 12 rows: 12 * 180 + 20 = 2180. The second's 73 types need 25 rows,
// the last holding type 108 alone: 25 * 180 + 20 = 4520. A changed type range needs a new height,
// and firstType must stay a multiple of 3 because the column is taken from the type itself.
constexpr Tab kTabs[] = {{"tianbutton1.png", "tianbutton2.png", 0, 35, 2180, 36},
                         {"dibutton1.png", "dibutton2.png", 36, 108, 4520, 72}};

constexpr float kTabsAboveCentre = 250;
constexpr float kGridHeight = 500;
constexpr float kGridBelowCentre = 280;
constexpr float kRowHeight = 180;
constexpr float kColumnSpacing = 200;
constexpr float kHeadBelowRowTop = 100;
// This is 4 more than a row's height, so a name reaches into the row below. The 20 spare units of
// the inner height keep the last row's name inside: its top is at 2180 - 11 * 180 = 200, its name
// at 16.
constexpr float kNameBelowRowTop = 184;          // first tab
constexpr float kSecondTabNameBelowRowTop = 120; // and half the frame's height lower
constexpr float kNameFontSize = 36;
constexpr int kWidgetLayerZOrder = 1;
constexpr int kDetailsZOrder = 10;
// The count stands on the panel just under the grid, clear of the bottom menu on short screens.
constexpr float kCountBelowCentre = 302;
constexpr float kCountFontSize = 28;
constexpr engine::Color3B kCountColor{250, 230, 170};
// The tabs not shown are dimmed, so the one shown stands out.
constexpr engine::Color3B kOtherTabTint{150, 140, 132};
// A hero the player owns no card of: its portrait, frame and name greyed.
constexpr engine::Color3B kUnownedTint{96, 92, 90};
constexpr engine::Color3B kUnownedName{150, 146, 140};

// A set, so several cards of one type count as one hero collected.
std::set<int> ownedTypes() {
    std::set<int> types;
    GameData::shareGameData()->forEachHero([&types](const HeroType& card) { types.insert(card.type); });
    return types;
}

} // namespace

// Must name what the first tab draws: SceneGame asks for the list when the bottom button is
// pressed, before the page is created. The pressed looks of the buttons are left out, as the first
// frame shows none.
std::vector<std::string> TuJianLayer::firstPictures() {
    std::vector<std::string> names = {"herolistbg.png", "tianbutton1.png", "dibutton1.png", "headbk4.png",
                                      "close1.png"};
    // The grid builds the whole first tab, in view or not.
    for (int t = kTabs[0].firstType; t <= kTabs[0].lastType; ++t)
        if (Config::sharedConfig()->findHero(t)) names.push_back(headPicture(t));
    return names;
}

bool TuJianLayer::init() {
    if (!Layer::init()) return false;
    const engine::Size win = engine::Director::instance().getWinSize();

    m_widgetLayer = engine::ui::WidgetLayer::create();
    addChild(m_widgetLayer, kWidgetLayerZOrder);
    setTouchEnabled(true);

    auto background = engine::ui::ImageView::create("herolistbg.png");
    background->setPosition(win.width / 2, win.height / 2);
    m_widgetLayer->addWidget(background);

    for (int k = 0; k < int(std::size(kTabs)); ++k) {
        auto tab = engine::ui::Button::create(kTabs[k].normal, kTabs[k].pressed);
        tab->setTag(k);
        tab->setTouchEnabled(true);
        const float w = tab->getSize().width;
        // For tabs 200 wide the two positions are 120 and 340.
        tab->setPosition(k == 0 ? w / 2 + 20 : w + 140, win.height / 2 + kTabsAboveCentre);
        onRelease(tab.get(), [this](engine::ui::Widget* sender) { menuPauseCallback(sender); });
        m_widgetLayer->addWidget(tab);
        m_tabs[k] = tab;
    }
    m_count = engine::ui::Text::create("", "", kCountFontSize);
    m_count->setColor(kCountColor);
    m_count->setTag(kCountTag);
    m_count->setPosition(win.width / 2, win.height / 2 - kCountBelowCentre);
    m_widgetLayer->addWidget(m_count);

    m_gridPanel = engine::ui::ScrollView::create();
    m_gridPanel->setDirection(engine::ui::ScrollView::Direction::Vertical);
    m_gridPanel->setTouchEnabled(true);
    m_gridPanel->setBounceEnabled(true);
    m_gridPanel->setSize(engine::Size(win.width, kGridHeight));
    m_gridPanel->setPosition(0, win.height / 2 - kGridBelowCentre);
    m_widgetLayer->addWidget(m_gridPanel);

    // Needs the tabs, the count and the grid panel to exist already, since it recolours, writes
    // and fills them.
    menuPauseCallback(m_tabs[0].get());

    auto closeButton = engine::ui::Button::create("close1.png", "close2.png", "close2.png");
    closeButton->setTouchEnabled(true);
    closeButton->setPosition(win.width - 60, win.height / 2 + 300);
    onRelease(closeButton.get(), [this](engine::ui::Widget*) { close(); });
    m_widgetLayer->addWidget(closeButton);
    // Readies the pictures of the details pop-up, which a tap on a frame opens; onExit stops this.
    m_picturesAhead.startAfterFirstFrame(*this, engine::PicturesAhead::joined(HeroInfoLayer::kPictures));
    return true;
}

void TuJianLayer::menuPauseCallback(engine::ui::Widget* sender) {
    m_gridPanel->removeAllChildren(true);
    const int k = sender->getTag();
    if (k < 0 || k >= int(std::size(kTabs))) return;
    const Tab& tab = kTabs[k];
    const float width = engine::Director::instance().getWinSize().width;
    m_gridPanel->setInnerContainerSize(engine::Size(width / 2, tab.innerHeight));
    for (int other = 0; other < int(std::size(kTabs)); ++other)
        m_tabs[other]->setColor(other == k ? engine::kWhite : kOtherTabTint);

    const std::set<int> owned = ownedTypes();
    int collected = 0;
    Config* catalogue = Config::sharedConfig();
    for (int t = tab.firstType; t <= tab.lastType; ++t) {
        const HeroType* hero = catalogue->findHero(t);
        if (!hero) continue;
        // The place comes from the type, so a type missing from the catalogue leaves a gap and
        // moves no other hero. Type 40 on the second tab has row (40 - 36) / 3 = 1, a row top of
        // 4520 - 180 = 4340, and column 40 % 3 - 1 = 0, the middle one.
        const int row = (t - tab.firstType) / 3;
        const float rowTop = tab.innerHeight - kRowHeight * row;
        const engine::Vec2 at(width / 2 + float(t % 3 - 1) * kColumnSpacing, rowTop - kHeadBelowRowTop);

        auto portrait = engine::ui::ImageView::create(headPicture(t));
        portrait->setPosition(at);
        m_gridPanel->addChild(portrait);

        // Added after the portrait so that it lies over it, and it is the part that takes the tap.
        auto frame = engine::ui::Button::create("headbk4.png", "headbk4.png");
        frame->setTouchEnabled(true);
        frame->setPosition(at);
        frame->setTag(t);
        onRelease(frame.get(), [this](engine::ui::Widget* w) { getHeroInfo(w); });
        m_gridPanel->addChild(frame);

        auto name = engine::ui::Text::create(hero->name, "STKaiti", kNameFontSize);
        // On the second tab the name follows the frame: the frame's centre is 100 below the row
        // top, so the name stands 20 below its lower edge, whatever the frame's height.
        const float nameY = k == 0 ? rowTop - kNameBelowRowTop
                                   : rowTop - kSecondTabNameBelowRowTop - frame->getSize().height / 2;
        name->setPosition(at.x, nameY);
        m_gridPanel->addChild(name);

        if (owned.count(t)) {
            // Type 107 has offset 71 and counts towards the 72; type 108 has offset 72 and does
            // not, though it is still shown in full colour when owned.
            if (t - tab.firstType < tab.collectable) ++collected;
        } else {
            portrait->setColor(kUnownedTint);
            frame->setColor(kUnownedTint);
            name->setColor(kUnownedName);
        }
    }
    m_count->setString(formatted("已收集 %d/%d", collected, tab.collectable));
}

// Shows the catalogue's entry, not one of the player's cards, so a greyed hero opens its details
// too.
void TuJianLayer::getHeroInfo(engine::ui::Widget* sender) {
    const HeroType* hero = Config::sharedConfig()->findHero(sender->getTag());
    if (!hero) return;
    addChild(engine::create<HeroInfoLayer>(*hero), kDetailsZOrder);
}

void TuJianLayer::close() { closePage(*this); }

void TuJianLayer::onExit() {
    // Ends the picture loading begun in init before the page leaves the screen.
    m_picturesAhead.stop(*this);
    Layer::onExit();
}
