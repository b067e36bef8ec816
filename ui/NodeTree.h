#pragma once

#include <functional>

namespace engine {
class Node;
}

/// The top of the tree the node is in (its scene, once it is on one).
const engine::Node& treeRoot(const engine::Node& node);
/// Calls visit on the root and every node under it.
void forEachInTree(const engine::Node& root, const std::function<void(const engine::Node&)>& visit);
/// Whether test holds for the root or a node under it; stops at the first that it holds for.
bool anyInTree(const engine::Node& root, const std::function<bool(const engine::Node&)>& test);
