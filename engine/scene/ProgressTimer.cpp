#include "engine/scene/ProgressTimer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

namespace {
Vec2 clamp01(Vec2 v) { return {std::clamp(v.x, 0.f, 1.f), std::clamp(v.y, 0.f, 1.f)}; }

/// The interval [lo, hi] of length, centred on mid but shifted to stay inside [0, 1].
std::pair<float, float> spanAround(float mid, float length) {
    float lo = mid - length / 2, hi = mid + length / 2;
    if (lo < 0) hi -= lo, lo = 0;
    if (hi > 1) lo -= hi - 1, hi = 1;
    return {std::max(lo, 0.f), hi};
}

// Columns a radial sweep is cut into; each draws the part of its centre line inside the sweep.
constexpr int kRadialColumns = 64;
} // namespace

ProgressTimer::ProgressTimer() { m_anchor = Vec2(0.5f, 0.5f); }

RefPtr<ProgressTimer> ProgressTimer::create(RefPtr<Sprite> sprite) {
    RefPtr<ProgressTimer> timer = makeRef<ProgressTimer>();
    timer->m_sprite = std::move(sprite);
    if (timer->m_sprite) timer->setContentSize(timer->m_sprite->getContentSize());
    return timer;
}

void ProgressTimer::setMidpoint(Vec2 midpoint) { m_midpoint = clamp01(midpoint); }

void ProgressTimer::setBarChangeRate(Vec2 rate) { m_barChangeRate = clamp01(rate); }

void ProgressTimer::setPercentage(float percentage) { m_percentage = std::clamp(percentage, 0.f, 100.f); }

Rect ProgressTimer::visibleBarRect() const {
    const float alpha = m_percentage / 100;
    // An axis that does not follow the percentage stays whole.
    auto [x0, x1] = spanAround(m_midpoint.x, 1 - m_barChangeRate.x + alpha * m_barChangeRate.x);
    auto [y0, y1] = spanAround(m_midpoint.y, 1 - m_barChangeRate.y + alpha * m_barChangeRate.y);
    const Size& s = m_contentSize;
    return {x0 * s.width, y0 * s.height, (x1 - x0) * s.width, (y1 - y0) * s.height};
}

void ProgressTimer::draw(DrawList& list, const AffineTransform& world, uint8_t opacity) {
    if (!m_sprite || m_percentage <= 0) return;
    const uint8_t shown = uint8_t(unsigned(opacity) * m_sprite->getOpacity() / 255);
    if (m_type == Type::Bar)
        m_sprite->drawVisiblePart(list, world, shown, visibleBarRect());
    else if (m_percentage >= 100)
        m_sprite->draw(list, world, shown);
    else
        drawRadial(list, world, shown);
}

void ProgressTimer::drawRadial(DrawList& list, const AffineTransform& world, uint8_t opacity) const {
    const Size& s = m_contentSize;
    const float cx = m_midpoint.x * s.width, cy = m_midpoint.y * s.height;
    const float sweep = m_percentage / 100 * 2 * std::numbers::pi_v<float>;
    const float columnWidth = s.width / kRadialColumns;
    for (int i = 0; i < kRadialColumns; ++i) {
        const float x = (float(i) + 0.5f) * columnWidth, dx = x - cx;
        // Right of the centre the sweep covers what lies above the ray at angle sweep (all of the
        // column once sweep passes six o'clock); left of it, what lies below the ray.
        float y0 = 0, y1 = s.height;
        if (dx >= 0) {
            if (sweep < std::numbers::pi_v<float>) y0 = std::clamp(cy + dx / std::tan(sweep), 0.f, s.height);
        } else {
            if (sweep <= std::numbers::pi_v<float>) continue;
            y1 = std::clamp(cy + dx / std::tan(sweep), 0.f, s.height);
        }
        if (y1 > y0)
            m_sprite->drawVisiblePart(list, world, opacity,
                                      Rect(float(i) * columnWidth, y0, columnWidth, y1 - y0));
    }
}

} // namespace engine
