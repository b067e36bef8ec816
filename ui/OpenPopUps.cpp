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
    // Called every frame while a notice fades: the walk stops at the first pop-up found.
    return anyInTree(
        root, [&](const engine::Node& node) { return isOpenPopUp(node) && (!matches || matches(node)); });
}
