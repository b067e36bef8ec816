/*
 * Turns the touch phases handed to a widget into a highlighted state, which subclasses hear of
 * through onPressStateChanged(), and an event for the listener. The highlight changes before the
 * listener runs, so the listener sees the new state. Hit tests also walk the ancestors, and the
 * tag and name searches share one depth-first walk.
 */
#include "engine/ui/Widget.h"

#include "engine/ui/Layout.h"
#include "engine/ui/TouchGeometry.h"

namespace engine::ui {

RefPtr<Widget> Widget::create() { return engine::create<Widget>(); }

bool Widget::init() {
    if (!Node::init()) return false;
    setAnchorPoint({0.5f, 0.5f});
    return true;
}

void Widget::setEnabled(bool enabled) {
    m_enabled = enabled;
    setBright(enabled);
}

void Widget::setBright(bool bright) {
    m_bright = bright;
    onPressStateChanged();
}

bool Widget::hitTest(Vec2 world) const {
    if (!containsWorldPoint(*this, world)) return false;
    for (const Node* n = getParent(); n; n = n->getParent()) {
        auto* layout = dynamic_cast<const Layout*>(n);
        if (layout && layout->isClippingEnabled() && !containsWorldPoint(*layout, world)) return false;
    }
    return true;
}

Widget* Widget::getWidgetParent() const { return dynamic_cast<Widget*>(getParent()); }

void Widget::touchBegan(Vec2) {
    setHighlighted(true);
    fire(TouchEventType::Began);
}

void Widget::touchMoved(Vec2 world) {
    setHighlighted(hitTest(world));
    fire(TouchEventType::Moved);
}

void Widget::touchEnded(Vec2 world) {
    // Tested before the highlight drops, so a subclass's reaction to that change cannot alter the
    // result.
    bool inside = hitTest(world);
    setHighlighted(false);
    fire(inside ? TouchEventType::Ended : TouchEventType::Canceled);
}

void Widget::touchCancelled() {
    setHighlighted(false);
    fire(TouchEventType::Canceled);
}

void Widget::centre(Node& part) const {
    Size size = getContentSize();
    part.setAnchorPoint({0.5f, 0.5f});
    part.setPosition(size.width / 2, size.height / 2);
}

void Widget::fitTo(Node& part) {
    // The qualified call keeps a subclass override from running here.
    Widget::setContentSize(part.getContentSize());
    centre(part);
}

void Widget::setHighlighted(bool highlighted) {
    // Moves inside the widget repeat the same state; only a real change reaches the subclass.
    if (highlighted == m_highlighted) return;
    m_highlighted = highlighted;
    onPressStateChanged();
}

void Widget::fire(TouchEventType type) {
    if (!m_listener) return;
    // The listener may remove this widget or replace itself.
    RefPtr<Widget> keepAlive(this);
    // A copy runs, because replacing m_listener during the call would destroy the function being
    // executed.
    TouchListener listener = m_listener;
    listener(this, type);
}

namespace {

template <class Match> Widget* seekWidget(Node* node, const Match& match) {
    auto* widget = dynamic_cast<Widget*>(node);
    if (widget && match(*widget)) return widget;
    // Plain nodes are searched through as well, so a widget below one is still found.
    for (const Node::Ptr& child : node->getChildren())
        if (Widget* found = seekWidget(child.get(), match)) return found;
    return nullptr;
}

} // namespace

Widget* seekWidgetByTag(Widget* root, int tag) {
    if (!root) return nullptr;
    return seekWidget(root, [tag](const Widget& w) { return w.getTag() == tag; });
}

Widget* seekWidgetByName(Widget* root, const std::string& name) {
    if (!root) return nullptr;
    return seekWidget(root, [&name](const Widget& w) { return w.getName() == name; });
}

} // namespace engine::ui
