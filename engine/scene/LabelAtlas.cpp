/*
 * Draws a string as one quad per character, cut from an atlas of equal cells. create must set the
 * cell size before it calls setString, which computes the content size from it. draw finds each
 * cell by the character's distance from the start character.
 */
#include "engine/scene/LabelAtlas.h"

#include "engine/render/DrawList.h"
#include "engine/render/TextureCache.h"

#include <algorithm>

namespace engine {

RefPtr<LabelAtlas> LabelAtlas::create(const std::string& text, const std::string& charMapFile, int itemWidth,
                                      int itemHeight, char startChar) {
    RefPtr<LabelAtlas> label = makeRef<LabelAtlas>();
    label->m_charMapFile = charMapFile;
    label->m_atlas = TextureCache::instance().addImage(charMapFile);
    // A negative size becomes 0, which draw checks for before it divides by the cell size.
    label->m_itemWidth = std::max(itemWidth, 0);
    label->m_itemHeight = std::max(itemHeight, 0);
    label->m_startChar = startChar;
    label->setString(text);
    return label;
}

void LabelAtlas::setString(const std::string& text) {
    m_text = text;
    setContentSize(Size(float(m_itemWidth) * float(text.size()), float(m_itemHeight)));
}

void LabelAtlas::draw(DrawList& list, const AffineTransform& world, uint8_t opacity) {
    if (!m_atlas || m_itemWidth == 0 || m_itemHeight == 0) return;
    const int columns = m_atlas->pixelsWide() / m_itemWidth;
    const int cells = columns * (m_atlas->pixelsHigh() / m_itemHeight);
    DrawCommand c;
    c.kind = DrawCommand::Kind::Quad;
    c.texture = m_atlas.get();
    c.transform = world;
    c.color = Color4B{m_color.r, m_color.g, m_color.b, opacity};
    for (size_t i = 0; i < m_text.size(); ++i) {
        // Both bytes are read as unsigned, so values above 127 do not turn negative where char is
        // signed.
        const int cell =
            int(static_cast<unsigned char>(m_text[i])) - int(static_cast<unsigned char>(m_startChar));
        // An atlas narrower than one cell has 0 cells, so this also skips the divisions by columns
        // below.
        if (cell < 0 || cell >= cells) continue;
        // With start '0' and 8 columns, '9' is cell 9: column 1, row 1.
        c.source = Rect(float(cell % columns * m_itemWidth), float(cell / columns * m_itemHeight),
                        float(m_itemWidth), float(m_itemHeight));
        c.local = Rect(float(i) * float(m_itemWidth), 0, float(m_itemWidth), float(m_itemHeight));
        list.add(c);
    }
}

} // namespace engine
