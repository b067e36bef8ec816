#pragma once

#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

/// A node that reports whether it still exists, for lifetime checks.
template <class Base = engine::Node> class LifeProbe : public Base {
public:
    template <class... Args>
    explicit LifeProbe(bool* alive, Args&&... args) : Base(std::forward<Args>(args)...), m_alive(alive) {
        *alive = true;
    }
    ~LifeProbe() override { *m_alive = false; }

private:
    bool* m_alive;
};

/// A running scene holding one new node of type T; returns the node.
template <class T, class... Args> engine::RefPtr<T> addToRunningScene(Args&&... args) {
    auto& director = engine::Director::instance();
    if (!director.getRunningScene()) director.runWithScene(engine::Scene::create());
    auto node = engine::makeRef<T>(std::forward<Args>(args)...);
    director.getRunningScene()->addChild(node);
    return node;
}
