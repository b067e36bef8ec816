#pragma once

#include "engine/scene/actions/Action.h"

namespace engine {

/// Turns the node to an angle (clockwise degrees) the short way round.
class RotateTo : public ActionInterval {
public:
    static RefPtr<RotateTo> create(float duration, float degrees);
    RotateTo(float duration, float degrees) : ActionInterval(duration), m_end(degrees) {}

    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    float m_end;
    float m_start = 0, m_delta = 0;
};

} // namespace engine
