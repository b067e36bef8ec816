/*
 * Lays out menu items and runs one touch at a time through them. onTouchBegan picks an item and
 * starts tracking, onTouchMoved shifts the selection as the finger slides, and onTouchEnded or
 * onTouchCancelled closes the sequence. m_selectedItem may be null while m_tracking is true, when
 * the finger has slid off the items.
 */
#include "engine/scene/Menu.h"

#include "engine/scene/Director.h"
#include "engine/scene/Touch.h"
#include "engine/scene/TouchDispatcher.h"

namespace engine {

Menu::Menu() {
    const Size win = Director::instance().getWinSize();
    m_anchor = Vec2(0.5f, 0.5f);
    m_ignoreAnchor = true;
    m_contentSize = win;
    // With the anchor ignored, this puts the menu's own (0, 0) at the window centre, which is what
    // the align methods centre on.
    m_position = Vec2(win.width / 2, win.height / 2);
}

RefPtr<Menu> Menu::create() { return makeRef<Menu>(); }

RefPtr<Menu> Menu::createWithItems(std::initializer_list<RefPtr<MenuItem>> items) {
    RefPtr<Menu> menu = makeRef<Menu>();
    for (const RefPtr<MenuItem>& item : items)
        if (item) menu->addChild(item.get());
    return menu;
}

void Menu::alignItemsHorizontallyWithPadding(float padding) {
    const auto& children = getChildren();
    // Starting at -padding cancels the one gap too many that the loop adds. Widths 100 and 50 with
    // padding 5 make 155, so the items land at x = -27.5 and 52.5. The positions are item centres,
    // which relies on the centred anchor that MenuItem sets.
    float width = -padding;
    for (const Ptr& child : children)
        width += child->getContentSize().width * child->getScaleX() + padding;
    float x = -width / 2;
    for (const Ptr& child : children) {
        const float w = child->getContentSize().width * child->getScaleX();
        child->setPosition(x + w / 2, 0);
        x += w + padding;
    }
}

void Menu::alignItemsVerticallyWithPadding(float padding) {
    const auto& children = getChildren();
    float height = -padding;
    for (const Ptr& child : children)
        height += child->getContentSize().height * child->getScaleY() + padding;
    // Starts at the top edge and works down, as y points up.
    float y = height / 2;
    for (const Ptr& child : children) {
        const float h = child->getContentSize().height * child->getScaleY();
        child->setPosition(0, y - h / 2);
        y -= h + padding;
    }
}

void Menu::onEnter() {
    Node::onEnter();
    Director::instance().getTouchDispatcher()->addTargetedDelegate(this, kTouchPriority, true);
}

void Menu::onExit() {
    Director::instance().getTouchDispatcher()->removeDelegate(this);
    // Leaving in mid-touch must not keep an item selected or m_tracking set, or the menu would
    // refuse touches after entering again.
    if (m_selectedItem) m_selectedItem->unselected();
    m_selectedItem.reset();
    m_tracking = false;
    Node::onExit();
}

bool Menu::isShown() const {
    for (const Node* n = this; n; n = n->getParent())
        if (!n->isVisible()) return false;
    return true;
}

MenuItem* Menu::itemForTouch(Touch* touch) const {
    const Vec2 local = convertToNodeSpace(touch->getLocation());
    const auto& children = getChildren();
    // Goes backwards through the drawing order, so of two overlapping items the one drawn later
    // wins.
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        auto* item = dynamic_cast<MenuItem*>(it->get());
        if (item && item->isVisible() && item->isEnabled() && item->rect().containsPoint(local)) return item;
    }
    return nullptr;
}

bool Menu::onTouchBegan(Touch* touch) {
    // While one touch is tracked, a second one is refused.
    if (m_tracking || !m_enabled || !isShown()) return false;
    m_selectedItem = itemForTouch(touch);
    if (!m_selectedItem) return false;
    m_selectedItem->selected();
    m_tracking = true;
    return true;
}

void Menu::onTouchMoved(Touch* touch) {
    MenuItem* current = itemForTouch(touch);
    if (current == m_selectedItem.get()) return;
    if (m_selectedItem) m_selectedItem->unselected();
    m_selectedItem = current;
    if (m_selectedItem) m_selectedItem->selected();
}

void Menu::onTouchEnded(Touch* touch) {
    m_tracking = false;
    // The selection moves into a local before the handler runs. The handler may then change the
    // menu or leave the scene, and no member is used after activate returns.
    RefPtr<MenuItem> item = std::move(m_selectedItem);
    if (!item) return;
    item->unselected();
    // The release may come without a last move: it must land on the pressed item.
    if (itemForTouch(touch) == item.get()) item->activate();
}

void Menu::onTouchCancelled(Touch* touch) {
    m_tracking = false;
    if (m_selectedItem) m_selectedItem->unselected();
    m_selectedItem.reset();
}

} // namespace engine
