#pragma once

#include "engine/scene/Node.h"

#include <functional>
#include <string>

namespace engine::ui {

/// The phases of a touch as a widget reports them. Ended is the release inside the widget; a
/// touch that ends outside it, or is taken over by a scrolling container, reports Canceled.
enum class TouchEventType { Began, Moved, Ended, Canceled };

/// A node that can take touches from a WidgetLayer. Its size is its content size; anchor
/// (0.5, 0.5) unless a subclass says otherwise.
class Widget : public Node {
public:
    using TouchListener = std::function<void(Widget*, TouchEventType)>;

    static RefPtr<Widget> create();
    bool init() override;

    /// Only touch-enabled widgets are offered touches (off by default).
    void setTouchEnabled(bool enabled) { m_touchEnabled = enabled; }
    bool isTouchEnabled() const { return m_touchEnabled; }
    /// A disabled widget (and everything under it) takes no touches; it also stops being bright.
    void setEnabled(bool enabled);
    bool isEnabled() const { return m_enabled; }
    /// A widget that is not bright shows its disabled look (buttons).
    void setBright(bool bright);
    bool isBright() const { return m_bright; }
    /// True while a touch that began on the widget is held inside it.
    bool isHighlighted() const { return m_highlighted; }

    /// Replaces the listener that hears this widget's touch phases.
    void addTouchEventListener(TouchListener listener) { m_listener = std::move(listener); }

    void setSize(Size size) { setContentSize(size); }
    Size getSize() const { return getContentSize(); }

    /// True when the world point lies on the widget and inside every clipping ancestor.
    bool hitTest(Vec2 world) const;
    /// The parent when it is a widget, else null.
    Widget* getWidgetParent() const;

    /// Touch phases with world points, handed over by the WidgetLayer that claimed the touch.
    virtual void touchBegan(Vec2 world);
    virtual void touchMoved(Vec2 world);
    virtual void touchEnded(Vec2 world);
    virtual void touchCancelled();
    /// True for containers that take over a drag that began on one of their descendants.
    virtual bool takesOverDrags() const { return false; }

protected:
    /// Called when the highlighted, enabled or bright state changes.
    virtual void onPressStateChanged() {}
    /// Puts a drawn part (picture, text) with its centre on the widget's centre.
    void centre(Node& part) const;
    /// Gives the widget the part's size and centres the part.
    void fitTo(Node& part);

private:
    void setHighlighted(bool highlighted);
    void fire(TouchEventType type);

    bool m_touchEnabled = false;
    bool m_enabled = true;
    bool m_bright = true;
    bool m_highlighted = false;
    TouchListener m_listener;
};

/// The first widget with the tag: the root itself, then each child with all its descendants, in
/// child order. Null when none (or when root is null).
Widget* seekWidgetByTag(Widget* root, int tag);
/// The first widget with the name, in the same order as seekWidgetByTag.
Widget* seekWidgetByName(Widget* root, const std::string& name);

} // namespace engine::ui
