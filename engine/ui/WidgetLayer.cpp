/*
 * Routes one touch at a time from the dispatcher to a widget below a window-sized root panel.
 * onTouchBegan() finds the target and notes the nearest enclosing container that takes over drags;
 * a move past the threshold cancels the target and gives that container the touch. When the touch
 * ends or is cancelled, both references are cleared before the widget is told, so its listener
 * finds the layer ready for a new touch.
 */
#include "engine/ui/WidgetLayer.h"

#include "engine/scene/Director.h"
#include "engine/scene/Touch.h"
#include "engine/scene/TouchDispatcher.h"
#include "engine/ui/ScrollContent.h"
#include "engine/ui/TouchGeometry.h"

namespace engine::ui {

RefPtr<WidgetLayer> WidgetLayer::create() { return engine::create<WidgetLayer>(); }

bool WidgetLayer::init() {
    if (!Layer::init()) return false;
    m_root = Layout::create();
    m_root->setContentSize(Director::instance().getWinSize());
    addChild(m_root.get());
    setTouchEnabled(true);
    return true;
}

void WidgetLayer::addWidget(const RefPtr<Widget>& widget) {
    if (widget) m_root->addChild(widget.get());
}

void WidgetLayer::setTouchPriority(int priority) {
    m_priority = priority;
    if (!isRunning() || !isTouchEnabled()) return;
    // The priority is handed over at registration, so a registered layer has to leave and join
    // again. Otherwise the new value waits for the next registration.
    Director::instance().getTouchDispatcher()->removeDelegate(this);
    registerWithTouchDispatcher();
}

void WidgetLayer::registerWithTouchDispatcher() {
    Director::instance().getTouchDispatcher()->addTargetedDelegate(this, m_priority, true);
}

Widget* WidgetLayer::findTarget(Node& node, Vec2 world) {
    // Returning null here skips the whole subtree, as do the checks for a disabled widget and for
    // a point outside a clipping layout.
    if (!node.isVisible()) return nullptr;
    auto* widget = dynamic_cast<Widget*>(&node);
    if (widget && !widget->isEnabled()) return nullptr;
    auto* layout = dynamic_cast<Layout*>(&node);
    if (layout && layout->isClippingEnabled() && !containsWorldPoint(*layout, world)) return nullptr;
    auto topmost = [world](const auto& children) -> Widget* {
        // Walks backwards because later children lie on top of earlier ones.
        for (auto it = children.rbegin(); it != children.rend(); ++it)
            if (Widget* found = findTarget(**it, world)) return found;
        return nullptr;
    };
    // In a scroll view only what meets the view can be under a point inside it.
    auto* content = dynamic_cast<ScrollContent*>(&node);
    if (Widget* found = content ? topmost(content->childrenInView()) : topmost(node.getChildren()))
        return found;
    // The node itself is tried after its children, so a button inside a scroll view wins over the
    // scroll view.
    if (widget && widget->isTouchEnabled() && widget->hitTest(world)) return widget;
    return nullptr;
}

Widget* WidgetLayer::dragContainerOf(const Widget& widget) {
    for (Node* n = widget.getParent(); n; n = n->getParent()) {
        auto* container = dynamic_cast<Widget*>(n);
        // A container that is disabled or not touch-enabled is passed over, and the walk goes on
        // outwards.
        if (container && container->takesOverDrags() && container->isTouchEnabled() && container->isEnabled())
            return container;
    }
    return nullptr;
}

bool WidgetLayer::onTouchBegan(Touch* touch) {
    if (!isVisibleInTree(*this)) return false;
    Vec2 location = touch->getLocation();
    Widget* target = findTarget(*m_root, location);
    if (!target) return false;
    // One touch at a time: a new one replaces a touch whose end never came.
    if (RefPtr<Widget> held = std::exchange(m_target, target)) held->touchCancelled();
    m_container = target->takesOverDrags() ? nullptr : dragContainerOf(*target);
    m_touchId = touch->getId();
    m_touchStart = location;
    m_target->touchBegan(location);
    return true;
}

void WidgetLayer::onTouchMoved(Touch* touch) {
    if (touch->getId() != m_touchId) return;
    Vec2 location = touch->getLocation();
    if (m_container && (location - m_touchStart).length() > kDragThreshold) {
        // The drag scrolls: the widget under it must not fire; the container takes over.
        RefPtr<Widget> pressed = std::exchange(m_target, std::exchange(m_container, nullptr));
        pressed->touchCancelled();
        // The cancelled widget's listener may have cleared m_target, hence the check. The
        // container begins at the original point, so the move that follows carries the whole
        // travel.
        if (RefPtr<Widget> container = m_target) container->touchBegan(m_touchStart);
    }
    if (RefPtr<Widget> target = m_target) target->touchMoved(location);
}

void WidgetLayer::onTouchEnded(Touch* touch) {
    if (touch->getId() != m_touchId) return;
    m_container.reset();
    if (RefPtr<Widget> target = std::exchange(m_target, nullptr)) target->touchEnded(touch->getLocation());
}

void WidgetLayer::onTouchCancelled(Touch* touch) {
    if (touch->getId() != m_touchId) return;
    m_container.reset();
    if (RefPtr<Widget> target = std::exchange(m_target, nullptr)) target->touchCancelled();
}

void WidgetLayer::onExit() {
    // m_touchId stays as it is, but with both references empty a late phase of the old touch
    // reaches no widget.
    m_target.reset();
    m_container.reset();
    Layer::onExit();
}

} // namespace engine::ui
