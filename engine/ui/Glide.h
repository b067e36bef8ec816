#pragma once

#include "engine/base/Geometry.h"

namespace engine::ui {

/// An eased move of a point to a target over a quarter second: the spring back of a scroll view,
/// the turn of a page view.
class Glide {
public:
    void start(Vec2 from, Vec2 to);
    void stop() { m_time = -1; }
    bool isActive() const { return m_time >= 0; }
    /// Advances by dt seconds and returns the point now; stops once the target is reached.
    Vec2 advance(float dt);

private:
    Vec2 m_from, m_to;
    float m_time = -1; ///< seconds since start; negative when stopped
};

} // namespace engine::ui
