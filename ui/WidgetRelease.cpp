/*
 * Wraps the handler in a touch listener that passes on the Ended event and drops the rest.
 */
#include "ui/WidgetRelease.h"

void onRelease(engine::ui::Widget* widget, std::function<void(engine::ui::Widget*)> handler) {
    widget->addTouchEventListener(
        [handler = std::move(handler)](engine::ui::Widget* w, engine::ui::TouchEventType type) {
            if (type == engine::ui::TouchEventType::Ended) handler(w);
        });
}
