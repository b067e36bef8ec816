/*
 * Measures text as soon as it or its style changes, but rasterizes it only when it is drawn.
 * Setters store their value and call relayout, which sets the content size. draw compares text and
 * style with those of the last render and renders again only on a difference, so several changes
 * between two draws cost one render at most.
 */
#include "engine/scene/Label.h"

#include "engine/platform/Platform.h"
#include "engine/render/DrawList.h"

namespace engine {

namespace {
// Shared by all labels. It counts attempts, so a render that gave no image is included.
uint64_t g_renderCount = 0;
}

Label::Label() { m_anchor = Vec2(0.5f, 0.5f); }

RefPtr<Label> Label::create(const std::string& text, const std::string& font, float size) {
    return create(text, font, size, Size(), TextHAlign::Center, TextVAlign::Center);
}

RefPtr<Label> Label::create(const std::string& text, const std::string& font, float size, Size dimensions,
                            TextHAlign hAlign, TextVAlign vAlign) {
    RefPtr<Label> label = makeRef<Label>();
    label->m_text = text;
    label->m_style.font = font;
    label->m_style.size = size;
    label->m_style.hAlign = hAlign;
    label->m_style.vAlign = vAlign;
    label->m_dimensions = dimensions;
    label->relayout();
    return label;
}

void Label::setString(const std::string& text) {
    if (text == m_text) return;
    m_text = text;
    relayout();
}

void Label::setFontName(const std::string& font) {
    m_style.font = font;
    relayout();
}

void Label::setFontSize(float size) {
    m_style.size = size;
    relayout();
}

void Label::setDimensions(Size dimensions) {
    m_dimensions = dimensions;
    relayout();
}

void Label::setHorizontalAlignment(TextHAlign align) {
    m_style.hAlign = align;
    relayout();
}

void Label::setVerticalAlignment(TextVAlign align) {
    m_style.vAlign = align;
    relayout();
}

void Label::relayout() {
    TextRasterizer* rasterizer = Platform::instance().textRasterizer();
    m_style.wrapWidth = m_dimensions.width;
    // The area is cleared so that the box of an earlier layout does not reach the measuring.
    m_style.area = Size();
    Size measured = rasterizer ? rasterizer->measure(m_text, m_style) : Size();
    // A label with dimensions is as wide as they say, so its alignment works inside that box.
    if (m_dimensions.width > 0 || m_dimensions.height > 0) {
        // A side of 0 takes the measured value: dimensions (200, 0) and text measured at 180 x 40
        // give an area of 200 x 40.
        m_style.area = Size(m_dimensions.width > 0 ? m_dimensions.width : measured.width,
                            m_dimensions.height > 0 ? m_dimensions.height : measured.height);
        measured = m_style.area;
    }
    setContentSize(measured);
}

void Label::draw(DrawList& list, const AffineTransform& world, uint8_t opacity) {
    if (m_text.empty() || m_contentSize.width <= 0 || m_contentSize.height <= 0) return;
    if (!m_rendered || m_renderedText != m_text || !(m_renderedStyle == m_style)) {
        TextRasterizer* rasterizer = Platform::instance().textRasterizer();
        std::optional<Image> image = rasterizer ? rasterizer->render(m_text, m_style) : std::nullopt;
        ++g_renderCount;
        // Set even when no image came back, so a failed render is not tried again on every draw
        // but only after the text or style changes.
        m_rendered = true;
        m_renderedText = m_text;
        m_renderedStyle = m_style;
        m_texture = image ? makeRef<Texture>(std::move(*image), "text: " + m_text) : nullptr;
    }
    if (!m_texture) return;
    DrawCommand c;
    c.kind = DrawCommand::Kind::Quad;
    c.texture = m_texture.get();
    // The source is in texture pixels and the local rectangle in node units, so the texture is
    // fitted to the content size whatever its resolution.
    c.source = Rect(0, 0, float(m_texture->pixelsWide()), float(m_texture->pixelsHigh()));
    c.local = Rect(0, 0, m_contentSize.width, m_contentSize.height);
    c.transform = world;
    c.color = Color4B{m_color.r, m_color.g, m_color.b, opacity};
    list.add(c);
}

uint64_t Label::renderCount() { return g_renderCount; }

} // namespace engine
