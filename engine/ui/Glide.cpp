/*
 * Interpolates between two points, using a negative time as the stopped state.
 */
#include "engine/ui/Glide.h"

#include <algorithm>

namespace engine::ui {
namespace {

constexpr float kGlideSeconds = 0.25f;

} // namespace

void Glide::start(Vec2 from, Vec2 to) {
    m_from = from;
    m_to = to;
    m_time = 0;
}

Vec2 Glide::advance(float dt) {
    if (!isActive()) return m_to;
    m_time += dt;
    float t = std::min(1.0f, m_time / kGlideSeconds);
    if (t >= 1) stop();
    // Fast at first, then slowing: t = 0.5 is already 0.75 of the way.
    float eased = 1 - (1 - t) * (1 - t);
    return m_from + (m_to - m_from) * eased;
}

} // namespace engine::ui
