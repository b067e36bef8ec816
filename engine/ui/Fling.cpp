#include "engine/ui/Fling.h"

#include <cmath>

namespace engine::ui {
namespace {

// Only the last moves tell the speed of the release. A move exactly one window before the
// release counts whatever the clock's rounding at that hour of play: the slack keeps a flick of so
// many frames flinging the same every time.
constexpr double kSampleWindow = 0.1;
constexpr double kWindowSlack = 1e-6;
// Speed lost per second, as in exp(-friction t): a flick of 3000 units/s runs about 600 units.
constexpr float kFriction = 5.0f;
constexpr float kEdgeFriction = 30.0f;
// Slower than this (units/s) the fling is over.
constexpr float kStopSpeed = 20.0f;
// A finger that barely moved does not fling.
constexpr float kMinimumReleaseSpeed = 100.0f;
// Faster than a finger can really move: a jump in the input, not a flick.
constexpr float kMaximumSpeed = 8000.0f;

} // namespace

void Fling::track(Vec2 delta, double now) {
    m_samples.push_back({delta, now});
    while (!m_samples.empty() && m_samples.front().time < now - kSampleWindow - kWindowSlack)
        m_samples.pop_front();
}

bool Fling::release(double now) {
    Vec2 moved;
    double earliest = now;
    for (const Sample& s : m_samples)
        if (s.time >= now - kSampleWindow - kWindowSlack) {
            moved = moved + s.delta;
            earliest = std::min(earliest, s.time);
        }
    m_samples.clear();
    // Moves that all came within one instant tell no speed (input replayed, not a finger).
    const double span = now - earliest;
    m_velocity = span > 0 ? moved * float(1 / span) : Vec2();
    const float speed = m_velocity.length();
    if (speed > kMaximumSpeed) m_velocity = m_velocity * (kMaximumSpeed / speed);
    m_active = speed >= kMinimumReleaseSpeed;
    if (!m_active) m_velocity = Vec2();
    return m_active;
}

void Fling::stop() {
    m_active = false;
    m_velocity = Vec2();
    m_samples.clear();
}

Vec2 Fling::advance(float dt) {
    if (!m_active) return Vec2();
    const Vec2 step = m_velocity * dt;
    m_velocity = m_velocity * std::exp(-kFriction * dt);
    if (m_velocity.length() < kStopSpeed) stop();
    return step;
}

void Fling::brake(float dt) {
    m_velocity = m_velocity * std::exp(-kEdgeFriction * dt);
    if (m_velocity.length() < kStopSpeed) stop();
}

} // namespace engine::ui
