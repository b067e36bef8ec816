#include "engine/render/DrawList.h"

namespace engine {

void DrawList::clear(Rect screen) {
    m_commands.clear();
    m_screen = screen;
    m_clipDepth = 0;
    m_hidden = 0;
    m_startsWithCover = false;
}

void DrawList::add(const DrawCommand& c) {
    if (c.kind == DrawCommand::Kind::PushClip) ++m_clipDepth;
    // An extra PopClip leaves the depth at zero; a negative depth would keep later covers from
    // being recognised.
    if (c.kind == DrawCommand::Kind::PopClip && m_clipDepth > 0) --m_clipDepth;
    // Outside every clip, all earlier pushes have been popped, so nothing dropped is unbalanced.
    if (m_skipsHidden && m_clipDepth == 0 && coversScreen(c)) {
        // With three commands queued, a cover adds 3 to the count and becomes the only entry.
        m_hidden += m_commands.size();
        m_commands.clear();
        m_startsWithCover = true;
    }
    m_commands.push_back(c);
}

bool DrawList::coversScreen(const DrawCommand& c) const {
    if (m_screen.size.width <= 0 || m_screen.size.height <= 0 || c.color.a != 255) return false;
    if (c.kind == DrawCommand::Kind::Quad) {
        if (!c.texture) return false;
    } else if (c.kind != DrawCommand::Kind::Fill) {
        return false;
    }
    const AffineTransform& t = c.transform;
    if (t.b != 0 || t.c != 0) return false; // turned or skewed: its corners may leave gaps
    const Rect r = t.applyToRect(c.local);
    const bool covers = r.minX() <= m_screen.minX() && r.minY() <= m_screen.minY() &&
                        r.maxX() >= m_screen.maxX() && r.maxY() >= m_screen.maxY();
    // The texture's pixels last: most quads are small, and their pictures need not be looked at.
    return covers && (c.kind == DrawCommand::Kind::Fill || c.texture->isOpaque());
}

} // namespace engine
