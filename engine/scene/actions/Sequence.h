#pragma once

#include "engine/scene/actions/Action.h"

#include <initializer_list>
#include <vector>

namespace engine {

/// Runs actions one after another; the duration is the sum of theirs. An action ending within a
/// frame hands over to the next one in the same frame, so a call after a delay runs in the frame
/// the delay ends.
class Sequence : public ActionInterval {
public:
    /// Empty handles in the list are skipped.
    static RefPtr<Sequence> create(std::initializer_list<RefPtr<FiniteTimeAction>> actions);
    explicit Sequence(std::vector<RefPtr<FiniteTimeAction>> actions);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;

private:
    std::vector<RefPtr<FiniteTimeAction>> m_actions;
    size_t m_current = 0;   // first action not yet finished
    bool m_started = false; // whether m_current has been started
};

} // namespace engine
