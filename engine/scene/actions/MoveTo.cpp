/*
 * Interpolates from the position read at each start.
 */
#include "engine/scene/actions/MoveTo.h"

#include "engine/scene/Node.h"

namespace engine {

RefPtr<MoveTo> MoveTo::create(float duration, Vec2 position) { return makeRef<MoveTo>(duration, position); }

void MoveTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_start = target->getPosition();
}

// From x = 10 to 50, t = 0.25 gives 20.
void MoveTo::update(float t) { m_target->setPosition(m_start + (m_end - m_start) * t); }

} // namespace engine
