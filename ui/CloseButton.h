#pragma once

#include "engine/base/Ref.h"

#include <functional>

namespace engine {
class Menu;
class Node;
} // namespace engine

/// The close button of pages and pop-ups: "close1.png" (pressed "close2.png") at
/// (W - 60, H/2 + 300), calling onClose with the tapped item.
engine::RefPtr<engine::Menu> makeCloseMenu(std::function<void(engine::Node*)> onClose);
