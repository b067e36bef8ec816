/*
 * Brackets the commands added during its lifetime, so nested scopes must end in reverse order for
 * each pop to match its push.
 */
#include "engine/ui/ClipScope.h"

#include "engine/scene/Node.h"

namespace engine::ui {

ClipScope::ClipScope(DrawList& list, const Node& node, const AffineTransform& parentWorld) : m_list(list) {
    Size size = node.getContentSize();
    DrawCommand push;
    push.kind = DrawCommand::Kind::PushClip;
    // Node space to parent space, then to world.
    push.clip =
        parentWorld.concat(node.nodeToParentTransform()).applyToRect(Rect(0, 0, size.width, size.height));
    m_list.add(push);
}

ClipScope::~ClipScope() {
    DrawCommand pop;
    pop.kind = DrawCommand::Kind::PopClip;
    m_list.add(pop);
}

} // namespace engine::ui
