#pragma once

#include "engine/scene/Sprite.h"

namespace engine {

/// Shows a part of a sprite by percentage: a bar that grows from its midpoint along the change
/// rate, or a radial sweep clockwise from twelve o'clock around the midpoint. Size = the sprite's.
class ProgressTimer : public Node {
public:
    enum class Type { Radial, Bar };

    ProgressTimer();

    /// A radial timer at 0 % showing the sprite (of size 0 without one).
    static RefPtr<ProgressTimer> create(RefPtr<Sprite> sprite);

    void setType(Type type) { m_type = type; }
    Type getType() const { return m_type; }
    /// Bar: the fixed point the bar grows from; radial: the centre. Fractions of the size.
    void setMidpoint(Vec2 midpoint);
    Vec2 getMidpoint() const { return m_midpoint; }
    /// Bar only: how much each axis follows the percentage ((1, 0) = horizontal bar).
    void setBarChangeRate(Vec2 rate);
    Vec2 getBarChangeRate() const { return m_barChangeRate; }
    /// Clamped to 0..100.
    void setPercentage(float percentage);
    float getPercentage() const { return m_percentage; }
    Sprite* getSprite() const { return m_sprite.get(); }

    /// Bar: the part of the content shown, in node space.
    Rect visibleBarRect() const;

    void draw(DrawList& list, const AffineTransform& world, uint8_t opacity) override;
    std::string displayedImage() const override {
        return m_sprite ? m_sprite->displayedImage() : std::string();
    }

private:
    void drawRadial(DrawList& list, const AffineTransform& world, uint8_t opacity) const;

    RefPtr<Sprite> m_sprite;
    Type m_type = Type::Radial;
    Vec2 m_midpoint{0.5f, 0.5f};
    Vec2 m_barChangeRate{1, 1};
    float m_percentage = 0;
};

} // namespace engine
