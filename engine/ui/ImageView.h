#pragma once

#include "engine/ui/Widget.h"

namespace engine::ui {

/// A picture as a widget. Its size is the picture's, or, with nine-slice on, the size set.
class ImageView : public Widget {
public:
    static RefPtr<ImageView> create(const std::string& file = "");
    bool init(const std::string& file);

    /// Shows another picture; empty shows none.
    void loadTexture(const std::string& file);
    const std::string& getTextureFile() const { return m_file; }
    void setScale9Enabled(bool enabled);
    bool isScale9Enabled() const { return m_scale9; }

    /// Taken as the nine-slice size; without nine-slice the size stays the picture's.
    void setContentSize(Size size) override;
    /// Tints the picture.
    void setColor(Color3B color) override;
    void draw(DrawList& list, const AffineTransform& world, uint8_t opacity) override;
    std::string displayedImage() const override { return m_file; }

private:
    void rebuildRenderer();

    std::string m_file;
    bool m_scale9 = false;
    Size m_requestedSize;
    /// Drawn by draw(), not a child, so children added by the game can sit behind it (z < 0).
    RefPtr<Node> m_renderer;
};

} // namespace engine::ui
