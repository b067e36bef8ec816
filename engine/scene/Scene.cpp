/*
 * Gives a scene the Director's window size, read once in the constructor.
 */
#include "engine/scene/Scene.h"

#include "engine/scene/Director.h"

namespace engine {

// The qualifier selects the namespace's template; a plain create would find this member instead.
RefPtr<Scene> Scene::create() { return engine::create<Scene>(); }

Scene::Scene() {
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint({0.5f, 0.5f});
    setContentSize(Director::instance().getWinSize());
}

} // namespace engine
