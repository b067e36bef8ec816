#pragma once

#include <functional>

namespace engine {
class Node;
}

/// Whether the node is a pop-up the player sees: a modal layer that is shown and still takes
/// touches (the notice pop-up leaves its emptied layer behind when it closes).
bool isOpenPopUp(const engine::Node& node);
/// Whether an open pop-up that also matches (when given) is in the root's tree, root included.
bool anyOpenPopUp(const engine::Node& root, const std::function<bool(const engine::Node&)>& matches = {});
