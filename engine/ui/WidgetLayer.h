#pragma once

#include "engine/scene/Layer.h"
#include "engine/ui/Layout.h"

namespace engine::ui {

/// The layer that hosts widgets and hands them touches. While in the running scene it is a
/// targeted touch handler (priority 0 unless changed) that claims, and swallows, a touch only
/// when it lands on a touch-enabled, visible, enabled widget, the top-most one first. That widget
/// then gets the moved and ended phases, unless the touch drags further than kDragThreshold
/// inside a scrolling container: then the widget gets Canceled and the container the drag.
class WidgetLayer : public Layer {
public:
    static RefPtr<WidgetLayer> create();
    bool init() override;

    /// Adds a widget on top of the root widget.
    void addWidget(const RefPtr<Widget>& widget);
    Widget* getWidgetByTag(int tag) const { return seekWidgetByTag(m_root.get(), tag); }
    Widget* getWidgetByName(const std::string& name) const { return seekWidgetByName(m_root.get(), name); }
    /// The window-sized panel that holds every widget of the layer.
    Layout* getRootWidget() const { return m_root.get(); }

    void setTouchPriority(int priority);
    int getTouchPriority() const { return m_priority; }

    void registerWithTouchDispatcher() override;
    bool onTouchBegan(Touch* touch) override;
    void onTouchMoved(Touch* touch) override;
    void onTouchEnded(Touch* touch) override;
    void onTouchCancelled(Touch* touch) override;
    void onExit() override;

private:
    /// The top-most widget under the point in node's subtree that takes touches.
    static Widget* findTarget(Node& node, Vec2 world);
    /// The nearest ancestor of the widget that takes over drags, or null.
    static Widget* dragContainerOf(const Widget& widget);

    RefPtr<Layout> m_root;
    int m_priority = 0;
    RefPtr<Widget> m_target;    ///< the widget holding the current touch
    RefPtr<Widget> m_container; ///< the container that takes the touch over once it drags
    int m_touchId = 0;
    Vec2 m_touchStart;
};

} // namespace engine::ui
