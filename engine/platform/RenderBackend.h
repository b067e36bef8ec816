#pragma once

#include "engine/platform/Image.h"

#include <cstdint>

namespace engine {

class DrawList;
class Texture;

/// Executes the draw list of one frame on a target (a window or an off-screen surface).
/// Implemented by the platform backend.
class RenderBackend {
public:
    virtual ~RenderBackend() = default;
    /// Draws the list over a cleared target; coordinates are design units, mapped to the frame.
    virtual void render(const DrawList& list) = 0;
    /// The last rendered frame as pixels at the frame size.
    virtual Image readPixels() = 0;
    /// Forgets every uploaded texture (the graphics context was lost or rebuilt).
    virtual void invalidateTextures() = 0;
    /// Drops the uploaded copy of a texture that no longer exists.
    virtual void forgetTexture(uint64_t textureId) {}
    /// Uploads a texture before it is first drawn (a picture decoded ahead of need).
    virtual void upload(const Texture& texture) {}
};

} // namespace engine
