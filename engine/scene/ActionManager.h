#pragma once

#include "engine/scene/actions/Action.h"

#include <cstddef>

#include <unordered_map>
#include <vector>

namespace engine {

class Node;

/// Runs the actions of every node, in the order they were started. Holds the actions, not the
/// nodes: a destroyed node's actions go with it.
class ActionManager {
public:
    /// Binds the action to the node; it first advances in the next update.
    void addAction(Node* target, const RefPtr<Action>& action);
    void removeAction(Node* target, Action* action);
    void removeAllActionsFromTarget(Node* target);
    size_t numberOfRunningActionsInTarget(const Node* target) const;
    /// Advances every action by dt; the node is kept alive while its action runs.
    void update(float dt);
    /// Drops every action of every node (tests).
    void removeAll();
    /// Entries looked at or moved while starting and stopping actions (not while updating).
    size_t bookkeepingWork() const { return m_work; }

private:
    struct Entry {
        Node* target; // null once removed
        RefPtr<Action> action;
    };
    void detach(size_t slot);
    void compactIfSparse();
    void compact();

    std::vector<Entry> m_entries;
    std::unordered_map<const Node*, std::vector<size_t>> m_slotsOf; // live entries by node
    size_t m_dead = 0;
    bool m_updating = false;
    size_t m_work = 0;
};

} // namespace engine
