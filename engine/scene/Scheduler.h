#pragma once

#include "engine/scene/ActionManager.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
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

    /// Entries looked at or moved while registering and removing (not while running a frame), so
    /// that a test can tell linear bookkeeping from quadratic.
    size_t bookkeepingWork() const { return m_work + m_actions.bookkeepingWork(); }

private:
    struct Timer {
        Node* target; // null once unscheduled
        std::string key;
        std::function<void(float)> fn;
        double interval;
        double elapsed = 0;
        size_t slot = 0; // position in m_timers
    };
    /// The timer with the key among a node's live timers, or own.end().
    std::vector<Timer*>::iterator findTimer(std::vector<Timer*>& own, const std::string& key);
    void dropTimer(Timer& timer);
    void compactIfSparse();
    void compact();

    ActionManager m_actions;
    std::vector<Node*> m_updates; // null once unscheduled
    std::unordered_map<const Node*, size_t> m_updateSlots;
    size_t m_deadUpdates = 0;
    // Records stay put while a frame runs (a timer may unschedule or replace itself); a replaced
    // record waits in m_retired until the frame ends.
    std::vector<std::unique_ptr<Timer>> m_timers;
    std::vector<std::unique_ptr<Timer>> m_retired;
    std::unordered_map<const Node*, std::vector<Timer*>> m_timersOf; // live timers by node
    size_t m_deadTimers = 0;
    bool m_ticking = false;
    size_t m_work = 0;
};

} // namespace engine
