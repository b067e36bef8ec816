/*
 * Walks a node tree without recursion: up the parent links to the root, or down with a stack of
 * nodes still to test.
 */
#include "ui/NodeTree.h"

#include "engine/scene/Node.h"

#include <vector>

const engine::Node& treeRoot(const engine::Node& node) {
    const engine::Node* root = &node;
    while (root->getParent())
        root = root->getParent();
    return *root;
}

bool anyInTree(const engine::Node& root, const std::function<bool(const engine::Node&)>& test) {
    std::vector<const engine::Node*> pending{&root};
    while (!pending.empty()) {
        const engine::Node* node = pending.back();
        pending.pop_back();
        if (test(*node)) return true;
        // The last child pushed is tested first. The stack holds raw pointers, so test must not
        // remove nodes.
        for (const auto& child : node->getChildren())
            pending.push_back(child.get());
    }
    return false;
}

void forEachInTree(const engine::Node& root, const std::function<void(const engine::Node&)>& visit) {
    anyInTree(root, [&visit](const engine::Node& node) {
        visit(node);
        // Never true, so the walk reaches every node.
        return false;
    });
}
