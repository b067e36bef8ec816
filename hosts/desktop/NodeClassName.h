#pragma once

#include <string>

namespace engine {
class Node;
}

/// The node's dynamic C++ class name without its namespace ("Sprite", "HomeLayer", "role").
std::string nodeClassName(const engine::Node& node);
