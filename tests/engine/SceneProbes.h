#pragma once

#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Touch.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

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

/// A layer that registers at a priority, claims every touch (or only those inside its area, as a
/// widget layer or a table view does), logs "<name> began" and "<name> ended" for the touches it
/// claims and may act when one ends.
class ModalLayer : public engine::Layer {
public:
    ModalLayer(std::string name, std::vector<std::string>* log, int priority, bool swallows)
        : name(std::move(name)), log(log), priority(priority), swallows(swallows) {
        setTouchEnabled(true);
    }
    void registerWithTouchDispatcher() override {
        engine::Director::instance().getTouchDispatcher()->addTargetedDelegate(this, priority, swallows);
    }
    bool onTouchBegan(engine::Touch* touch) override {
        if (area && !area->containsPoint(touch->getLocation())) return false;
        log->push_back(name + " began");
        return true;
    }
    void onTouchEnded(engine::Touch*) override {
        log->push_back(name + " ended");
        if (onEnded) onEnded();
    }
    void keyBackClicked() override { log->push_back(name + " back"); }

    std::string name;
    std::vector<std::string>* log;
    int priority;
    bool swallows;
    std::optional<engine::Rect> area;
    std::function<void()> onEnded;
};
