/*
 * Wraps a Label in a widget and keeps the widget's size in step with it: the setters for string,
 * font, size and area end in fitTo(), which copies the label's size and centres it. The label is
 * not in the child list, so draw() has to visit it with the widget's own transform and opacity.
 */
#include "engine/ui/Text.h"

#include "engine/scene/Label.h"

namespace engine::ui {

RefPtr<Text> Text::create(const std::string& text, const std::string& font, float size) {
    return engine::create<Text>(text, font, size);
}

bool Text::init(const std::string& text, const std::string& font, float size) {
    if (!Widget::init()) return false;
    m_label = Label::create(text, font, size);
    fitTo(*m_label);
    return true;
}

void Text::setString(const std::string& text) {
    m_label->setString(text);
    fitTo(*m_label);
}

const std::string& Text::getString() const { return m_label->getString(); }

void Text::setFontSize(float size) {
    m_label->setFontSize(size);
    fitTo(*m_label);
}

float Text::getFontSize() const { return m_label->getFontSize(); }

void Text::setFontName(const std::string& font) {
    m_label->setFontName(font);
    fitTo(*m_label);
}

const std::string& Text::getFontName() const { return m_label->getFontName(); }

void Text::setColor(Color3B color) {
    Widget::setColor(color);
    // The colour may be set before init() has made the label; then only the base class receives
    // it.
    if (m_label) m_label->setColor(color);
}

void Text::setTextAreaSize(Size area) {
    m_label->setDimensions(area);
    fitTo(*m_label);
}

Size Text::getTextAreaSize() const { return m_label->getDimensions(); }

void Text::setTextHorizontalAlignment(TextHAlign align) { m_label->setHorizontalAlignment(align); }

void Text::draw(DrawList& list, const AffineTransform& world, uint8_t opacity) {
    m_label->visit(list, world, opacity);
}

} // namespace engine::ui
