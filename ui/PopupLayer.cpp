/*
 * Builds the common frame of a pop-up. initPopup creates the widget layer, puts the background in
 * it and adds the close menu over it; addWidget and addButton need that layer, so a subclass calls
 * them only after initPopup has succeeded.
 */
#include "ui/PopupLayer.h"

#include "ui/CloseButton.h"

#include "engine/scene/Director.h"
#include "engine/scene/Menu.h"
#include "engine/scene/TouchDispatcher.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"

namespace {
constexpr int kCloseZOrder = 2;
} // namespace

bool PopupLayer::initPopup() {
    if (!Layer::init()) return false;
    m_widgetLayer = engine::ui::WidgetLayer::create();
    addChild(m_widgetLayer);
    const engine::Size win = engine::Director::instance().getWinSize();
    addWidget(engine::ui::ImageView::create(kGround), {win.width / 2, win.height / 2});
    // close is virtual, so the button runs a subclass's override, such as the one in LevelUpLayer
    // that posts a notification first.
    addChild(makeCloseMenu([this](engine::Node* sender) { close(sender); }), kCloseZOrder);
    return true;
}

void PopupLayer::addWidget(const engine::RefPtr<engine::ui::Widget>& widget, engine::Vec2 at) {
    widget->setPosition(at);
    m_widgetLayer->addWidget(widget);
}

void PopupLayer::addButton(const std::string& normal, const std::string& pressed, const std::string& disabled,
                           engine::Vec2 at, std::function<void(engine::Node*)> handler) {
    auto button = engine::ui::Button::create(normal, pressed, disabled);
    button->addTouchEventListener(
        [handler = std::move(handler)](engine::ui::Widget* sender, engine::ui::TouchEventType type) {
            // Other touch phases reach this listener too; without the test one tap would call the
            // handler more than once.
            if (type == engine::ui::TouchEventType::Ended) handler(sender);
        });
    addWidget(button, at);
}

void PopupLayer::close(engine::Node*) { removeFromParent(true); }
