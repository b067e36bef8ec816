#pragma once

#include "engine/platform/TextRasterizer.h"
#include "engine/render/Texture.h"
#include "engine/scene/Node.h"

#include <cstdint>
#include <string>

namespace engine {

/// A line or block of text in a real font, tinted with the node's colour. It is measured when
/// text or style change and rendered into a texture once per text and style, on the next draw.
class Label : public Node {
public:
    Label();

    /// A one-line label (lines break only at '\n'); font "" is the default font.
    static RefPtr<Label> create(const std::string& text, const std::string& font, float size);
    /// dimensions: width wraps the lines (0 = no wrapping), height fixes the box (0 = the text's).
    static RefPtr<Label> create(const std::string& text, const std::string& font, float size, Size dimensions,
                                TextHAlign hAlign, TextVAlign vAlign = TextVAlign::Top);

    /// Setters re-measure the label at once (its content size follows the text).
    void setString(const std::string& text);
    const std::string& getString() const { return m_text; }
    void setFontName(const std::string& font);
    const std::string& getFontName() const { return m_style.font; }
    void setFontSize(float size);
    float getFontSize() const { return m_style.size; }
    void setDimensions(Size dimensions);
    Size getDimensions() const { return m_dimensions; }
    void setHorizontalAlignment(TextHAlign align);
    void setVerticalAlignment(TextVAlign align);

    void draw(DrawList& list, const AffineTransform& world, uint8_t opacity) override;
    std::optional<std::string> displayedText() const override { return m_text; }
    float displayedFontSize() const override { return m_style.size; }

    /// Texts rendered by all labels so far (a label draws its cached texture otherwise).
    static uint64_t renderCount();

private:
    /// Re-measures after a change of text or style; the texture is rendered again on next draw.
    void relayout();

    std::string m_text;
    TextStyle m_style;
    Size m_dimensions;
    RefPtr<Texture> m_texture;
    bool m_rendered = false;
    std::string m_renderedText;
    TextStyle m_renderedStyle;
};

} // namespace engine
