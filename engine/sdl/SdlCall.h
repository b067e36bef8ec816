#pragma once

#include "engine/render/DrawList.h"

#include <SDL.h>

#include <array>

namespace engine {

/// One SDL call of a render(), recorded so that a measuring tool can replay the very same calls
/// without the engine (SdlRenderBackend::setCallLog).
struct SdlCall {
    enum class Kind {
        Clear,    ///< black
        Clip,     ///< clip rectangle `rect`
        NoClip,   ///< no clip rectangle
        Copy,     ///< SDL_RenderCopyF of `source` to `destination`
        CopyEx,   ///< SDL_RenderCopyExF, mirrored by `flip`, then turned by `angle`
        Geometry, ///< SDL_RenderGeometry of the quad `vertices` (two triangles)
        Fill,     ///< SDL_RenderFillRectF of `destination`
    };
    Kind kind = Kind::Clear;
    SDL_Texture* texture = nullptr;
    SDL_Rect rect{}; ///< Copy, CopyEx: the source; Clip: the clip
    SDL_FRect destination{};
    SDL_RendererFlip flip = SDL_FLIP_NONE;
    double angle = 0; ///< CopyEx: clockwise degrees about the destination's centre
    Color4B color;    ///< texture modulation or fill colour
    /// Copy, CopyEx, Geometry, Fill: how the texture (or the fill) blends for this call only.
    SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
    std::array<SDL_Vertex, 4> vertices{};
};

} // namespace engine
