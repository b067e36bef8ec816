#pragma once

#include "engine/ui/Widget.h"

#include <functional>

/// Calls handler with the widget when a touch that began on it is released on it.
void onRelease(engine::ui::Widget* widget, std::function<void(engine::ui::Widget*)> handler);
