/*
 * Draws one frame as up to nine quads, so that borders keep their thickness while the middle
 * stretches. create loads the texture, wraps it in a frame, then fixes the cap insets and the
 * starting size, both of which read the frame. On each draw the two axes are cut separately into
 * matching source and target slices, and every non-empty cell goes out through the quad helper
 * that Sprite provides.
 */
#include "engine/scene/Scale9Sprite.h"

#include "engine/render/TextureCache.h"
#include "engine/scene/Sprite.h"

#include <algorithm>

namespace engine {

namespace {
/// Splits an image length into three slices at the cap insets, and a target length the same
/// way: the outer slices keep their length (shrunk together when the target is smaller).
struct Slices {
    float source[4];
    float target[4];
};

// Clamping start first and end against it keeps the cuts in ascending order, even for insets
// reaching past the image. With image 30, cap 10 + 10 and target 100, the target cuts are 0, 10,
// 90, 100. With target 10, shrink is 10 / 20 = 0.5 and the cuts become 0, 5, 5, 10, leaving no
// middle.
Slices slice(float imageLength, float capStart, float capLength, float targetLength) {
    const float start = std::clamp(capStart, 0.f, imageLength);
    const float end = std::clamp(capStart + capLength, start, imageLength);
    const float outer = start + (imageLength - end);
    const float shrink = outer > targetLength && outer > 0 ? targetLength / outer : 1;
    const float first = start * shrink, last = (imageLength - end) * shrink;
    return {{0, start, end, imageLength}, {0, first, targetLength - last, targetLength}};
}
} // namespace

Scale9Sprite::Scale9Sprite() { m_anchor = Vec2(0.5f, 0.5f); }

RefPtr<Scale9Sprite> Scale9Sprite::create(const std::string& file, Rect capInsets) {
    RefPtr<Scale9Sprite> sprite = makeRef<Scale9Sprite>();
    sprite->m_file = file;
    if (RefPtr<Texture> texture = TextureCache::instance().addImage(file))
        sprite->m_frame = SpriteFrame::fromTexture(texture, file);
    // Must follow the frame: empty insets are turned into thirds of its size here.
    sprite->setCapInsets(capInsets);
    sprite->setContentSize(sprite->getOriginalSize());
    return sprite;
}

Size Scale9Sprite::getOriginalSize() const { return m_frame ? m_frame->rect().size : Size(); }

void Scale9Sprite::setCapInsets(Rect capInsets) {
    const Size s = getOriginalSize();
    m_capInsets =
        capInsets.size == Size() ? Rect(s.width / 3, s.height / 3, s.width / 3, s.height / 3) : capInsets;
}

void Scale9Sprite::draw(DrawList& list, const AffineTransform& world, uint8_t opacity) {
    if (!m_frame) return;
    const Size image = getOriginalSize();
    const Slices columns =
        slice(image.width, m_capInsets.minX(), m_capInsets.size.width, m_contentSize.width);
    // Image rows run from the top, node space from the bottom.
    const Slices rows =
        slice(image.height, m_capInsets.minY(), m_capInsets.size.height, m_contentSize.height);
    const Color4B color{m_color.r, m_color.g, m_color.b, opacity};
    for (int row = 0; row < 3; ++row) {
        // Target cuts count down from the top edge: at height 100 with a first slice of 10, the
        // top row fills y 90 to 100.
        const float top = m_contentSize.height - rows.target[row];
        const float height = rows.target[row + 1] - rows.target[row];
        for (int col = 0; col < 3; ++col) {
            const float width = columns.target[col + 1] - columns.target[col];
            if (width <= 0 || height <= 0) continue;
            const Rect part(columns.source[col], rows.source[row],
                            columns.source[col + 1] - columns.source[col],
                            rows.source[row + 1] - rows.source[row]);
            if (part.size.width <= 0 || part.size.height <= 0) continue;
            Sprite::addFrameQuad(list, *m_frame, m_frame->texture().get(), part,
                                 Rect(columns.target[col], top - height, width, height), world, color);
        }
    }
}

} // namespace engine
