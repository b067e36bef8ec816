#pragma once

#include "engine/base/Geometry.h"

namespace engine {
class Node;
}

namespace engine::ui {

/// How far (design units) a touch may travel before it counts as a drag rather than a tap.
inline constexpr float kDragThreshold = 10;

/// True when the node's content rectangle holds the world point.
bool containsWorldPoint(const Node& node, Vec2 world);

/// True when the node and every ancestor are visible.
bool isVisibleInTree(const Node& node);

} // namespace engine::ui
