/*
 * Scales down the opacity read when the action starts.
 */
#include "engine/scene/actions/FadeOut.h"

#include "engine/scene/Node.h"

#include <cmath>

namespace engine {

RefPtr<FadeOut> FadeOut::create(float duration) { return makeRef<FadeOut>(duration); }

void FadeOut::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_start = target->getOpacity();
}

// From 200, t = 0.25 gives 150; lround avoids truncating.
void FadeOut::update(float t) { m_target->setOpacity(uint8_t(std::lround(m_start * (1 - t)))); }

} // namespace engine
