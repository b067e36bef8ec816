#pragma once

#include "engine/base/Geometry.h"

#include <optional>
#include <string>

namespace engine {
class Node;
}

/// Why a tap at centre, meant for node, would not reach it: the point lies off the screen, or
/// outside the clip of a scroll or table view that holds the node. Empty when it can be tapped.
std::optional<std::string> tapProblem(const engine::Node& node, engine::Vec2 centre, engine::Size screen);
