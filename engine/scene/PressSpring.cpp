#include "engine/scene/PressSpring.h"

#include "engine/scene/Node.h"

#include <cmath>

namespace engine {
namespace {

// Stiffness and damping of an underdamped spring: about 0.1 s down, one small overshoot on the
// way back, at rest within half a second.
constexpr float kStiffness = 900.0f;
constexpr float kDamping = 30.0f;
// Sub-steps keep the integration stable and frame-rate independent.
constexpr float kMaxSubStep = 1.0f / 240;
constexpr float kRestDistance = 0.001f;
constexpr float kRestSpeed = 0.02f;
const char* const kTimerKey = "press-spring";

} // namespace

void PressSpring::moveTo(Node& owner, float target) {
    if (target == m_target && isResting()) return;
    m_target = target;
    // The timer belongs to the owner, which owns this spring: both go together.
    owner.schedule(
        [this, &owner](float dt) {
            if (!step(dt)) owner.unschedule(kTimerKey);
        },
        0, kTimerKey);
}

bool PressSpring::step(float dt) {
    while (dt > 0) {
        const float h = std::min(dt, kMaxSubStep);
        m_velocity += (kStiffness * (m_target - m_scale) - kDamping * m_velocity) * h;
        m_scale += m_velocity * h;
        dt -= h;
    }
    if (std::fabs(m_target - m_scale) < kRestDistance && std::fabs(m_velocity) < kRestSpeed) {
        m_scale = m_target;
        m_velocity = 0;
    }
    return !isResting();
}

AffineTransform PressSpring::aroundCentreOf(const Node& owner) const {
    if (m_scale == 1.0f) return AffineTransform::identity();
    const Rect box = owner.boundingBox();
    const float k = 1 - m_scale;
    return {m_scale, 0, 0, m_scale, box.midX() * k, box.midY() * k};
}

} // namespace engine
