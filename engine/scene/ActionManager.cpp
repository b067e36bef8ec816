#include "engine/scene/ActionManager.h"

#include "engine/scene/Node.h"
#include "engine/scene/actions/Action.h"

#include <algorithm>

namespace engine {

void ActionManager::addAction(Node* target, const RefPtr<Action>& action) {
    if (!target || !action) return;
    action->startWithTarget(target);
    m_entries.push_back({target, action});
}

void ActionManager::detach(Entry& entry) {
    entry.target = nullptr;
    // Keep the action alive through stop(): it may be the last reference.
    RefPtr<Action> action = entry.action;
    action->stop();
}

void ActionManager::removeAction(Node* target, Action* action) {
    for (auto& entry : m_entries)
        if (entry.target == target && entry.action.get() == action) {
            detach(entry);
            break;
        }
    compact();
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
    for (size_t i = 0; i < m_entries.size(); ++i)
        if (m_entries[i].target == target) detach(m_entries[i]);
    compact();
}

size_t ActionManager::numberOfRunningActionsInTarget(const Node* target) const {
    return size_t(std::count_if(m_entries.begin(), m_entries.end(),
                                [target](const Entry& e) { return e.target == target; }));
}

void ActionManager::update(float dt) {
    m_updating = true;
    // Actions started during this pass wait for the next frame. Entries are only marked while
    // updating, so indices stay valid even when callbacks start or stop actions.
    const size_t count = m_entries.size();
    for (size_t i = 0; i < count; ++i) {
        if (!m_entries[i].target) continue;
        Node::Ptr node(m_entries[i].target);
        RefPtr<Action> action = m_entries[i].action;
        action->step(dt);
        if (m_entries[i].target && action->isDone()) detach(m_entries[i]);
    }
    m_updating = false;
    compact();
}

void ActionManager::removeAll() {
    for (auto& entry : m_entries)
        if (entry.target) detach(entry);
    compact();
}

void ActionManager::compact() {
    if (m_updating) return;
    std::erase_if(m_entries, [](const Entry& e) { return !e.target; });
}

} // namespace engine
