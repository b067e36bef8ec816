/*
 * Reshapes progress with a bounce curve and passes it to an inner action, which is started and
 * stopped along with this one but never stepped.
 */
#include "engine/scene/actions/EaseBounceInOut.h"

namespace engine {

namespace {
// Progress of a ball dropped at t = 0 that bounces three times before resting at t = 1.
float bounceOut(float t) {
    // As k equals w squared, the first arc reaches exactly 1 at t = 1 / w.
    constexpr float k = 7.5625f, w = 2.75f;
    if (t < 1 / w) return k * t * t;
    if (t < 2 / w) {
        t -= 1.5f / w;
        return k * t * t + 0.75f;
    }
    if (t < 2.5f / w) {
        t -= 2.25f / w;
        return k * t * t + 0.9375f;
    }
    t -= 2.625f / w;
    return k * t * t + 0.984375f;
}
} // namespace

RefPtr<EaseBounceInOut> EaseBounceInOut::create(RefPtr<ActionInterval> inner) {
    return inner ? makeRef<EaseBounceInOut>(std::move(inner)) : nullptr;
}

EaseBounceInOut::EaseBounceInOut(RefPtr<ActionInterval> inner)
    : ActionInterval(inner->getDuration()), m_inner(std::move(inner)) {}

void EaseBounceInOut::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_inner->startWithTarget(target);
}

void EaseBounceInOut::update(float t) {
    // The first half is the curve mirrored: t = 0.25 takes bounceOut(0.5) = 0.766 and gives about
    // 0.117.
    float eased = t < 0.5f ? (1 - bounceOut(1 - 2 * t)) * 0.5f : bounceOut(2 * t - 1) * 0.5f + 0.5f;
    m_inner->update(eased);
}

void EaseBounceInOut::stop() {
    m_inner->stop();
    ActionInterval::stop();
}

} // namespace engine
