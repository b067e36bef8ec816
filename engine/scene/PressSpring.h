#pragma once

#include "engine/base/Geometry.h"

namespace engine {

class Node;

/// The press feedback of a button: a scale that sinks a little while the button is held and
/// springs back, overshooting once, when it is let go. Stepped by the owner's per-frame timer.
class PressSpring {
public:
    /// The scale a held button sinks to.
    static constexpr float kPressedScale = 0.92f;

    /// The owner's button went down (or the touch came back onto it) / was let go; the owner's
    /// per-frame timer moves the scale until it rests.
    void press(Node& owner) { moveTo(owner, kPressedScale); }
    void release(Node& owner) { moveTo(owner, 1.0f); }
    /// Advances by dt seconds; false once the spring rests at its target.
    bool step(float dt);
    bool isResting() const { return m_scale == m_target && m_velocity == 0; }
    float scale() const { return m_scale; }
    /// Scales the owner's drawing about its centre, in its parent's space; the identity at rest,
    /// so a still button draws exactly as before. Its touch area keeps its size.
    AffineTransform aroundCentreOf(const Node& owner) const;

private:
    void moveTo(Node& owner, float target);

    float m_scale = 1.0f;
    float m_target = 1.0f;
    float m_velocity = 0.0f;
};

} // namespace engine
