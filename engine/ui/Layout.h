#pragma once

#include "engine/render/DrawList.h"
#include "engine/ui/Widget.h"

#include <optional>

namespace engine::ui {

/// A panel: a widget with an optional background (picture, nine-slice picture or solid colour)
/// that can clip its children to its rectangle. Anchor (0, 0).
class Layout : public Widget {
public:
    static RefPtr<Layout> create();
    bool init() override;

    /// The picture centred behind the children; empty for none.
    void setBackGroundImage(const std::string& file);
    /// Stretches the background picture over the whole panel as a nine-slice picture.
    void setBackGroundImageScale9Enabled(bool enabled);
    /// A solid rectangle under the background picture.
    void setBackGroundColor(Color4B color) { m_backgroundColor = color; }
    void setBackGroundColor(Color3B color) { m_backgroundColor = Color4B{color.r, color.g, color.b, 255}; }
    /// Children (and touches on them) are cut to the panel's rectangle.
    void setClippingEnabled(bool enabled) { m_clipping = enabled; }
    bool isClippingEnabled() const { return m_clipping; }

    void setContentSize(Size size) override;
    void draw(DrawList& list, const AffineTransform& world, uint8_t opacity) override;
    void visit(DrawList& list, const AffineTransform& parentWorld, uint8_t parentOpacity) override;
    std::string displayedImage() const override { return m_backgroundFile; }

private:
    void rebuildBackground();

    std::string m_backgroundFile;
    bool m_backgroundScale9 = false;
    std::optional<Color4B> m_backgroundColor;
    bool m_clipping = false;
    /// Drawn by draw(), not a child: lookups, removals and child counts never see it.
    RefPtr<Node> m_background;
};

} // namespace engine::ui
