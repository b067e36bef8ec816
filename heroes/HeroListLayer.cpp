/*
 * Lists the player's cards in a scrolling picker and acts on the row tapped, in the way set by the
 * mode given to init. getHeros copies what the rows show into m_listed and measures a row;
 * placeRows then hands the cards in view to a small pool of rows, at first and at each scroll
 * step. A tap carries only a card id, which rowCard checks against m_listed and a fresh roster
 * before a handler uses it. A successful change or add posts a notification and closes the page,
 * while level-up mode stays open under its pop-up and rebuilds through Heroupdate.
 */
#include "heroes/HeroListLayer.h"

#include "core/Formatted.h"
#include "core/GameData.h"
#include "heroes/CardPicture.h"
#include "heroes/ShengJiLayer.h"
#include "rules/Formation.h"
#include "rules/SameHeroRule.h"
#include "ui/CloseButton.h"
#include "ui/FadingNotice.h"
#include "ui/WidgetRelease.h"

#include "engine/scene/Director.h"
#include "engine/scene/Menu.h"
#include "engine/scene/NotificationCenter.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "engine/ui/WidgetLayer.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace {

constexpr float kListHeight = 600;
constexpr float kListBelowCentre = 380;
constexpr int kPopupZOrder = 10;
constexpr const char* kSameHeroNotice = "相同英雄不可同时上阵";

engine::RefPtr<engine::ui::ImageView> placedImage(const std::string& file, float x, float y) {
    auto image = engine::ui::ImageView::create(file);
    image->setPosition(x, y);
    return image;
}

/// A card the mode lists: the level-up lists every card, the others those out of the team.
bool listedIn(int mode, const HeroType& card) { return mode == kPickerLevelUpMode || card.pos <= 0; }

/// Each mode's row button says what it does: 升级, 上阵 (into an empty slot), 换将.
const char* rowButtonFor(int mode) {
    if (mode == kPickerLevelUpMode) return "heroup1.png";
    return mode == kPickerAddMode ? "shangzhen1.png" : "changhero1.png";
}
} // namespace

void HeroListLayer::forEachFirstRow(int mode, const std::function<void(const HeroType&)>& visit) {
    // The rows in view at the top of the list and the one below, as placeRows makes them.
    const int rowHeight = int(engine::ui::ImageView::create("cellbg.png")->getSize().height);
    if (rowHeight <= 0) return;
    // The whole rows that fit, plus two: rows 150 high give 600 / 150 + 2 = 6, the same rows 0 to
    // 5 that placeRows fills at the top of a long enough list.
    size_t rows = size_t(kListHeight) / size_t(rowHeight) + 2;
    GameData::shareGameData()->forEachHero([mode, &visit, &rows](const HeroType& card) {
        if (rows == 0 || !listedIn(mode, card)) return;
        visit(card);
        --rows;
    });
}

std::vector<std::string> HeroListLayer::firstPictures(int mode) {
    std::vector<std::string> names = {"herolistbg.png", "cellbg.png",       "headbk3.png", "heart.png",
                                      "swordicon.png",  rowButtonFor(mode), "close1.png"};
    forEachFirstRow(mode, [&names](const HeroType& card) { names.push_back(headPicture(card.type)); });
    return names;
}

// The mode has to be stored before getHeros runs, which picks the cards and the buttons by it. The
// card matters to menuCallback alone, as the one to be replaced.
bool HeroListLayer::init(HeroType card, int mode) {
    if (!Layer::init()) return false;
    m_card = std::move(card);
    m_mode = mode;
    getHeros();
    // The level-up page's own pictures, for the cards of the rows in view.
    if (mode == kPickerLevelUpMode)
        m_picturesAhead.startAfterFirstFrame(*this, [] {
            std::vector<std::string> names = {"cardbg1.png", "cardbg.png", "coins.png"};
            forEachFirstRow(kPickerLevelUpMode,
                            [&names](const HeroType& card) { names.push_back(card.picture); });
            return names;
        });
    return true;
}

void HeroListLayer::onExit() {
    m_picturesAhead.stop(*this);
    ModalLayer::onExit();
}

void HeroListLayer::getHeros() {
    const engine::Size win = engine::Director::instance().getWinSize();
    auto widgets = engine::ui::WidgetLayer::create();
    addChild(widgets, 1);
    widgets->addWidget(placedImage("herolistbg.png", win.width / 2, win.height / 2));

    auto list = engine::ui::ScrollView::create();
    list->setTouchEnabled(true);
    list->setBounceEnabled(true);
    list->setSize(engine::Size(win.width, kListHeight));
    list->setPosition(0, win.height / 2 - kListBelowCentre);
    widgets->addWidget(list);
    m_list = list.get();

    // Read in place: the rows keep only what they show of each card.
    m_listed.clear();
    // Rows from before a rebuild sit on the removed list, so the pool starts empty and placeRows
    // makes new ones on this list.
    m_rows.clear();
    size_t owned = 0;
    GameData::shareGameData()->forEachHero([this, &owned](const HeroType& card) {
        ++owned;
        if (listedIn(m_mode, card))
            m_listed.push_back({card.id, card.type, card.level, card.exlevel, card.hp, card.ap, card.name});
    });
    m_rowHeight = int(engine::ui::ImageView::create("cellbg.png")->getSize().height);
    // The inner height counts every owned card, listed or not.
    if (!m_listed.empty())
        list->setInnerContainerSize(engine::Size(win.width, kListHeight + float(owned) * float(m_rowHeight)));
    placeRows();
    list->setScrollListener([this] { placeRows(); });

    widgets->addChild(makeCloseMenu([this](engine::Node*) { close(); }));
}

// The button's pictures and handler stay for the row's whole life, which works because the mode is
// fixed at init and each tap reads the card from the button's tag.
void HeroListLayer::addRow() {
    const char *normal = rowButtonFor(m_mode), *pressed = "changhero2.png";
    std::function<void(engine::ui::Widget*)> onTap = [this](engine::ui::Widget* w) { menuCallback(w); };
    if (m_mode == kPickerLevelUpMode) {
        pressed = "heroup2.png";
        onTap = [this](engine::ui::Widget* w) { menuPauseCallback(w); };
    } else if (m_mode == kPickerAddMode) {
        pressed = "shangzhen2.png";
        onTap = [this](engine::ui::Widget* w) { menuAddhero(w); };
    }
    m_rows.emplace_back(*m_list, normal, pressed, std::move(onTap));
}

void HeroListLayer::placeRows() {
    // With no cards, last would be -1 and std::clamp would get an upper bound below its lower one,
    // which is undefined; a zero height would divide by zero.
    if (m_listed.empty() || m_rowHeight <= 0) return;
    const float width = engine::Director::instance().getWinSize().width;
    const int inner = int(m_list->getInnerContainerSize().height);
    // The part of the inner container in view, bounce included.
    const float low = -m_list->getInnerContainer()->getPosition().y, high = low + kListHeight;
    const int last = int(m_listed.size()) - 1;
    // Row k's top edge is at inner - k * m_rowHeight. With 10 rows of 100 and inner 1600, a
    // container at y -800 shows 800 to 1400: first is 2 - 1 = 1 and end is 8 + 1 = 9. Clamping
    // keeps both within the list at its ends and during a bounce.
    const int first = std::clamp(int(std::floor((float(inner) - high) / float(m_rowHeight))) - 1, 0, last);
    const int end = std::clamp(int(std::floor((float(inner) - low) / float(m_rowHeight))) + 1, 0, last);
    // Runs at every scroll step: the few rows are searched in place rather than sorted into lists.
    auto inView = [first, end](const HeroListRow& row) {
        return row.shownRow() >= first && row.shownRow() <= end;
    };
    for (int k = first; k <= end; ++k) {
        if (std::any_of(m_rows.begin(), m_rows.end(),
                        [k](const HeroListRow& row) { return row.shownRow() == k; }))
            continue;
        // The last row out of view is reused first; a new row comes only when none is.
        const auto free = std::find_if_not(m_rows.rbegin(), m_rows.rend(), inView);
        HeroListRow* row = free != m_rows.rend() ? &*free : nullptr;
        if (!row) {
            addRow();
            row = &m_rows.back();
        }
        row->show(m_listed[size_t(k)], inner - k * m_rowHeight, m_rowHeight, width);
        // Marks the row as taken: without it, the next k could pick the same row again and
        // overwrite this card.
        row->setShownRow(k);
    }
}

// The result points into roster, so the caller's copy must outlive its use. On a mismatch, such as
// a card listed at level 5 that is now level 6, the sender's row is already gone on return and the
// caller has nothing left to act on.
const HeroType* HeroListLayer::rowCard(const engine::ui::Widget* sender,
                                       const std::vector<HeroType>& roster) {
    // What the row showed: the player cannot tell apart cards that agree on type and levels.
    const auto listed = std::find_if(m_listed.begin(), m_listed.end(), [&](const HeroListEntry& entry) {
        return entry.id == sender->getTag();
    });
    for (const HeroType& card : roster)
        if (listed != m_listed.end() && card.id == listed->id && card.type == listed->type &&
            card.level == listed->level && card.exlevel == listed->exlevel)
            return &card;
    // Another page changed or consumed the card since the rows were built.
    Heroupdate();
    return nullptr;
}

// True means the notice is already up and the caller must stop. Only add mode asks here; change
// mode gets the same answer from Formation::change.
bool HeroListLayer::refusedBySameHero(const HeroType& chosen, const std::vector<HeroType>& roster) {
    if (!sameHeroInTeam(chosen, roster)) return false;
    showRefusal(this, kSameHeroNotice);
    return true;
}

void HeroListLayer::menuCallback(engine::ui::Widget* sender) {
    const std::vector<HeroType> roster = GameData::shareGameData()->getHeros();
    const HeroType* chosen = rowCard(sender, roster);
    if (!chosen) return;
    const int chosenId = chosen->id;
    // Only Changed reaches the notification below: SameHero leaves the picker open for another
    // choice, and LeftTeam closes it without telling the observers.
    switch (Formation::change(m_card, *chosen)) {
    case Formation::Change::SameHero:
        showRefusal(this, kSameHeroNotice);
        return;
    case Formation::Change::LeftTeam:
        return close();
    case Formation::Change::Changed:
        break;
    }
    // An observer may drop the page during the post; the extra reference keeps it alive until
    // close has run.
    engine::RefPtr<HeroListLayer> keepAlive(this);
    engine::NotificationCenter::instance().postNotification("changehero", chosenId);
    close();
}

void HeroListLayer::menuAddhero(engine::ui::Widget* sender) {
    const std::vector<HeroType> roster = GameData::shareGameData()->getHeros();
    const HeroType* chosen = rowCard(sender, roster);
    if (!chosen || refusedBySameHero(*chosen, roster)) return;
    engine::RefPtr<HeroListLayer> keepAlive(this);
    engine::NotificationCenter::instance().postNotification("addhero", chosen->id);
    close();
}

void HeroListLayer::menuPauseCallback(engine::ui::Widget* sender) {
    // Registered before rowCard, whose rebuild on a stale row removes it again, so that path
    // leaves no observer behind.
    engine::NotificationCenter::instance().addObserver(
        this, [this](std::optional<int>) { Heroupdate(); }, "heroupdate");
    const std::vector<HeroType> roster = GameData::shareGameData()->getHeros();
    if (const HeroType* card = rowCard(sender, roster))
        if (auto page = engine::create<ShengJiLayer>(*card)) addChild(page, kPopupZOrder);
}

// The observer comes off first, as the next tap on a row registers it anew. Removing the children
// also takes down an open level-up page, which is a child of this one.
void HeroListLayer::Heroupdate() {
    engine::NotificationCenter::instance().removeObserver(this, "heroupdate");
    removeAllChildren();
    getHeros();
}

void HeroListLayer::close() { removeFromParent(); }
