#pragma once

#include "engine/render/DrawList.h"
#include "engine/scene/Node.h"

#include <vector>

namespace engine {

/// Custom drawing: the segments and outlines added since the last clear, in node space.
class DrawNode : public Node {
public:
    static RefPtr<DrawNode> create() { return makeRef<DrawNode>(); }

    /// A straight line width design units thick.
    void drawSegment(Vec2 from, Vec2 to, float width, Color4B color);
    /// The outline of the rectangle with corners origin and dest, drawn with the current line width.
    void drawRect(Vec2 origin, Vec2 dest, Color4B color);
    /// Line width of the outlines drawn from now on (1 at first).
    void setLineWidth(float width) { m_lineWidth = width; }
    float getLineWidth() const { return m_lineWidth; }
    void clear() { m_segments.clear(); }

    void draw(DrawList& list, const AffineTransform& world, uint8_t opacity) override;

private:
    struct Segment {
        Vec2 from, to;
        float width;
        Color4B color;
    };
    std::vector<Segment> m_segments;
    float m_lineWidth = 1;
};

} // namespace engine
