#pragma once

#include "engine/base/Ref.h"

#include <algorithm>

namespace engine {

class Node;

/// Something a node does over time, started with Node::runAction. An action runs on one node
/// at a time; the node's scheduler holds it until it is done or stopped.
class Action : public Ref {
public:
    /// Binds the action to the node that runs it and resets its progress.
    virtual void startWithTarget(Node* target) { m_target = target; }
    /// Advances by dt seconds of game time.
    virtual void step(float dt) = 0;
    virtual bool isDone() const = 0;
    /// Detaches from the node; called when the action is done or stopped.
    virtual void stop() { m_target = nullptr; }
    /// The node running the action; null when not running.
    Node* getTarget() const { return m_target; }

protected:
    Node* m_target = nullptr;
};

/// An action with a known duration (0 for instant ones).
class FiniteTimeAction : public Action {
public:
    float getDuration() const { return m_duration; }
    /// Applies the state at progress t, from 0 (start) to 1 (end).
    virtual void update(float t) = 0;

protected:
    explicit FiniteTimeAction(float duration) : m_duration(duration < 0 ? 0 : duration) {}
    float m_duration;
};

/// An action spread over its duration: progress is elapsed time over duration.
class ActionInterval : public FiniteTimeAction {
public:
    void startWithTarget(Node* target) override {
        FiniteTimeAction::startWithTarget(target);
        m_elapsed = 0;
    }
    void step(float dt) override {
        // Double accumulation keeps frame counts exact: 90 frames of 1/60 s reach 1.5 s.
        m_elapsed += dt;
        update(m_duration > 0 ? float(std::min(1.0, m_elapsed / m_duration)) : 1.0f);
    }
    bool isDone() const override { return m_elapsed >= m_duration; }

protected:
    using FiniteTimeAction::FiniteTimeAction;
    double m_elapsed = 0;
};

/// An action done at once, in the first frame it runs.
class ActionInstant : public FiniteTimeAction {
public:
    void startWithTarget(Node* target) override {
        FiniteTimeAction::startWithTarget(target);
        m_done = false;
    }
    void step(float) override {
        m_done = true;
        update(1);
    }
    bool isDone() const override { return m_done; }

protected:
    ActionInstant() : FiniteTimeAction(0) {}
    bool m_done = false;
};

} // namespace engine
