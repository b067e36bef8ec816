#pragma once

#include "engine/scene/Node.h"

namespace engine {

/// The root of what the Director shows; its content size is the window size.
class Scene : public Node {
public:
    /// An empty scene, to hand to Director::runWithScene or replaceScene.
    static RefPtr<Scene> create();
    Scene();
};

} // namespace engine
