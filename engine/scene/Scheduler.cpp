/*
 * Runs a frame in three phases: actions, per-node updates, then timers. Updates and timers sit in
 * vectors in registration order, while maps lead from a node to its entries so that removal need
 * not search those vectors. Removal only marks an entry dead; compact later drops dead entries and
 * renumbers the slots, and it does nothing while a tick walks the vectors by index. Nodes are held
 * by bare pointer, so they must be unregistered before they are destroyed.
 */
#include "engine/scene/Scheduler.h"

#include "engine/scene/Node.h"

#include <algorithm>

namespace engine {

namespace {
// Dead entries are swept once they outnumber the live ones, so each removal costs O(1) amortised.
bool isSparse(size_t dead, size_t total) { return dead > 16 && dead * 2 > total; }
} // namespace

void Scheduler::scheduleUpdate(Node* target) {
    // The emplace fails for a node that already has a slot, so a repeated call keeps its place in
    // the order.
    if (!m_updateSlots.emplace(target, m_updates.size()).second) return;
    m_updates.push_back(target);
}

void Scheduler::unscheduleUpdate(Node* target) {
    auto it = m_updateSlots.find(target);
    if (it == m_updateSlots.end()) return;
    m_updates[it->second] = nullptr;
    m_updateSlots.erase(it);
    ++m_deadUpdates;
    compactIfSparse();
}

std::vector<Scheduler::Timer*>::iterator Scheduler::findTimer(std::vector<Timer*>& own,
                                                              const std::string& key) {
    return std::find_if(own.begin(), own.end(), [&](const Timer* timer) {
        ++m_work;
        return timer->key == key;
    });
}

void Scheduler::schedule(Node* target, const std::string& key, std::function<void(float)> fn,
                         float interval) {
    if (!fn) return;
    auto timer = std::make_unique<Timer>(Timer{target, key, std::move(fn), std::max(0.0f, interval)});
    std::vector<Timer*>& own = m_timersOf[target];
    // A known key keeps the time already gathered: with 0.4 s elapsed and a new interval of 0.5 s,
    // the timer fires once another 0.1 s has passed.
    if (auto old = findTimer(own, key); old != own.end()) {
        // A fresh record in the old one's place, so that a timer may reschedule itself while its
        // function runs.
        timer->elapsed = (*old)->elapsed;
        timer->slot = (*old)->slot;
        (*old)->target = nullptr;
        *old = timer.get();
        std::unique_ptr<Timer>& slot = m_timers[timer->slot];
        // During a tick the replaced record may own the function now running, so it is parked
        // until the tick ends instead of being destroyed here.
        if (m_ticking) m_retired.push_back(std::move(slot));
        slot = std::move(timer);
        return;
    }
    timer->slot = m_timers.size();
    own.push_back(timer.get());
    m_timers.push_back(std::move(timer));
}

void Scheduler::dropTimer(Timer& timer) {
    timer.target = nullptr;
    ++m_deadTimers;
}

void Scheduler::unschedule(Node* target, const std::string& key) {
    auto it = m_timersOf.find(target);
    if (it == m_timersOf.end()) return;
    std::vector<Timer*>& own = it->second;
    auto timer = findTimer(own, key);
    if (timer == own.end()) return;
    dropTimer(**timer);
    own.erase(timer);
    if (own.empty()) m_timersOf.erase(it);
    compactIfSparse();
}

void Scheduler::unscheduleAllTimers(Node* target) {
    auto it = m_timersOf.find(target);
    if (it == m_timersOf.end()) return;
    for (Timer* timer : it->second) {
        ++m_work;
        dropTimer(*timer);
    }
    m_timersOf.erase(it);
    compactIfSparse();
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
    // Indexing stays valid when a callback appends and the vector reallocates; iterators would
    // not.
    for (size_t i = 0; i < updates; ++i) {
        if (!m_updates[i]) continue;
        Node::Ptr node(m_updates[i]);
        node->update(dt);
    }

    const size_t timers = m_timers.size();
    for (size_t i = 0; i < timers; ++i) {
        Timer* timer = m_timers[i].get();
        if (!timer->target) continue;
        timer->elapsed += dt;
        if (timer->elapsed < timer->interval) continue;
        auto passed = float(timer->elapsed);
        // A timer fires at most once a frame and carries the surplus over: with an interval of 1
        // and 2.5 elapsed, fn receives 2.5 and 1.5 remains, so it fires again next frame.
        timer->elapsed = timer->interval > 0 ? timer->elapsed - timer->interval : 0;
        Node::Ptr node(timer->target);
        timer->fn(passed);
    }
    m_ticking = false;
    m_retired.clear();
    // Compaction was held back during the tick, so dead entries are swept now, however few they
    // are.
    if (m_deadUpdates || m_deadTimers) compact();
}

void Scheduler::removeAll() {
    m_actions.removeAll();
    std::fill(m_updates.begin(), m_updates.end(), nullptr);
    // Set to the full size rather than added to, since some entries may already have been counted
    // as dead.
    m_deadUpdates = m_updates.size();
    m_updateSlots.clear();
    for (auto& timer : m_timers)
        timer->target = nullptr;
    m_deadTimers = m_timers.size();
    m_timersOf.clear();
    compact();
}

// In a list of 40 the 21st dead entry triggers the sweep; a list of 10 cannot reach the minimum of
// 17 by itself.
void Scheduler::compactIfSparse() {
    if (isSparse(m_deadUpdates, m_updates.size()) || isSparse(m_deadTimers, m_timers.size())) compact();
}

void Scheduler::compact() {
    if (m_ticking) return;
    m_work += m_updates.size() + m_timers.size();
    std::erase(m_updates, nullptr);
    // Erasing shifts later entries down, so stored slots must follow: when entry 1 of four goes,
    // entries 2 and 3 become 1 and 2.
    for (size_t i = 0; i < m_updates.size(); ++i)
        m_updateSlots[m_updates[i]] = i;
    m_deadUpdates = 0;
    std::erase_if(m_timers, [](const std::unique_ptr<Timer>& t) { return !t->target; });
    for (size_t i = 0; i < m_timers.size(); ++i)
        m_timers[i]->slot = i;
    m_deadTimers = 0;
}

} // namespace engine
