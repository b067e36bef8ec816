#pragma once

#include "engine/render/SpriteFrame.h"
#include "engine/scene/Node.h"

#include <string>

namespace engine {

/// An image stretched to any size in nine slices: the corners keep their size, the edges stretch
/// along their side and the centre both ways. Its content size is the preferred size.
class Scale9Sprite : public Node {
public:
    Scale9Sprite();

    /// capInsets: the centre slice in image pixels (origin top-left); empty = the middle third.
    /// A missing file gives an empty node (and one diagnostic line).
    static RefPtr<Scale9Sprite> create(const std::string& file, Rect capInsets = {});

    void setPreferredSize(Size size) { setContentSize(size); }
    Size getPreferredSize() const { return m_contentSize; }
    /// Changes the centre slice (image pixels, origin top-left; empty = the middle third).
    void setCapInsets(Rect capInsets);
    Rect getCapInsets() const { return m_capInsets; }
    /// The image's own size.
    Size getOriginalSize() const;

    void draw(DrawList& list, const AffineTransform& world, uint8_t opacity) override;
    std::string displayedImage() const override { return m_file; }

private:
    RefPtr<SpriteFrame> m_frame;
    std::string m_file;
    Rect m_capInsets;
};

} // namespace engine
