#include "engine/scene/Scheduler.h"

#include "engine/scene/Node.h"

#include <algorithm>

namespace engine {

void Scheduler::scheduleUpdate(Node* target) {
    if (std::find(m_updates.begin(), m_updates.end(), target) == m_updates.end()) m_updates.push_back(target);
}

void Scheduler::unscheduleUpdate(Node* target) {
    std::replace(m_updates.begin(), m_updates.end(), target, static_cast<Node*>(nullptr));
    compact();
}

void Scheduler::schedule(Node* target, const std::string& key, std::function<void(float)> fn,
                         float interval) {
    if (!fn) return;
    auto timer = std::make_shared<Timer>(Timer{target, key, std::move(fn), std::max(0.0f, interval), 0});
    for (auto& slot : m_timers)
        if (slot->target == target && slot->key == key) {
            // A fresh record, so that a timer may reschedule itself while its function runs.
            timer->elapsed = slot->elapsed;
            slot->target = nullptr;
            slot = timer;
            return;
        }
    m_timers.push_back(std::move(timer));
}

void Scheduler::unschedule(Node* target, const std::string& key) {
    for (auto& timer : m_timers)
        if (timer->target == target && timer->key == key) timer->target = nullptr;
    compact();
}

void Scheduler::unscheduleAllTimers(Node* target) {
    for (auto& timer : m_timers)
        if (timer->target == target) timer->target = nullptr;
    compact();
}

void Scheduler::unscheduleAll(Node* target) {
    unscheduleUpdate(target);
    unscheduleAllTimers(target);
    m_actions.removeAllActionsFromTarget(target);
}

void Scheduler::tick(float dt) {
    m_actions.update(dt);

    m_ticking = true;
    // Work registered during a phase starts with the next frame; removals only mark entries.
    const size_t updates = m_updates.size();
    for (size_t i = 0; i < updates; ++i) {
        if (!m_updates[i]) continue;
        Node::Ptr node(m_updates[i]);
        node->update(dt);
    }

    const size_t timers = m_timers.size();
    for (size_t i = 0; i < timers; ++i) {
        std::shared_ptr<Timer> timer = m_timers[i];
        if (!timer->target) continue;
        timer->elapsed += dt;
        if (timer->elapsed < timer->interval) continue;
        auto passed = float(timer->elapsed);
        timer->elapsed = timer->interval > 0 ? timer->elapsed - timer->interval : 0;
        Node::Ptr node(timer->target);
        timer->fn(passed);
    }
    m_ticking = false;
    compact();
}

void Scheduler::removeAll() {
    m_actions.removeAll();
    std::fill(m_updates.begin(), m_updates.end(), nullptr);
    for (auto& timer : m_timers)
        timer->target = nullptr;
    compact();
}

void Scheduler::compact() {
    if (m_ticking) return;
    std::erase(m_updates, nullptr);
    std::erase_if(m_timers, [](const std::shared_ptr<Timer>& t) { return !t->target; });
}

} // namespace engine
