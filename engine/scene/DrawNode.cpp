/*
 * Stores segments in node space and turns each into a Line command on every draw. A rectangle
 * becomes four ordinary segments that keep the line width in force when it was added.
 */
#include "engine/scene/DrawNode.h"

namespace engine {

void DrawNode::drawSegment(Vec2 from, Vec2 to, float width, Color4B color) {
    m_segments.push_back({from, to, width, color});
}

void DrawNode::drawRect(Vec2 origin, Vec2 dest, Color4B color) {
    const Vec2 corners[4] = {origin, {dest.x, origin.y}, dest, {origin.x, dest.y}};
    for (int i = 0; i < 4; ++i)
        drawSegment(corners[i], corners[(i + 1) % 4], m_lineWidth, color);
}

void DrawNode::draw(DrawList& list, const AffineTransform& world, uint8_t opacity) {
    DrawCommand c;
    c.kind = DrawCommand::Kind::Line;
    for (const Segment& s : m_segments) {
        c.from = world.apply(s.from);
        c.to = world.apply(s.to);
        // Only the end points go through the transform; the width is passed on unscaled.
        c.lineWidth = s.width;
        c.color = s.color;
        // Alpha 128 at opacity 128 gives 16384 / 255 = 64.
        c.color.a = uint8_t(unsigned(s.color.a) * opacity / 255);
        list.add(c);
    }
}

} // namespace engine
