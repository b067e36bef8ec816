#include "heroes/HeroListLayer.h"

#include "core/CloseButton.h"
#include "core/FadingNotice.h"
#include "core/Formatted.h"
#include "core/GameData.h"
#include "core/WidgetRelease.h"
#include "heroes/SameHeroRule.h"
#include "heroes/ShengJiLayer.h"

#include "engine/scene/Director.h"
#include "engine/scene/Menu.h"
#include "engine/scene/NotificationCenter.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "engine/ui/WidgetLayer.h"

#include <string>

namespace {

constexpr float kListHeight = 600;
constexpr float kListBelowCentre = 380;
constexpr float kHeadX = 120;
constexpr float kButtonFromRight = 120;
constexpr float kNameFontSize = 32;
constexpr float kStatFontSize = 24;
constexpr int kPopupZOrder = 10;
constexpr const char* kFont = "Arial";
constexpr const char* kSameHeroNotice = "相同英雄不可同时上阵";

engine::RefPtr<engine::ui::ImageView> placedImage(const std::string& file, float x, float y) {
    auto image = engine::ui::ImageView::create(file);
    image->setPosition(x, y);
    return image;
}

engine::RefPtr<engine::ui::Text> placedText(const std::string& text, float size, engine::Color3B color,
                                            float x, float y) {
    auto label = engine::ui::Text::create(text, kFont, size);
    label->setColor(color);
    label->setPosition(x, y);
    return label;
}

} // namespace

bool HeroListLayer::init(HeroType card, int mode) {
    if (!Layer::init()) return false;
    m_card = std::move(card);
    m_mode = mode;
    getHeros();
    return true;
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

    const char* normal = m_mode == kPickerLevelUpMode ? "heroup1.png" : "changhero1.png";
    const char* pressed = m_mode == kPickerLevelUpMode ? "heroup2.png" : "changhero2.png";
    const std::vector<HeroType> roster = GameData::shareGameData()->getHeros();
    m_rows.clear();
    int k = 0;
    for (const HeroType& card : roster) {
        if (m_mode != kPickerLevelUpMode && card.pos > 0) continue;
        auto row = placedImage("cellbg.png", 0, 0);
        const int c = int(row->getSize().height);
        // The inner height counts every owned card, listed or not.
        list->setInnerContainerSize(engine::Size(win.width, kListHeight + float(roster.size()) * float(c)));
        const int top = int(list->getInnerContainerSize().height) - k * c;
        const auto y0 = float(top - c / 2), y1 = float(top - c / 3), y2 = float(top - 2 * c / 3);
        row->setPosition(win.width / 2, y0);
        list->addChild(row);
        list->addChild(placedImage("headbk3.png", kHeadX, y0));
        list->addChild(placedImage(formatted("head%d.png", card.type), kHeadX, y0));
        list->addChild(placedText(card.name, kNameFontSize, engine::kBlack, win.width / 2 - 50, y1));
        list->addChild(placedText(formatted("Lv:%d", card.level), kNameFontSize, engine::kBlack,
                                  win.width / 2 + 50, y1));
        list->addChild(placedImage("heart.png", win.width / 2 - 100, y2));
        list->addChild(
            placedText(formatted("%d", card.hp), kStatFontSize, engine::kRed, win.width / 2 - 40, y2));
        list->addChild(placedImage("swordicon.png", win.width / 2 + 30, y2));
        list->addChild(
            placedText(formatted("%d", card.ap), kStatFontSize, engine::kRed, win.width / 2 + 90, y2));

        auto button = engine::ui::Button::create(normal, pressed);
        button->setTouchEnabled(true);
        button->setTag(card.index);
        button->setPosition(win.width - kButtonFromRight, y0);
        if (m_mode == kPickerLevelUpMode)
            onRelease(button.get(), [this](engine::ui::Widget* w) { menuPauseCallback(w); });
        else if (m_mode == kPickerAddMode)
            onRelease(button.get(), [this](engine::ui::Widget* w) { menuAddhero(w); });
        else
            onRelease(button.get(), [this](engine::ui::Widget* w) { menuCallback(w); });
        list->addChild(button);
        m_rows[card.index] = rowCardOf(card);
        ++k;
    }

    widgets->addChild(makeCloseMenu([this](engine::Node*) { close(); }));
}

const HeroType* HeroListLayer::rowCard(const engine::ui::Widget* sender,
                                       const std::vector<HeroType>& roster) {
    const auto listed = m_rows.find(sender->getTag());
    for (const HeroType& card : roster)
        if (card.index == sender->getTag() && listed != m_rows.end() && listed->second == rowCardOf(card))
            return &card;
    // Another page changed, consumed or renumbered the card since the rows were built.
    Heroupdate();
    return nullptr;
}

bool HeroListLayer::refusedBySameHero(const HeroType& chosen, const std::vector<HeroType>& roster) {
    if (!sameHeroInTeam(chosen, roster)) return false;
    showRefusal(this, kSameHeroNotice);
    return true;
}

void HeroListLayer::menuCallback(engine::ui::Widget* sender) {
    const std::vector<HeroType> roster = GameData::shareGameData()->getHeros();
    const HeroType* chosen = rowCard(sender, roster);
    if (!chosen || refusedBySameHero(*chosen, roster)) return;
    // The card to replace as the roster holds it now; one that left the team meanwhile (a second
    // change from a stale page) has no place to give.
    const HeroType* current = nullptr;
    for (const HeroType& card : roster)
        if (card.index == m_card.index && card.type == m_card.type && card.pos > 0) current = &card;
    if (!current) return close();
    const int chosenIndex = chosen->index;
    GameData::shareGameData()->changeHero(*current, *chosen);
    engine::RefPtr<HeroListLayer> keepAlive(this);
    engine::NotificationCenter::instance().postNotification("changehero", chosenIndex);
    close();
}

void HeroListLayer::menuAddhero(engine::ui::Widget* sender) {
    const std::vector<HeroType> roster = GameData::shareGameData()->getHeros();
    const HeroType* chosen = rowCard(sender, roster);
    if (!chosen || refusedBySameHero(*chosen, roster)) return;
    engine::RefPtr<HeroListLayer> keepAlive(this);
    engine::NotificationCenter::instance().postNotification("addhero", chosen->index);
    close();
}

void HeroListLayer::menuPauseCallback(engine::ui::Widget* sender) {
    engine::NotificationCenter::instance().addObserver(
        this, [this](std::optional<int>) { Heroupdate(); }, "heroupdate");
    const std::vector<HeroType> roster = GameData::shareGameData()->getHeros();
    if (const HeroType* card = rowCard(sender, roster))
        if (auto page = engine::create<ShengJiLayer>(*card)) addChild(page, kPopupZOrder);
}

void HeroListLayer::Heroupdate() {
    engine::NotificationCenter::instance().removeObserver(this, "heroupdate");
    removeAllChildren();
    getHeros();
}

void HeroListLayer::close() { removeFromParent(); }
