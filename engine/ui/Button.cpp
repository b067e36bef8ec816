/*
 * Shows one of three pictures according to the widget's bright and highlighted state, with an
 * optional title and a spring that scales both while pressed. Pictures and title are made on first
 * use. The title is a child node; the pictures are not, so draw() visits the current one and
 * setColor() hands them the tint. Press changes reach the spring through onPressStateChanged(),
 * and visit() applies its scale.
 */
#include "engine/ui/Button.h"

#include "engine/scene/AudioEngine.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Text.h"

namespace engine::ui {

RefPtr<Button> Button::create(const std::string& normal, const std::string& pressed,
                              const std::string& disabled) {
    return engine::create<Button>(normal, pressed, disabled);
}

bool Button::init(const std::string& normal, const std::string& pressed, const std::string& disabled) {
    if (!Widget::init()) return false;
    setTouchEnabled(true);
    loadTextures(normal, pressed, disabled);
    return true;
}

void Button::loadTextures(const std::string& normal, const std::string& pressed,
                          const std::string& disabled) {
    m_files[0] = normal;
    m_files[1] = pressed.empty() ? normal : pressed;
    m_files[2] = disabled.empty() ? normal : disabled;
    // picture() remakes these from the new files when needed; only the normal one is needed at
    // once, for the size.
    for (auto& picture : m_pictures)
        picture = nullptr;
    fitTo(picture(Look::Normal));
    if (m_title) centre(*m_title);
    onPressStateChanged();
}

Sprite& Button::picture(Look look) {
    auto& picture = m_pictures[int(look)];
    if (!picture) {
        const std::string& file = m_files[int(look)];
        picture = file.empty() ? Sprite::create() : Sprite::create(file);
        centre(*picture);
        // setColor() reaches only pictures that exist, so one made later takes the current tint
        // here.
        picture->setColor(getColor());
    }
    return *picture;
}

Text& Button::title() {
    if (!m_title) {
        m_title = Text::create();
        centre(*m_title);
        addChild(m_title.get(), 1);
    }
    return *m_title;
}

void Button::setColor(Color3B color) {
    Widget::setColor(color);
    for (auto& picture : m_pictures)
        if (picture) picture->setColor(color);
}

void Button::setTitleText(const std::string& text) { title().setString(text); }

std::string Button::getTitleText() const { return m_title ? m_title->getString() : std::string(); }

void Button::setTitleFontSize(float size) { title().setFontSize(size); }

// Without a title this answers 24, where displayedFontSize() answers 0.
float Button::getTitleFontSize() const { return m_title ? m_title->getFontSize() : 24; }

void Button::setTitleFontName(const std::string& font) { title().setFontName(font); }

void Button::setTitleColor(Color3B color) { title().setColor(color); }

Color3B Button::getTitleColor() const { return m_title ? m_title->getColor() : kWhite; }

Button::Look Button::currentLook() const {
    // Not bright wins over highlighted: a dimmed button looks disabled even while held.
    if (!isBright()) return Look::Disabled;
    return isHighlighted() ? Look::Pressed : Look::Normal;
}

void Button::onPressStateChanged() {
    if (currentLook() == Look::Pressed)
        m_press.press(*this);
    else
        m_press.release(*this);
}

void Button::touchEnded(Vec2 world) {
    // A release outside the button makes no sound. Inside, the sound starts before the base class
    // handles the end of the touch.
    if (hitTest(world)) AudioEngine::instance().playTapSound();
    Widget::touchEnded(world);
}

void Button::visit(DrawList& list, const AffineTransform& parentWorld, uint8_t parentOpacity) {
    // The scale goes in ahead of the base visit, so the title shrinks along with the picture.
    Widget::visit(list, parentWorld.concat(m_press.aroundCentreOf(*this)), parentOpacity);
}

void Button::draw(DrawList& list, const AffineTransform& world, uint8_t opacity) {
    picture(currentLook()).visit(list, world, opacity);
}

std::string Button::displayedImage() const { return m_files[int(currentLook())]; }

std::optional<std::string> Button::displayedText() const {
    if (!m_title) return std::nullopt;
    return m_title->getString();
}

float Button::displayedFontSize() const { return m_title ? m_title->getFontSize() : 0; }

} // namespace engine::ui
