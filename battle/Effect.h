#pragma once

#include "engine/render/Texture.h"
#include "engine/scene/Node.h"

#include <string>

/// A hit animation. Loads one of the eighteen numbered frame sheets and plays it on the battle
/// layer, in place at the hit unit or as a projectile that turns toward the hit unit and flies
/// there. A short-lived builder: only the sprite it adds to the layer stays on screen.
class Effect : public engine::Node {
public:
    /// A new, empty effect that the release pool keeps until the end of the frame.
    static engine::RefPtr<Effect> create();
    /// Loads the frames of effect n (1 to 18) and registers its animation; other numbers only
    /// store n.
    bool init(int effectNumber);
    /// Plays the effect on the parent (the battle layer) from the attacker to the hit unit.
    void explode(engine::Node* parent, engine::Vec2 from, engine::Vec2 to);
    /// The clockwise rotation in degrees that turns an upward sprite from (x1, y1) toward
    /// (x2, y2): 0 up, 90 right, 180 down, 270 left.
    static float CalDirection(float x1, float y1, float x2, float y2);
    /// Removes a finished effect sprite from its parent.
    static void killSprite(engine::Node* sprite);

    /// The texture of the frames loaded by init; empty for an effect without frames.
    engine::RefPtr<engine::Texture> sheetTexture() const;
    int effectNumber() const { return m_effectNumber; }
    engine::Vec2 targetPoint() const { return m_targetPoint; }

private:
    int m_effectNumber = 0;
    std::string m_firstFrameName;
    std::string m_animationName;
    engine::Vec2 m_targetPoint;
    bool m_projectile = false;
};
