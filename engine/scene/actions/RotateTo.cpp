/*
 * Fixes the signed turn when the action starts, then interpolates along it.
 */
#include "engine/scene/actions/RotateTo.h"

#include "engine/scene/Node.h"

#include <cmath>

namespace engine {

RefPtr<RotateTo> RotateTo::create(float duration, float degrees) {
    return makeRef<RotateTo>(duration, degrees);
}

void RotateTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_start = std::fmod(target->getRotation(), 360.0f);
    m_delta = std::fmod(m_end, 360.0f) - m_start;
    if (m_delta > 180) m_delta -= 360;
    // From 350 to 10 the difference is -340, so adding 360 turns the node by +20.
    if (m_delta < -180) m_delta += 360;
}

void RotateTo::update(float t) {
    // Land exactly on the requested angle.
    m_target->setRotation(t >= 1 ? m_end : m_start + m_delta * t);
}

} // namespace engine
