#pragma once

#include "engine/platform/RenderBackend.h"
#include "engine/render/DrawList.h"
#include "engine/sdl/Letterbox.h"
#include "engine/sdl/SdlCall.h"

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

namespace engine {

/// Executes draw lists on an SDL renderer, either a window's or a software renderer on an
/// off-screen surface of the frame size. Design coordinates are letterboxed into the frame,
/// and the frame into the renderer's output. On the software renderer an upright quad drawn at
/// the same scaled size frame after frame draws from a scaled copy of its pixels, made once
/// (SDL would otherwise stretch the picture anew every frame).
class SdlRenderBackend : public RenderBackend {
public:
    /// Draws into a software surface of the frame size; empty (and one line logged) on failure.
    static std::unique_ptr<SdlRenderBackend> createOffscreen(Size frameSize);
    /// Draws into the window: accelerated with vsync, the software renderer when that fails.
    static std::unique_ptr<SdlRenderBackend> createForWindow(SDL_Window* window, Size frameSize);
    ~SdlRenderBackend() override;
    SdlRenderBackend(const SdlRenderBackend&) = delete;
    SdlRenderBackend& operator=(const SdlRenderBackend&) = delete;

    /// The design area the commands are in (defaults to the frame size).
    void setDesignSize(Size design) { m_designSize = design; }

    /// Clears the target and draws the list; a window shows it only on present(). A list that
    /// starts with a cover of the whole output needs no clear, and its cover no blending.
    void render(const DrawList& list) override;
    void present();
    /// The frame as last rendered (call before present() on a window), at the frame size.
    Image readPixels() override;
    /// Off-screen only: copies the frame as last rendered into the caller's RGBA rows (pitch
    /// bytes apart, frame size), the same pixels readPixels returns. False (one line) on failure.
    bool readPixelsInto(uint8_t* rgba, int pitch);
    void invalidateTextures() override;
    void forgetTexture(uint64_t textureId) override;

    /// The renderer's output size in pixels (larger than the window under desktop scaling).
    Size outputSize() const;
    /// Design coordinates (y up) → output pixels (y down), letterboxing included.
    AffineTransform designToOutput() const;
    /// Draw calls issued by the last render(): what was culled costs none.
    size_t lastDrawCalls() const { return m_drawCalls; }
    /// Renderer textures uploaded so far and still held.
    size_t uploadedTextures() const;
    void upload(const Texture& texture) override { textureFor(texture); }
    /// Scaled copies held (software renderer only).
    size_t scaledCopies() const;
    /// Off: every upright quad goes through SDL_RenderCopyExF and is stretched by SDL each frame,
    /// as before the scaled copies (to measure what they save).
    void setFastCopies(bool on);
    /// Records the SDL calls of each render() into log (cleared first); null stops recording.
    void setCallLog(std::vector<SdlCall>* log) { m_callLog = log; }

    /// For measuring tools that drive the same target directly.
    SDL_Renderer* sdlRenderer() const { return m_renderer; }
    /// The renderer's copy of the texture, uploaded on first use; null when it cannot be made.
    SDL_Texture* textureFor(const Texture& texture);

private:
    /// A picture's part at a whole-pixel output size.
    struct ScaledKey {
        uint64_t texture;
        int x, y, w, h, outW, outH;
        bool operator==(const ScaledKey&) const = default;
    };
    struct ScaledKeyHash {
        size_t operator()(const ScaledKey& k) const;
    };
    struct ScaledCopy {
        SDL_Texture* texture = nullptr; // made once the size held for kSteadyFrames
        uint64_t lastFrame = 0;
        int steadyFrames = 0;
    };
    struct ClipBox {
        float x0, y0, x1, y1;
        bool isEmpty() const { return x1 <= x0 || y1 <= y0; }
    };
    SdlRenderBackend(SDL_Renderer* renderer, SDL_Surface* surface, Size frameSize);

    /// The command covers every pixel of the output (the software renderer only).
    bool coversOutput(const DrawCommand& c, const AffineTransform& toOutput) const;
    void drawQuad(const DrawCommand& c, const AffineTransform& toOutput);
    void drawFill(const DrawCommand& c, const AffineTransform& toOutput);
    void drawLine(const DrawCommand& c, const AffineTransform& toOutput);
    void fillQuad(const Vec2 (&corners)[4], Color4B color);
    void pushClip(const Rect& worldClip, const AffineTransform& toOutput);
    void popClip();
    void applyClip();
    bool isCulled(const Vec2 (&corners)[4]) const;
    void drawGeometry(SDL_Texture* texture, const Vec2 (&corners)[4], const Vec2 (&uv)[4], Color4B color);
    void drawUpright(SDL_Texture* texture, uint64_t textureId, const SDL_Rect& source, const SDL_FRect& dst,
                     SDL_RendererFlip flip, Color4B color);
    /// One SDL copy of part to dst, mirrored by flip, then turned clockwise by angle about its
    /// centre; plain: SDL_RenderCopyF (no mirroring, stretching or turn).
    void copy(SDL_Texture* texture, const SDL_Rect& part, const SDL_FRect& dst, double angle,
              SDL_RendererFlip flip, Color4B color, bool plain);
    /// The scaled copy to draw from instead, or null; notes that the size was drawn this frame.
    SDL_Texture* scaledCopyFor(const ScaledKey& key);
    /// Makes the copies whose size has held and drops those not drawn for a while.
    void updateScaledCopies();
    void dropScaledCopies(uint64_t textureId);
    void setClip(const SDL_Rect* rect);
    /// A new entry of the call log, or null when not recording.
    SdlCall* logCall(SdlCall::Kind kind);
    Letterbox frameInOutput() const;
    bool readArea(const SDL_Rect& area, void* rgba, int pitch);

    SDL_Renderer* m_renderer = nullptr;
    SDL_Surface* m_surface = nullptr; // off-screen target, or null for a window
    Size m_frameSize;
    Size m_designSize;
    std::unordered_map<uint64_t, SDL_Texture*> m_textures; // null: the texture cannot be uploaded
    std::vector<ClipBox> m_clips; // the bottom entry is the design area on the output
    size_t m_drawCalls = 0;
    bool m_software = false;
    bool m_fastCopies = true;
    SDL_BlendMode m_blend = SDL_BLENDMODE_BLEND; // of the command being drawn
    std::unordered_map<ScaledKey, ScaledCopy, ScaledKeyHash> m_scaled;
    uint64_t m_frame = 0;
    std::vector<SdlCall>* m_callLog = nullptr;
};

} // namespace engine
