#pragma once

#include "engine/base/Geometry.h"

#include <deque>

namespace engine::ui {

/// The inertia of a list after the finger lets go: it follows the finger's recent moves, then
/// keeps the speed they had and slows down by friction until it stops. Time is game time, so a
/// fling over a fixed number of frames always ends at the same offset.
class Fling {
public:
    /// The finger moved by delta at game time now (seconds).
    void track(Vec2 delta, double now);
    /// The finger lifted at game time now: starts moving with the speed of the last tenth of a
    /// second, or not at all if the finger rested before lifting. Returns whether it moves.
    bool release(double now);
    void stop();
    bool isActive() const { return m_active; }
    Vec2 getVelocity() const { return m_velocity; }
    /// Advances by dt seconds and returns how far the content moves in them; stops once slow.
    Vec2 advance(float dt);
    /// Extra braking while the content is past its edge (bounce), so it turns back quickly.
    void brake(float dt);

private:
    struct Sample {
        Vec2 delta;
        double time;
    };
    std::deque<Sample> m_samples;
    Vec2 m_velocity;
    bool m_active = false;
};

} // namespace engine::ui
