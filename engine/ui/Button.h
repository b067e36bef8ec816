#pragma once

#include "engine/scene/PressSpring.h"
#include "engine/ui/Widget.h"

namespace engine {
class Sprite;
}

namespace engine::ui {

class Text;

/// A button with a normal, a pressed and a disabled picture and an optional title. Touch is on
/// from the start; the release (TouchEventType::Ended) fires when a touch that began on the
/// button ends on it, after the tap sound (AudioEngine::setTapSound). While held it sinks a
/// little and springs back when let go. Its size is the normal picture's.
class Button : public Widget {
public:
    static RefPtr<Button> create(const std::string& normal = "", const std::string& pressed = "",
                                 const std::string& disabled = "");
    bool init(const std::string& normal, const std::string& pressed, const std::string& disabled);

    /// Replaces the pictures; an empty pressed or disabled picture falls back to the normal one,
    /// an empty normal picture shows nothing.
    void loadTextures(const std::string& normal, const std::string& pressed = "",
                      const std::string& disabled = "");

    void setTitleText(const std::string& text);
    std::string getTitleText() const;
    void setTitleFontSize(float size);
    float getTitleFontSize() const;
    void setTitleFontName(const std::string& font);
    void setTitleColor(Color3B color);
    Color3B getTitleColor() const;
    /// Tints the pictures (a dimmed button), not the title.
    void setColor(Color3B color) override;
    /// The press feedback's scale now (1 at rest).
    float pressScale() const { return m_press.scale(); }

    void touchEnded(Vec2 world) override;
    void visit(DrawList& list, const AffineTransform& parentWorld, uint8_t parentOpacity) override;

    void draw(DrawList& list, const AffineTransform& world, uint8_t opacity) override;
    /// The file of the picture shown now.
    std::string displayedImage() const override;
    std::optional<std::string> displayedText() const override;
    float displayedFontSize() const override;

protected:
    void onPressStateChanged() override;

private:
    enum class Look { Normal, Pressed, Disabled };
    Look currentLook() const;
    /// The picture of a look, decoded when it is first shown: most buttons are never pressed,
    /// and few are ever disabled.
    Sprite& picture(Look look);
    /// The title, made on first use so that buttons without one carry no text node.
    Text& title();

    std::string m_files[3];
    RefPtr<Sprite> m_pictures[3];
    PressSpring m_press;
    RefPtr<Text> m_title;
};

} // namespace engine::ui
