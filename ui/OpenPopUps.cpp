#include "ui/OpenPopUps.h"

#include "ui/NodeTree.h"

#include "engine/scene/ModalLayer.h"

bool isOpenPopUp(const engine::Node& node) {
    const auto* layer = dynamic_cast<const engine::ModalLayer*>(&node);
    if (!layer || !layer->isTouchEnabled()) return false;
    for (const engine::Node* n = &node; n; n = n->getParent())
        if (!n->isVisible()) return false;
    return true;
}

bool anyOpenPopUp(const engine::Node& root, const std::function<bool(const engine::Node&)>& matches) {
    bool found = false;
    forEachInTree(root, [&](const engine::Node& node) {
        found = found || (isOpenPopUp(node) && (!matches || matches(node)));
    });
    return found;
}
