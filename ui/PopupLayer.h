#pragma once

#include "engine/base/Geometry.h"
#include "engine/scene/ModalLayer.h"
#include "engine/ui/WidgetLayer.h"

#include <functional>
#include <string>

/// A pop-up page over the page that opened it: the background "herolistbg.png" and a close button
/// over a widget layer for its content. It keeps touches from the page beneath: it claims and
/// swallows every touch at priority 0, after its own widgets and menus (which register later, or
/// lower) were asked.
class PopupLayer : public engine::ModalLayer {
public:
    /// The background, a full-screen picture.
    static constexpr const char* kGround = "herolistbg.png";

    /// Removes the page from its parent.
    virtual void close(engine::Node* sender);

protected:
    /// Enables touch and adds the widget layer with the background, and the close button.
    bool initPopup();
    engine::ui::WidgetLayer* widgetLayer() const { return m_widgetLayer.get(); }
    /// Adds the widget to the widget layer at the point.
    void addWidget(const engine::RefPtr<engine::ui::Widget>& widget, engine::Vec2 at);
    /// Adds a button at the point whose release calls the handler with it.
    void addButton(const std::string& normal, const std::string& pressed, const std::string& disabled,
                   engine::Vec2 at, std::function<void(engine::Node*)> handler);

private:
    engine::RefPtr<engine::ui::WidgetLayer> m_widgetLayer;
};
