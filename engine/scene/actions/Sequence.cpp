/*
 * Plays a list of actions as one interval by mapping the sequence's progress onto the action whose
 * turn it is. update() turns t into elapsed time, finishes in order the actions that end by then
 * and leaves off at the first unfinished one. An action is started only when its turn comes, so it
 * sees the node as the earlier ones left it.
 */
#include "engine/scene/actions/Sequence.h"

#include <algorithm>
#include <limits>
#include <numeric>

namespace engine {

namespace {
float totalDuration(const std::vector<RefPtr<FiniteTimeAction>>& actions) {
    return std::accumulate(
        actions.begin(), actions.end(), 0.0f,
        [](float sum, const RefPtr<FiniteTimeAction>& a) { return sum + a->getDuration(); });
}
} // namespace

RefPtr<Sequence> Sequence::create(std::initializer_list<RefPtr<FiniteTimeAction>> actions) {
    std::vector<RefPtr<FiniteTimeAction>> list;
    for (auto& action : actions)
        if (action) list.push_back(action);
    return makeRef<Sequence>(std::move(list));
}

Sequence::Sequence(std::vector<RefPtr<FiniteTimeAction>> actions)
    : ActionInterval(totalDuration(actions)), m_actions(std::move(actions)) {}

void Sequence::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_current = 0;
    m_started = false;
}

void Sequence::update(float t) {
    // At t = 1 everything finishes, whatever rounding the partial sums carry.
    const double now = t >= 1 ? std::numeric_limits<double>::infinity() : double(t) * m_duration;
    double start = 0;
    for (size_t i = 0; i < m_current; ++i)
        start += m_actions[i]->getDuration();
    // With durations 1 and 3 at t = 0.5, now is 2: the first action gets 1 and is stopped, the
    // second gets (2 - 1) / 3, about 0.33.
    while (m_current < m_actions.size() && now >= start) {
        RefPtr<FiniteTimeAction> action = m_actions[m_current];
        if (!m_started) {
            action->startWithTarget(m_target);
            m_started = true;
        }
        const double duration = action->getDuration();
        const float local = duration > 0 ? float(std::min(1.0, (now - start) / duration)) : 1.0f;
        action->update(local);
        // A callback may have stopped this sequence (for instance by removing its node).
        if (!m_target || local < 1) return;
        action->stop();
        ++m_current;
        m_started = false;
        start += duration;
    }
}

void Sequence::stop() {
    // Finished actions were already stopped in update(), so only a started, unfinished one is left
    // to stop.
    if (m_started && m_current < m_actions.size()) m_actions[m_current]->stop();
    m_started = false;
    ActionInterval::stop();
}

} // namespace engine
