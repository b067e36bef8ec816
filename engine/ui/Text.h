#pragma once

#include "engine/platform/TextRasterizer.h"
#include "engine/ui/Widget.h"

namespace engine {
class Label;
}

namespace engine::ui {

/// A text label as a widget. Its size is the laid-out text, or the text area when one is set.
class Text : public Widget {
public:
    static RefPtr<Text> create(const std::string& text = "", const std::string& font = "", float size = 24);
    bool init(const std::string& text, const std::string& font, float size);

    void setText(const std::string& text) { setString(text); }
    void setString(const std::string& text);
    const std::string& getString() const;
    void setFontSize(float size);
    float getFontSize() const;
    /// "Arial", "Marker Felt", "STKaiti" or empty for the default font.
    void setFontName(const std::string& font);
    const std::string& getFontName() const;
    /// The text's colour.
    void setColor(Color3B color) override;
    /// A box the text is wrapped in (width) and set in (height); zero for the text's own size.
    void setTextAreaSize(Size area);
    Size getTextAreaSize() const;
    void setTextHorizontalAlignment(TextHAlign align);

    void draw(DrawList& list, const AffineTransform& world, uint8_t opacity) override;
    std::optional<std::string> displayedText() const override { return getString(); }
    float displayedFontSize() const override { return getFontSize(); }

private:
    /// Drawn by draw(), not a child.
    RefPtr<Label> m_label;
};

} // namespace engine::ui
