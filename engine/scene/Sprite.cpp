/*
 * Shows a frame, or the part of it inside a given rectangle. Each way of giving the sprite a
 * picture ends in setDisplayFrame, which changes frame, texture, name and content size together.
 * Drawing places the trimmed pixels in node space, clips them to the visible rectangle, converts
 * the result to frame pixels and lets addFrameQuad translate that into sheet coordinates.
 */
#include "engine/scene/Sprite.h"

#include "engine/base/Log.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"

#include <algorithm>

namespace engine {

Sprite::Sprite() { m_anchor = Vec2(0.5f, 0.5f); }

RefPtr<Sprite> Sprite::create() { return makeRef<Sprite>(); }

RefPtr<Sprite> Sprite::create(const std::string& file) {
    RefPtr<Sprite> sprite = makeRef<Sprite>();
    sprite->initWithFile(file);
    return sprite;
}

RefPtr<Sprite> Sprite::createWithSpriteFrameName(const std::string& frameName) {
    RefPtr<SpriteFrame> frame = SpriteFrameCache::instance().spriteFrameByName(frameName);
    if (!frame) reportMissingResource(frameName);
    RefPtr<Sprite> sprite = createWithSpriteFrame(frame);
    // Set last, because setDisplayFrame has just stored the frame's own name, or an empty one when
    // the lookup failed.
    sprite->m_imageName = frameName;
    return sprite;
}

RefPtr<Sprite> Sprite::createWithSpriteFrame(RefPtr<SpriteFrame> frame) {
    RefPtr<Sprite> sprite = makeRef<Sprite>();
    sprite->initWithSpriteFrame(std::move(frame));
    return sprite;
}

bool Sprite::initWithFile(const std::string& file) {
    setTexture(file);
    return true;
}

bool Sprite::initWithSpriteFrame(RefPtr<SpriteFrame> frame) {
    setDisplayFrame(std::move(frame));
    return true;
}

void Sprite::setDisplayFrame(RefPtr<SpriteFrame> frame) {
    // An animation steps through the frames of one sheet: the picture held is already theirs.
    const bool samePicture = m_frame && frame && m_texture && frame->sharesCachedPicture(*m_frame);
    // The comparison above has to come first, since this replaces the old frame and empties the
    // parameter.
    m_frame = std::move(frame);
    if (!samePicture) m_texture = m_frame ? m_frame->texture() : nullptr;
    m_imageName = m_frame ? m_frame->name() : std::string();
    setContentSize(m_frame ? m_frame->originalSize() : Size());
}

void Sprite::setTexture(const std::string& file) {
    RefPtr<Texture> texture = TextureCache::instance().addImage(file);
    setDisplayFrame(texture ? SpriteFrame::fromTexture(texture, file) : nullptr);
    m_imageName = file;
}

// Needs a frame; drawVisiblePart checks for one first. The offset runs from the centre of the
// untrimmed image to the centre of the trimmed one: original 100 x 80, trimmed 60 x 40 and offset
// (5, -10) give x = 50 + 5 - 30 = 25 and y = 40 - 10 - 20 = 10.
Rect Sprite::frameLocalRect() const {
    const Size original = m_frame->originalSize();
    const Size trimmed = m_frame->rect().size;
    return {original.width / 2 + m_frame->offset().x - trimmed.width / 2,
            original.height / 2 + m_frame->offset().y - trimmed.height / 2, trimmed.width, trimmed.height};
}

void Sprite::draw(DrawList& list, const AffineTransform& world, uint8_t opacity) {
    drawVisiblePart(list, world, opacity, Rect(0, 0, m_contentSize.width, m_contentSize.height));
}

void Sprite::drawVisiblePart(DrawList& list, const AffineTransform& world, uint8_t opacity,
                             const Rect& visible) const {
    if (!m_frame || !m_texture) return;
    const Rect quad = frameLocalRect();
    // For a quad spanning y 10 to 50 and a visible range of 0 to 30, the overlap is 10 to 30; its
    // first frame row is then 50 - 30 = 20.
    const float x0 = std::max(quad.minX(), visible.minX()), x1 = std::min(quad.maxX(), visible.maxX());
    const float y0 = std::max(quad.minY(), visible.minY()), y1 = std::min(quad.maxY(), visible.maxY());
    if (x1 <= x0 || y1 <= y0) return;
    // Frame pixels run from the top-left, node space from the bottom-left.
    const Rect part(x0 - quad.minX(), quad.maxY() - y1, x1 - x0, y1 - y0);
    addFrameQuad(list, *m_frame, m_texture.get(), part, Rect(x0, y0, x1 - x0, y1 - y0), world,
                 Color4B{m_color.r, m_color.g, m_color.b, opacity});
}

void Sprite::addFrameQuad(DrawList& list, const SpriteFrame& frame, const Texture* texture, const Rect& part,
                          const Rect& local, const AffineTransform& world, Color4B color) {
    // The rectangle's size is that of the unturned frame, so a rotated one covers size.height
    // columns of the sheet. A 60 x 40 frame at (100, 200) with part (10, 5, 20, 8) reads from x =
    // 100 + 40 - 13 = 127, y = 210, 8 wide and 20 high.
    const Rect& r = frame.rect();
    DrawCommand c;
    c.kind = DrawCommand::Kind::Quad;
    c.texture = texture;
    // A rotated frame is stored turned 90° clockwise: frame row v becomes sheet column h - v.
    c.source = frame.isRotated()
                   ? Rect(r.minX() + r.size.height - part.maxY(), r.minY() + part.minX(), part.size.height,
                          part.size.width)
                   : Rect(r.minX() + part.minX(), r.minY() + part.minY(), part.size.width, part.size.height);
    c.sourceRotated = frame.isRotated();
    c.local = local;
    c.transform = world;
    c.color = color;
    list.add(c);
}

} // namespace engine
