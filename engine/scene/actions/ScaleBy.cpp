/*
 * Derives ScaleTo's end scales from its start scales at each start.
 */
#include "engine/scene/actions/ScaleBy.h"

namespace engine {

RefPtr<ScaleBy> ScaleBy::create(float duration, float factor) {
    return makeRef<ScaleBy>(duration, factor, factor);
}

RefPtr<ScaleBy> ScaleBy::create(float duration, float factorX, float factorY) {
    return makeRef<ScaleBy>(duration, factorX, factorY);
}

void ScaleBy::startWithTarget(Node* target) {
    ScaleTo::startWithTarget(target);
    // A start scale of 2 with factor 1.5 ends at 3.
    m_endX = m_startX * m_factorX;
    m_endY = m_startY * m_factorY;
}

} // namespace engine
