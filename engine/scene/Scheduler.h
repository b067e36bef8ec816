#pragma once

#include "engine/scene/ActionManager.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Node;

/// Drives a frame of game time: first the running actions (delayed calls too), then the
/// per-frame updates, then the interval timers, each in the order registered. Holds no node
/// alive between frames; a node is kept alive while one of its callbacks runs. Nodes reach it
/// through their own scheduling calls.
class Scheduler {
public:
    ActionManager* getActionManager() { return &m_actions; }

    void scheduleUpdate(Node* target);
    void unscheduleUpdate(Node* target);
    /// Calls fn every interval seconds (0: every frame). A timer fires at most once a frame, when
    /// its accumulated time reaches the interval; the remainder carries over. The same key again
    /// replaces the function and the interval. An empty function is ignored.
    void schedule(Node* target, const std::string& key, std::function<void(float)> fn, float interval);
    void unschedule(Node* target, const std::string& key);
    void unscheduleAllTimers(Node* target);
    /// Updates, timers and actions of the node.
    void unscheduleAll(Node* target);

    /// One frame of dt seconds.
    void tick(float dt);
    /// Drops every update, timer and action (tests).
    void removeAll();

private:
    struct Timer {
        Node* target; // null once unscheduled
        std::string key;
        std::function<void(float)> fn;
        double interval;
        double elapsed = 0;
    };
    void compact();

    ActionManager m_actions;
    std::vector<Node*> m_updates; // null once unscheduled
    std::vector<std::shared_ptr<Timer>> m_timers;
    bool m_ticking = false;
};

} // namespace engine
