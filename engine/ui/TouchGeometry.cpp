/*
 * Answers hit and visibility questions for touch handling, bringing points into the node's own
 * space so that its transform counts.
 */
#include "engine/ui/TouchGeometry.h"

#include "engine/scene/Node.h"

namespace engine::ui {

bool containsWorldPoint(const Node& node, Vec2 world) {
    Size size = node.getContentSize();
    return Rect(0, 0, size.width, size.height).containsPoint(node.convertToNodeSpace(world));
}

bool isVisibleInTree(const Node& node) {
    for (const Node* n = &node; n; n = n->getParent())
        if (!n->isVisible()) return false;
    return true;
}

} // namespace engine::ui
