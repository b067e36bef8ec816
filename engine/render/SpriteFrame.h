#pragma once

#include "engine/base/Geometry.h"
#include "engine/render/Texture.h"

#include <string>

namespace engine {

/// A named rectangle of a texture (a whole image, or a frame of a sprite sheet).
class SpriteFrame : public Ref {
public:
    /// rect: in texture pixels, origin at the top-left; rotated: stored turned 90° clockwise in
    /// the sheet (rect then has the unrotated width and height); offset: of the trimmed frame's
    /// centre from the original's centre, y up; originalSize: before trimming.
    SpriteFrame(RefPtr<Texture> texture, Rect rect, bool rotated, Vec2 offset, Size originalSize,
                std::string name);

    /// The texture it holds, or for a frame of a cached picture the texture cache's (decoded
    /// again if the cache let it go); empty when there is none.
    RefPtr<Texture> texture() const;
    /// Both frames are of the same cached picture (neither holds a texture of its own).
    bool sharesCachedPicture(const SpriteFrame& other) const {
        return !m_texture && !other.m_texture && !m_textureName.empty() &&
               m_textureName == other.m_textureName;
    }
    const Rect& rect() const { return m_rect; }
    bool isRotated() const { return m_rotated; }
    Vec2 offset() const { return m_offset; }
    Size originalSize() const { return m_originalSize; }
    const std::string& name() const { return m_name; }

    /// A frame covering a whole texture.
    static RefPtr<SpriteFrame> fromTexture(const RefPtr<Texture>& texture, std::string name);
    /// A frame of the picture the texture cache keeps under textureName, holding only the name:
    /// the picture stays while a node shows the frame and is otherwise the cache's to let go
    /// within its limit, where a frame kept for later would hold it for ever.
    static RefPtr<SpriteFrame> ofCachedPicture(std::string textureName, Rect rect, bool rotated, Vec2 offset,
                                               Size originalSize, std::string name);

private:
    RefPtr<Texture> m_texture;
    std::string m_textureName; // of a cached picture, when m_texture is empty
    Rect m_rect;
    bool m_rotated;
    Vec2 m_offset;
    Size m_originalSize;
    std::string m_name;
};

} // namespace engine
