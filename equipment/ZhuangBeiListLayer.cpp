#include "equipment/ZhuangBeiListLayer.h"

#include "core/Formatted.h"
#include "core/GameData.h"
#include "core/ItemBonuses.h"
#include "equipment/ZhuangBeiShengjiLayer.h"
#include "rules/EquipmentSlots.h"
#include "ui/PopupLayer.h"

#include "engine/base/Log.h"
#include "engine/scene/CountUp.h"
#include "engine/scene/Director.h"
#include "engine/scene/NotificationCenter.h"
#include "engine/scene/TouchDispatcher.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "engine/ui/WidgetLayer.h"

#include <functional>
#include <iterator>
#include <optional>

namespace {
constexpr float kListHeight = 600;
constexpr float kListOffsetBelowCentre = 360;
constexpr int kLevelUpPageZOrder = 10;
constexpr float kTextSize = 24;
constexpr float kNameGap = 8;
// A gain floats from its figure's left edge (engine::floatChange keeps this gap from its mark),
// this far above the figure's top.
constexpr float kFloatGap = 8;
constexpr float kFloatAboveFigure = 18;

/// The item of the inventory with the id, read afresh.
std::optional<ZhuangBeiType> ownedItem(int id) { return GameData::shareGameData()->zhuangBeiWithId(id); }

void addImage(engine::ui::ScrollView& list, const std::string& file, float x, float y) {
    auto image = engine::ui::ImageView::create(file);
    image->setPosition(x, y);
    list.addChild(image);
}

engine::ui::Text& addText(engine::ui::ScrollView& list, const std::string& text, engine::Color3B color,
                          float x, float y) {
    auto label = engine::ui::Text::create(text, "", kTextSize);
    label->setColor(color);
    // Widgets are anchored at (0.5, 0.5), so this is the text's centre; addRow() relies on that to
    // work out text edges.
    label->setPosition(x, y);
    list.addChild(label);
    return *label; // the list holds it
}

/// A button that calls onTap with itself when a touch that began on it ends on it.
engine::RefPtr<engine::ui::Button> makeButton(const std::string& normal, const std::string& pressed,
                                              const std::string& disabled,
                                              std::function<void(engine::Node*)> onTap) {
    auto button = engine::ui::Button::create(normal, pressed, disabled);
    button->setTouchEnabled(true);
    button->addTouchEventListener(
        [onTap = std::move(onTap)](engine::ui::Widget* sender, engine::ui::TouchEventType type) {
            // A release outside the button, or a drag the list takes over, arrives as Canceled and
            // is ignored.
            if (type == engine::ui::TouchEventType::Ended) onTap(sender);
        });
    return button;
}
} // namespace

std::vector<std::string> ZhuangBeiListLayer::firstPictures() {
    std::vector<std::string> names = {"tubg.png",      "cellbg.png", "addbutton.png", "heart.png",
                                      "swordicon.png", "fang.png",   "mofang.png",    "star.png",
                                      "heroup1.png",   "close1.png"};
    // Every row is built, in view or not; PreparedTextures skips a name asked for twice.
    for (const ZhuangBeiType& item : GameData::shareGameData()->getZhuangbei())
        names.push_back(item.picture);
    return names;
}

bool ZhuangBeiListLayer::init(HeroType card, int slot, ZhuangBeiType item) {
    if (!Layer::init()) return false;
    setData(std::move(card), slot, std::move(item));
    if (slot < 0) m_picturesAhead.startAfterFirstFrame(*this, {PopupLayer::kGround, "coins.png"});
    return true;
}

void ZhuangBeiListLayer::setData(HeroType card, int slot, ZhuangBeiType item) {
    // The parameters are copies made for the call, so Zhuangupdate() can pass these same members
    // back in.
    m_card = std::move(card);
    m_slot = slot;
    m_slotItem = std::move(item);
    const engine::Size win = engine::Director::instance().getWinSize();
    auto widgets = engine::ui::WidgetLayer::create();
    addChild(widgets, 0);

    auto background = engine::ui::ImageView::create("tubg.png");
    background->setPosition(win.width / 2, win.height / 2);
    widgets->addWidget(background);

    m_list = engine::ui::ScrollView::create();
    m_list->setTouchEnabled(true);
    m_list->setBounceEnabled(true);
    m_list->setContentSize({win.width, kListHeight});
    m_list->setPosition(0, win.height / 2 - kListOffsetBelowCentre);
    widgets->addWidget(m_list);

    // The matches are collected first because the height of the scroll area, and with it each
    // row's position, depends on how many there are.
    std::vector<ZhuangBeiType> shown;
    for (const ZhuangBeiType& item : GameData::shareGameData()->getZhuangbei()) {
        engine::logLine(formatted("zhuangtype==%d,%d,%d", item.type, slot * 100 + 300, slot));
        if (fitsSlot(item.type, slot)) shown.push_back(item);
    }
    // The rows fill the scroll area from its top and it ends with the last row (never shorter than
    // the view), so no drag can leave the view blank.
    const float rowHeight = float(int(engine::ui::ImageView::create("cellbg.png")->getContentSize().height));
    m_list->setInnerContainerSize({m_list->getContentSize().width, float(shown.size()) * rowHeight});
    // Read back because the scroll view may have made the area taller than asked. Three rows of
    // 120 in a view of 600 leave it at 600, and their lower edges fall at 480, 360 and 240.
    const float innerHeight = m_list->getInnerContainerSize().height;
    for (size_t n = 0; n < shown.size(); ++n)
        addRow(*m_list, shown[n], innerHeight - float(n + 1) * rowHeight, rowHeight);

    auto close = makeButton("close1.png", "close2.png", "close2.png",
                            [this](engine::Node* sender) { this->close(sender); });
    close->setPosition(win.width - 60, win.height / 2 + 300);
    widgets->addWidget(close);
}

void ZhuangBeiListLayer::addRow(engine::ui::ScrollView& list, const ZhuangBeiType& item, float bottom,
                                float rowHeight) {
    const float w = engine::Director::instance().getWinSize().width;
    const int c = int(rowHeight);
    const float middle = bottom + float(c / 2);
    const float top = bottom + float(c) - 60;
    const float stats = bottom + float(c / 3);

    addImage(list, "cellbg.png", list.getContentSize().width / 2, middle);
    addImage(list, "addbutton.png", 120, middle);
    addImage(list, item.picture, 120, middle);
    const engine::ui::Text& level =
        addText(list, formatted("Lv:%d", item.level), engine::kBlue, w / 2 - 100, top);
    engine::ui::Text& name = addText(list, item.name, engine::kBlue, w / 2, top);
    // A six-character name at level 100 would run into the level: it moves right, clear of it.
    const float levelRight = level.getPositionX() + level.getContentSize().width / 2;
    const float nameLeft = name.getPositionX() - name.getContentSize().width / 2;
    if (nameLeft < levelRight + kNameGap)
        name.setPosition(name.getPositionX() + levelRight + kNameGap - nameLeft, name.getPositionY());

    // Health and defence have the left place, attack and magic defence the right one. Where an
    // item has both stats of a place (the helmets: health and defence) the second one takes the
    // other place, so figures never print over each other; a third and fourth take a line below.
    // Each figure is what the item adds to the card that wears it, whatever the stored record holds.
    struct Stat {
        int value;
        const char* icon;
        int place;
    };
    const ZhuangBeiType worn = withWornBonuses(item);
    const Stat shownStats[] = {
        {worn.hp, "heart.png", 0},
        {worn.ap, "swordicon.png", 1},
        {worn.defend, "fang.png", 0},
        {worn.magic, "mofang.png", 1},
    };
    const bool levelled = m_levelling && m_levelling->id == item.id;
    const ZhuangBeiType before = levelled ? withWornBonuses(*m_levelling) : worn;
    const int shownBefore[] = {before.hp, before.ap, before.defend, before.magic};
    const engine::Vec2 places[] = {
        {w / 2 - 100, stats}, {w / 2 + 40, stats}, {w / 2 - 100, stats - 40}, {w / 2 + 40, stats - 40}};
    bool taken[std::size(places)] = {};
    for (size_t k = 0; k < std::size(shownStats); ++k) {
        const Stat& stat = shownStats[k];
        if (stat.value <= 0) continue;
        size_t place = size_t(stat.place);
        while (taken[place])
            ++place;
        taken[place] = true;
        addImage(list, stat.icon, places[place].x, places[place].y);
        addFigure(list, item.id, stat.value, shownBefore[k], {places[place].x + 60, places[place].y});
    }
    for (int j = 0; j < item.star; ++j)
        addImage(list, "star.png", w / 2 + 100 + 20 * float(j), top);

    const bool equipping = m_slot != -1;
    auto action = equipping ? makeButton("zhuangbei1.png", "zhuangbei2.png", "",
                                         [this](engine::Node* sender) { menuPauseCallback(sender); })
                            : makeButton("heroup1.png", "heroup2.png", "",
                                         [this](engine::Node* sender) { Shengji(sender); });
    action->setTag(item.id);
    action->setPosition(w - 120, stats);
    list.addChild(action);
}

void ZhuangBeiListLayer::addFigure(engine::ui::ScrollView& list, int itemId, int value, int before,
                                   engine::Vec2 at) {
    engine::ui::Text& figure = addText(list, formatted("%d", value), engine::kBlack, at.x, at.y);
    if (!m_levelling || m_levelling->id != itemId || value == before) return;
    // What the levels bought shows as it happens, the way the hero page counts its totals. The
    // gain floats up from above the figure: right of it lies the row's button.
    engine::countUp(
        figure, before, value, [&figure](int64_t v) { figure.setString(std::to_string(v)); }, false);
    auto mark = engine::create<engine::Node>();
    const engine::Rect box = figure.boundingBox();
    mark->setPosition(box.minX() - kFloatGap, box.maxY() + kFloatAboveFigure);
    list.addChild(mark);
    engine::floatChange(*mark, value - before);
}

void ZhuangBeiListLayer::menuPauseCallback(engine::Node* sender) {
    const std::optional<ZhuangBeiType> item = ownedItem(sender->getTag());
    if (!item) return;
    // The card as it is now; one consumed meanwhile (a strengthening elsewhere) wears nothing.
    const std::optional<HeroType> card = GameData::shareGameData()->heroWithId(m_card.id);
    if (!card) return close(sender);
    GameData::shareGameData()->changeZhuangBei(*card, *item, m_slot);
    engine::NotificationCenter::instance().postNotification("change", item->id);
    removeFromParent(true);
}

void ZhuangBeiListLayer::Shengji(engine::Node* sender) {
    engine::NotificationCenter::instance().addObserver(
        this, [this](std::optional<int>) { Zhuangupdate(); }, "zhuangupdate");
    const std::optional<ZhuangBeiType> item = ownedItem(sender->getTag());
    if (!item) return;
    // The level-up page lets touches through to the rows beneath it: they rest until the rebuild.
    m_list->setEnabled(false);
    m_levelling = item;
    addChild(engine::create<ZhuangBeiShengjiLayer>(*item), kLevelUpPageZOrder);
}

void ZhuangBeiListLayer::Zhuangupdate() {
    engine::NotificationCenter::instance().removeObserver(this, "zhuangupdate");
    removeAllChildren(true);
    setData(m_card, m_slot, m_slotItem);
    m_levelling.reset();
}

void ZhuangBeiListLayer::close(engine::Node*) { removeFromParent(true); }

void ZhuangBeiListLayer::onExit() {
    m_picturesAhead.stop(*this);
    ModalLayer::onExit();
}
