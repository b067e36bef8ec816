/*
 * Steps actions in the order they were started, with m_slotsOf mapping each node to the indices of
 * its live entries in m_entries. Removal only nulls an entry's target and stops the action;
 * compact() later erases such entries and rebuilds the index. A slot must leave m_slotsOf before
 * detach() runs, so the index is already right if stop() leads back into the manager.
 */
#include "engine/scene/ActionManager.h"

#include "engine/scene/Node.h"
#include "engine/scene/actions/Action.h"

#include <algorithm>

namespace engine {

void ActionManager::addAction(Node* target, const RefPtr<Action>& action) {
    if (!target || !action) return;
    action->startWithTarget(target);
    m_slotsOf[target].push_back(m_entries.size());
    m_entries.push_back({target, action});
}

// Marks the entry removed; the caller has already taken it out of m_slotsOf.
void ActionManager::detach(size_t slot) {
    m_entries[slot].target = nullptr;
    ++m_dead;
    // Keep the action alive through stop(): it may be the last reference.
    RefPtr<Action> action = m_entries[slot].action;
    action->stop();
}

void ActionManager::removeAction(Node* target, Action* action) {
    auto it = m_slotsOf.find(target);
    if (it == m_slotsOf.end()) return;
    std::vector<size_t>& slots = it->second;
    for (auto s = slots.begin(); s != slots.end(); ++s) {
        ++m_work;
        if (m_entries[*s].action.get() != action) continue;
        // Copied out because erase() invalidates the iterator.
        const size_t slot = *s;
        slots.erase(s);
        if (slots.empty()) m_slotsOf.erase(it);
        detach(slot);
        break;
    }
    compactIfSparse();
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
    auto it = m_slotsOf.find(target);
    if (it == m_slotsOf.end()) return;
    // The list is taken out of the map first, so changes to m_slotsOf during stop() cannot disturb
    // the loop.
    const std::vector<size_t> slots = std::move(it->second);
    m_slotsOf.erase(it);
    for (size_t slot : slots) {
        ++m_work;
        detach(slot);
    }
    compactIfSparse();
}

size_t ActionManager::numberOfRunningActionsInTarget(const Node* target) const {
    auto it = m_slotsOf.find(target);
    return it == m_slotsOf.end() ? 0 : it->second.size();
}

void ActionManager::update(float dt) {
    m_updating = true;
    // Actions started during this pass wait for the next frame. Entries are only marked while
    // updating, so indices stay valid even when callbacks start or stop actions.
    const size_t count = m_entries.size();
    for (size_t i = 0; i < count; ++i) {
        if (!m_entries[i].target) continue;
        // Hold the node and the action themselves, not the entry: the step may drop other
        // references to them, and adding an action may reallocate m_entries.
        Node::Ptr node(m_entries[i].target);
        RefPtr<Action> action = m_entries[i].action;
        action->step(dt);
        // If the step removed this entry, detach() has already run for it and must not run twice.
        if (!m_entries[i].target || !action->isDone()) continue;
        std::vector<size_t>& slots = m_slotsOf[node.get()];
        std::erase(slots, i);
        if (slots.empty()) m_slotsOf.erase(node.get());
        detach(i);
    }
    m_updating = false;
    if (m_dead) compact();
}

void ActionManager::removeAll() {
    m_slotsOf.clear();
    for (size_t i = 0; i < m_entries.size(); ++i)
        if (m_entries[i].target) detach(i);
    compact();
}

void ActionManager::compactIfSparse() {
    // Waiting until over half the entries are dead spreads the cost of compacting: 17 dead of 33
    // compacts, 17 of 34 does not.
    if (m_dead > 16 && m_dead * 2 > m_entries.size()) compact();
}

void ActionManager::compact() {
    // Erasing now would shift the indices that update() is walking; it compacts by itself after
    // the pass.
    if (m_updating) return;
    m_work += m_entries.size();
    std::erase_if(m_entries, [](const Entry& e) { return !e.target; });
    for (auto& [target, slots] : m_slotsOf)
        slots.clear();
    for (size_t i = 0; i < m_entries.size(); ++i)
        m_slotsOf[m_entries[i].target].push_back(i);
    m_dead = 0;
}

} // namespace engine
