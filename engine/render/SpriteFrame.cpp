/*
 * Builds frames that either own their texture or know only the name of a cached picture. texture()
 * hides the difference: a held texture wins, otherwise the name is looked up in the texture cache
 * on each call, so the result can be a newly decoded texture.
 */
#include "engine/render/SpriteFrame.h"

#include "engine/render/TextureCache.h"

namespace engine {

SpriteFrame::SpriteFrame(RefPtr<Texture> texture, Rect rect, bool rotated, Vec2 offset, Size originalSize,
                         std::string name)
    : m_texture(std::move(texture)), m_rect(rect), m_rotated(rotated), m_offset(offset),
      m_originalSize(originalSize), m_name(std::move(name)) {}

RefPtr<Texture> SpriteFrame::texture() const {
    if (m_texture || m_textureName.empty()) return m_texture;
    return TextureCache::instance().addImage(m_textureName);
}

RefPtr<SpriteFrame> SpriteFrame::ofCachedPicture(std::string textureName, Rect rect, bool rotated,
                                                 Vec2 offset, Size originalSize, std::string name) {
    RefPtr<SpriteFrame> frame =
        makeRef<SpriteFrame>(nullptr, rect, rotated, offset, originalSize, std::move(name));
    // Set after construction because the constructor takes no picture name; with the null texture
    // above, it makes texture() go to the cache.
    frame->m_textureName = std::move(textureName);
    return frame;
}

RefPtr<SpriteFrame> SpriteFrame::fromTexture(const RefPtr<Texture>& texture, std::string name) {
    Size size = texture ? texture->contentSize() : Size();
    return makeRef<SpriteFrame>(texture, Rect(0, 0, size.width, size.height), false, Vec2(), size,
                                std::move(name));
}

} // namespace engine
