#include "heroes/GroupLayer.h"

#include "core/GameData.h"
#include "heroes/CardPicture.h"
#include "heroes/HeroListLayer.h"
#include "rules/Formation.h"
#include "ui/PageClose.h"
#include "ui/WidgetRelease.h"

#include "engine/scene/Director.h"
#include "engine/scene/NotificationCenter.h"
#include "engine/scene/Touch.h"
#include "engine/scene/TouchDispatcher.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"
#include "engine/ui/TouchGeometry.h"

#include <algorithm>

namespace {
constexpr int kDraggedZOrder = 100;

constexpr int kTouchPriority = -126;
constexpr float kSlotSpacingX = 180;
constexpr float kSlotRowSpacing = 250;
constexpr float kLowerRowAboveThird = 30;
constexpr float kOkBelowCentre = 320;
// Windows shorter than 960 points would put the OK button under the bottom menu (100 high).
constexpr float kOkLowestY = 140;
// The least room from the OK button's centre up to the lower row's: half the button (32), the
// names under the cards with a gap (30) and half a slot (91).
constexpr float kLowerRowAboveOk = 153;
constexpr float kFilledScale = 0.7f;
constexpr float kNameFontSize = 32;
constexpr float kNameBelowCard = 20;
constexpr float kDropHalf = 32;
constexpr float kDropSize = 64;
constexpr float kOutlineWidth = 10;
constexpr int kFrameTag = 1;
constexpr int kNameTag = 2;
constexpr int kPopupZOrder = 10;
constexpr const char* kEmptyName = "button";
constexpr const char* kEmptyImage = "add.png";

float okY(const engine::Size& win) { return std::max(win.height / 2 - kOkBelowCentre, kOkLowestY); }

// The lower row stands a third of the height up, the OK button a fixed distance below the
// centre: on the tallest windows (20:9) the two would meet, so there the board rises to clear it.
float lowerRowY(const engine::Size& win) {
    return std::max(win.height / 3 + kLowerRowAboveThird, okY(win) + kLowerRowAboveOk);
}

engine::Vec2 slotPlace(int slot) {
    const engine::Size win = engine::Director::instance().getWinSize();
    return {win.width / 2 + float((slot - 1) % 3 - 1) * kSlotSpacingX,
            lowerRowY(win) + float((6 - slot) / 3) * kSlotRowSpacing};
}

/// The button's size put around its world position by its anchor, unscaled.
engine::Rect touchBox(const engine::Node& slot) {
    const engine::Vec2 world =
        slot.getParent() ? slot.getParent()->convertToWorldSpace(slot.getPosition()) : slot.getPosition();
    const engine::Size size = slot.getContentSize();
    const engine::Vec2 anchor = slot.getAnchorPoint();
    return {world.x - anchor.x * size.width, world.y - anchor.y * size.height, size.width, size.height};
}

/// The 64-point square that stands for a slot in the drop test.
engine::Rect dropSquare(engine::Vec2 place) {
    // Both squares in a drop test get the same offset, so the test asks whether two places lie at
    // most 64 points apart in x and in y. Slots at rest are at least 180 apart in x or 250 in y,
    // so they don't meet.
    return {place.x - kDropHalf, place.y + kDropHalf, kDropSize, kDropSize};
}

} // namespace

std::vector<std::string> GroupLayer::firstPictures() {
    std::vector<std::string> names = {"herolistbg.png", kEmptyImage, "ok1.png"};
    for (const HeroType& card : GameData::shareGameData()->getTeam()) {
        names.push_back(card.picture);
        names.push_back(cardFrameFor(card.exlevel));
    }
    return names;
}

bool GroupLayer::init() {
    if (!Layer::init()) return false;
    const engine::Size win = engine::Director::instance().getWinSize();
    setTouchEnabled(true);
    m_outline = engine::DrawNode::create();
    m_widgets = engine::ui::WidgetLayer::create();
    addChild(m_widgets);
    auto background = engine::ui::ImageView::create("herolistbg.png");
    background->setPosition(win.width / 2, win.height / 2);
    m_widgets->addWidget(background);

    for (int i = 1; i <= Formation::kPositions; ++i) {
        auto slot = engine::ui::Button::create(kEmptyImage, kEmptyImage);
        slot->setName(kEmptyName);
        slot->setTouchEnabled(true);
        slot->setTag(i);
        slot->setPosition(slotPlace(i));
        onRelease(slot.get(), [this](engine::ui::Widget* w) { menuPauseCallback(w); });
        m_widgets->addWidget(slot);
    }
    for (const HeroType& card : GameData::shareGameData()->getHeros()) {
        engine::ui::Button* slot = card.pos > 0 ? slotButton(card.pos) : nullptr;
        // A second card claiming a slot would hide the first; the first one keeps it.
        if (!slot || slot->getName() != kEmptyName) continue;
        fillSlot(*slot, card);
    }

    auto ok = engine::ui::Button::create("ok1.png", "ok2.png", "ok2.png");
    ok->setTouchEnabled(true);
    ok->setPosition(win.width / 2, okY(win));
    onRelease(ok.get(), [this](engine::ui::Widget*) { close(); });
    m_widgets->addWidget(ok);

    engine::NotificationCenter::instance().addObserver(
        this, [this](std::optional<int> o) { addHero(o); }, "addhero");
    // The picker's pictures, which an empty slot opens.
    m_picturesAhead.startAfterFirstFrame(*this, [] { return HeroListLayer::firstPictures(kPickerAddMode); });
    return true;
}

// Finds the button by its current tag, so after a swap it returns the one now standing in that
// slot.
engine::ui::Button* GroupLayer::slotButton(int tag) const {
    for (const auto& child : m_widgets->getRootWidget()->getChildren())
        if (auto* slot = dynamic_cast<engine::ui::Button*>(child.get()); slot && slot->getTag() == tag)
            return slot;
    return nullptr;
}

void GroupLayer::fillSlot(engine::ui::Button& slot, const HeroType& card) {
    slot.setName(card.picture);
    slot.loadTextures(card.picture, card.picture);
    slot.setScale(kFilledScale);
    slot.removeChildByTag(kFrameTag);
    auto back = engine::ui::ImageView::create(cardFrameFor(card.exlevel));
    back->setPosition(slot.getAnchorPointInPoints());
    slot.addChild(back, -1, kFrameTag);
    slot.removeChildByTag(kNameTag);
    auto name = engine::ui::Text::create(card.name, "Arial", kNameFontSize);
    name->setColor(engine::kMagenta);
    name->setPosition(slot.getContentSize().width / 2, -kNameBelowCard);
    slot.addChild(name, 0, kNameTag);
}

bool GroupLayer::pickerOpen() const {
    for (const auto& child : getChildren())
        if (dynamic_cast<HeroListLayer*>(child.get())) return true;
    return false;
}

void GroupLayer::menuPauseCallback(engine::ui::Widget* sender) {
    // A second tap while the picker is open (two taps in one frame) keeps the slot of the first.
    if (sender == m_justDragged || pickerOpen()) return;
    m_selected = sender->getTag();
    if (sender->getName() != kEmptyName) return;
    HeroType empty;
    // There is no card to replace in add mode, so the picker gets a blank one that belongs to no
    // slot.
    empty.pos = 0;
    if (auto picker = engine::create<HeroListLayer>(empty, kPickerAddMode)) addChild(picker, kPopupZOrder);
}

void GroupLayer::addHero(std::optional<int> object) {
    if (!object || !Formation::join(*object, m_selected)) return;
    // The card shows as a page built afresh would show it, its name too.
    const std::optional<HeroType> card = GameData::shareGameData()->heroWithId(*object);
    if (engine::ui::Button* slot = slotButton(m_selected); slot && card) fillSlot(*slot, *card);
}

void GroupLayer::close() { closePage(*this); }

void GroupLayer::registerWithTouchDispatcher() {
    engine::Director::instance().getTouchDispatcher()->addTargetedDelegate(this, kTouchPriority, false);
}

bool GroupLayer::onTouchBegan(engine::Touch* touch) {
    m_justDragged.reset();
    const engine::Vec2 point = touch->getLocation();
    m_touchStart = point;
    m_dragged.reset();
    // The board stays put while a picker is open over it.
    if (pickerOpen()) return true;
    for (int tag = 1; tag <= Formation::kPositions; ++tag) {
        engine::ui::Button* slot = slotButton(tag);
        if (slot && touchBox(*slot).containsPoint(point)) {
            m_dragged = slot;
            m_dragOrigin = slot->getPosition();
            m_dragZOrder = slot->getZOrder();
            // Drawn above every other slot while it moves.
            slot->setZOrder(kDraggedZOrder);
        }
    }
    return true;
}

void GroupLayer::onTouchMoved(engine::Touch* touch) {
    if (m_dragged) m_dragged->setPosition(convertToNodeSpace(touch->getLocation()));
}

void GroupLayer::onTouchEnded(engine::Touch* touch) {
    engine::RefPtr<engine::ui::Button> dragged = std::exchange(m_dragged, nullptr);
    if (!dragged) return;
    dragged->setZOrder(m_dragZOrder);
    if ((touch->getLocation() - m_touchStart).length() > engine::ui::kDragThreshold) m_justDragged = dragged;
    const engine::Rect a = dropSquare(dragged->getPosition());
    for (int t = 1; t <= Formation::kPositions; ++t) {
        engine::RefPtr<engine::ui::Button> target(slotButton(t));
        if (!target) continue;
        const engine::Rect b = dropSquare(target->getPosition());
        m_lastTested = b;
        // Edges that only touch count as meeting.
        if (!a.intersectsRect(b) || dragged->getTag() == target->getTag()) continue;
        // A slot's tag is the position of the card it shows.
        const int s = dragged->getTag();
        if (!Formation::swap(s, target->getTag())) break; // refused: nothing moves
        dragged->setPosition(target->getPosition());
        target->setPosition(m_dragOrigin);
        dragged->setTag(target->getTag());
        target->setTag(s);
        return;
    }
    dragged->setPosition(m_dragOrigin);
}

void GroupLayer::onTouchCancelled(engine::Touch*) {
    if (engine::RefPtr<engine::ui::Button> dragged = std::exchange(m_dragged, nullptr)) {
        dragged->setPosition(m_dragOrigin);
        dragged->setZOrder(m_dragZOrder);
    }
}

void GroupLayer::onExit() {
    engine::NotificationCenter::instance().removeObserver(this, "addhero");
    m_dragged.reset();
    m_picturesAhead.stop(*this);
    Layer::onExit();
}

void GroupLayer::draw(engine::DrawList& list, const engine::AffineTransform& world, uint8_t opacity) {
    const engine::Vec2 corner = m_lastTested.origin;
    // The node is kept between frames, so the old outline has to go first.
    m_outline->clear();
    m_outline->drawRect({corner.x - kDropHalf, corner.y + kDropHalf},
                        {corner.x + kDropHalf, corner.y - kDropHalf}, engine::Color4B{});
    m_outline->draw(list, world, opacity);
    m_outline->setLineWidth(kOutlineWidth);
}
