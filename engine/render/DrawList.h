#pragma once

#include "engine/base/Geometry.h"
#include "engine/render/Texture.h"

#include <vector>

namespace engine {

/// Colour with alpha, 0 to 255 each.
struct Color4B {
    uint8_t r = 255, g = 255, b = 255, a = 255;
    bool operator==(const Color4B&) const = default;
};

/// One drawing step of a frame, in design coordinates (origin lower left, y up).
struct DrawCommand {
    enum class Kind {
        Quad,     ///< a textured rectangle
        Fill,     ///< a solid rectangle
        Line,     ///< a straight line
        PushClip, ///< restricts later commands to clip (intersected with the current one)
        PopClip,  ///< undoes the last PushClip
    };
    Kind kind = Kind::Quad;
    /// Quad: the texture (alive for at least this frame: the drawn node holds it).
    const Texture* texture = nullptr;
    /// Quad: source rectangle in texture pixels, origin top-left; sourceRotated: the pixels are
    /// stored turned 90° clockwise (source has the stored width and height).
    Rect source;
    bool sourceRotated = false;
    /// Quad, Fill: the rectangle in node space, and node space → world.
    Rect local;
    AffineTransform transform;
    /// Tint and opacity (Quad, Fill, Line).
    Color4B color;
    /// Line: end points in world space and width in design units.
    Vec2 from, to;
    float lineWidth = 1;
    /// PushClip: world rectangle.
    Rect clip;
};

/// What the scene emits for one frame; the render backend executes it in order. A quad or fill
/// that is opaque (full opacity, an opaque texture), upright and covers the whole screen outside
/// any clip hides everything drawn before it: those commands are dropped as it arrives, so a
/// page under a full-screen backdrop costs no drawing. Such a cover, once first, also hides
/// whatever the target held before the list (startsWithCover).
class DrawList {
public:
    /// Empties the list for a frame whose screen is the design area screen (empty: nothing counts
    /// as covering it).
    void clear(Rect screen = {});
    void add(const DrawCommand& c);
    const std::vector<DrawCommand>& commands() const { return m_commands; }
    size_t size() const { return m_commands.size(); }
    /// Commands dropped this frame because a later one hid them.
    size_t hiddenCount() const { return m_hidden; }
    /// True when the first command is such a cover: the backend need not clear nor blend under it.
    bool startsWithCover() const { return m_startsWithCover; }
    /// Off: every command stays (to measure what dropping the hidden ones saves).
    void setSkipsHidden(bool skips) { m_skipsHidden = skips; }

private:
    bool coversScreen(const DrawCommand& c) const;

    std::vector<DrawCommand> m_commands;
    Rect m_screen;
    int m_clipDepth = 0;
    size_t m_hidden = 0;
    bool m_skipsHidden = true;
    bool m_startsWithCover = false;
};

} // namespace engine
