#pragma once

#include "engine/render/DrawList.h"
#include "engine/render/SpriteFrame.h"
#include "engine/scene/Node.h"

#include <string>

namespace engine {

/// Shows an image file or a sprite-sheet frame. Its content size is the image size (the frame's
/// size before trimming); without an image it is empty (size 0) and draws nothing.
class Sprite : public Node {
public:
    Sprite();

    /// An empty sprite.
    static RefPtr<Sprite> create();
    /// A sprite of an image file; empty (and one diagnostic line) when the file is missing.
    static RefPtr<Sprite> create(const std::string& file);
    /// A sprite of a cached sheet frame; empty (and one diagnostic line) when there is none.
    static RefPtr<Sprite> createWithSpriteFrameName(const std::string& frameName);
    /// A sprite of a frame (empty when there is none).
    static RefPtr<Sprite> createWithSpriteFrame(RefPtr<SpriteFrame> frame);

    bool initWithFile(const std::string& file);
    bool initWithSpriteFrame(RefPtr<SpriteFrame> frame);

    /// Shows another frame; the content size becomes the frame's original size.
    void setDisplayFrame(RefPtr<SpriteFrame> frame);
    const RefPtr<SpriteFrame>& displayFrame() const { return m_frame; }
    /// Shows another image file (empty when it is missing).
    void setTexture(const std::string& file);
    /// The file or frame name last asked for (also when it was missing).
    const std::string& getTextureName() const { return m_imageName; }

    void draw(DrawList& list, const AffineTransform& world, uint8_t opacity) override;
    std::string displayedImage() const override { return m_imageName; }

    /// Draws the part of the sprite that lies inside visible (node space).
    void drawVisiblePart(DrawList& list, const AffineTransform& world, uint8_t opacity,
                         const Rect& visible) const;

    /// Emits a quad showing part of a frame of texture (in the pixels of the frame's rectangle as
    /// if it were not rotated, origin at its top-left) stretched over local (node space).
    static void addFrameQuad(DrawList& list, const SpriteFrame& frame, const Texture* texture,
                             const Rect& part, const Rect& local, const AffineTransform& world,
                             Color4B color);

private:
    /// Where the frame's pixels sit in node space (a trimmed frame is smaller than the content).
    Rect frameLocalRect() const;

    RefPtr<SpriteFrame> m_frame;
    RefPtr<Texture> m_texture; // the frame's, held while the sprite shows it
    std::string m_imageName;
};

} // namespace engine
