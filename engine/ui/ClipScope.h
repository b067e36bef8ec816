#pragma once

#include "engine/render/DrawList.h"

namespace engine {
class Node;
}

namespace engine::ui {

/// Cuts drawing to a node's content rectangle while it lives: PushClip when made, PopClip when
/// it goes.
class ClipScope {
public:
    ClipScope(DrawList& list, const Node& node, const AffineTransform& parentWorld);
    ~ClipScope();
    ClipScope(const ClipScope&) = delete;
    ClipScope& operator=(const ClipScope&) = delete;

private:
    DrawList& m_list;
};

} // namespace engine::ui
