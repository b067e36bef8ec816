#pragma once

#include "engine/render/Texture.h"
#include "engine/scene/Node.h"

#include <string>

namespace engine {

/// Text drawn from a character atlas: an image of equal cells, row by row, the first cell showing
/// startChar and each next cell the next character. Size = characters × cell; anchor (0, 0).
/// A character without a cell keeps its place but draws nothing.
class LabelAtlas : public Node {
public:
    static RefPtr<LabelAtlas> create(const std::string& text, const std::string& charMapFile, int itemWidth,
                                     int itemHeight, char startChar);

    /// New text; the content size follows at once.
    void setString(const std::string& text);
    const std::string& getString() const { return m_text; }

    void draw(DrawList& list, const AffineTransform& world, uint8_t opacity) override;
    std::string displayedImage() const override { return m_charMapFile; }
    std::optional<std::string> displayedText() const override { return m_text; }

private:
    std::string m_text;
    std::string m_charMapFile;
    RefPtr<Texture> m_atlas;
    int m_itemWidth = 0, m_itemHeight = 0;
    char m_startChar = '0';
};

} // namespace engine
