#pragma once

#include "engine/scene/Label.h"
#include "engine/scene/Node.h"

#include <string>
#include <vector>

// Lookups in a page's node tree for the page tests.

/// Every node below root (root included), depth-first in child order.
inline std::vector<engine::Node*> subtree(engine::Node* root) {
    std::vector<engine::Node*> nodes{root};
    for (size_t i = 0; i < nodes.size(); ++i)
        for (const auto& child : nodes[i]->getChildren())
            nodes.push_back(child.get());
    return nodes;
}

/// Where the node's centre is on the screen.
inline engine::Vec2 centreOf(const engine::Node* node) {
    return node->convertToWorldSpace(node->getAnchorPointInPoints());
}

/// The children of the list that are of type T, in child order.
template <class T> std::vector<T*> childrenOf(const std::vector<engine::Node::Ptr>& children) {
    std::vector<T*> found;
    for (const auto& child : children)
        if (auto* t = dynamic_cast<T*>(child.get())) found.push_back(t);
    return found;
}
template <class T> std::vector<T*> childrenOf(const engine::Node* parent) {
    return childrenOf<T>(parent->getChildren());
}

/// The first node of type T below root (root included), or null.
template <class T> T* firstIn(engine::Node* root) {
    for (engine::Node* node : subtree(root))
        if (auto* t = dynamic_cast<T*>(node)) return t;
    return nullptr;
}

/// Every node of type T below root (root included), depth-first.
template <class T> std::vector<T*> nodesOf(engine::Node* root) {
    std::vector<T*> found;
    for (engine::Node* node : subtree(root))
        if (auto* t = dynamic_cast<T*>(node)) found.push_back(t);
    return found;
}

/// The first child of type T, or null.
template <class T> T* childOf(engine::Node* parent) {
    for (const auto& child : parent->getChildren())
        if (auto* t = dynamic_cast<T*>(child.get())) return t;
    return nullptr;
}

/// The texts of the node's direct children that show one (labels, fading notices).
inline std::vector<std::string> childTexts(engine::Node* parent) {
    std::vector<std::string> texts;
    for (const auto& child : parent->getChildren())
        if (auto text = child->displayedText()) texts.push_back(*text);
    return texts;
}

/// The strings of the node's direct Label children (the fading notices on a page or scene).
inline std::vector<std::string> childLabelTexts(engine::Node* parent) {
    std::vector<std::string> texts;
    for (engine::Label* label : childrenOf<engine::Label>(parent))
        texts.push_back(label->getString());
    return texts;
}
