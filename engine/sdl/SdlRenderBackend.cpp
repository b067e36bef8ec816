#include "engine/sdl/SdlRenderBackend.h"

#include "engine/base/Log.h"
#include "engine/render/TextureWork.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <optional>

namespace engine {

namespace {

// The layout the software renderer blits fastest; images are converted to it once, on upload.
constexpr Uint32 kPixelFormat = SDL_PIXELFORMAT_ARGB8888;
// The off-screen frame keeps no alpha: a frame is opaque, and blending a scaled picture's soft
// edges into an alpha channel would leave it at 250 here and there once read back.
constexpr Uint32 kFrameFormat = SDL_PIXELFORMAT_RGB888;

// A scaled copy is made once a size has been drawn this many frames running, and dropped when
// it has not been drawn for kKeepFrames (an animated scale never settles, so makes none).
constexpr int kSteadyFrames = 2;
constexpr uint64_t kKeepFrames = 120;

// Compares output pixels: a hundredth of one absorbs the rounding that transforms add.
bool nearlyEqual(float a, float b) { return std::fabs(a - b) < 0.01f; }

int pixels(float v) { return int(std::lround(v)); }

// Corners in the order bottom-left, bottom-right, top-right, top-left of the local rectangle.
void cornersOf(const Rect& r, const AffineTransform& t, Vec2 (&out)[4]) {
    out[0] = t.apply({r.minX(), r.minY()});
    out[1] = t.apply({r.maxX(), r.minY()});
    out[2] = t.apply({r.maxX(), r.maxY()});
    out[3] = t.apply({r.minX(), r.maxY()});
}

// True when the quad is an upright rectangle on the output (mirrored is fine, turned is not).
bool isAxisAligned(const Vec2 (&q)[4]) {
    // A quarter turn fails as well: its bottom edge runs vertically, so q[0].y and q[1].y differ.
    return nearlyEqual(q[0].y, q[1].y) && nearlyEqual(q[3].y, q[2].y) && nearlyEqual(q[0].x, q[3].x) &&
           nearlyEqual(q[1].x, q[2].x);
}

// Taking the minimum and maximum of all four corners keeps width and height from going negative
// for a mirrored quad; drawQuad() passes the mirroring on separately as a flip.
SDL_FRect boundsOf(const Vec2 (&q)[4]) {
    float x0 = q[0].x, x1 = q[0].x, y0 = q[0].y, y1 = q[0].y;
    for (const Vec2& p : q) {
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

// A quad shown through SDL_RenderCopyExF: its unturned destination, then turned about its
// centre clockwise by angle (a multiple of 90) after the mirroring.
struct QuarterTurn {
    SDL_FRect destination;
    double angle;
    SDL_RendererFlip flip;
};

// The quarter turn and mirroring under which SDL's copy puts each corner's source point uv[i]
// where the quad has it, if there is one. SDL's software renderer gets a quad of two triangles
// that covers an upright rectangle wrong when the picture is turned in it (it copies such a
// quad as a rectangle, dropping the turn), so these go through the copy instead.
std::optional<QuarterTurn> quarterTurnOf(const Vec2 (&q)[4], const Vec2 (&uv)[4], const Rect& source) {
    const SDL_FRect box = boundsOf(q);
    const float cx = box.x + box.w / 2, cy = box.y + box.h / 2;
    static const float cosines[4] = {1, 0, -1, 0}, sines[4] = {0, 1, 0, -1}; // clockwise, y down
    for (int quarter = 0; quarter < 4; ++quarter)
        for (bool mirrored : {false, true}) {
            const bool sideways = quarter % 2 == 1;
            const float w = sideways ? box.h : box.w, h = sideways ? box.w : box.h;
            bool lands = true;
            for (int i = 0; i < 4 && lands; ++i) {
                float fx = (uv[i].x - source.minX()) / source.size.width;
                const float fy = (uv[i].y - source.minY()) / source.size.height;
                if (mirrored) fx = 1 - fx;
                const float dx = (fx - 0.5f) * w, dy = (fy - 0.5f) * h;
                lands = nearlyEqual(cx + dx * cosines[quarter] - dy * sines[quarter], q[i].x) &&
                        nearlyEqual(cy + dx * sines[quarter] + dy * cosines[quarter], q[i].y);
            }
            if (lands)
                return QuarterTurn{{cx - w / 2, cy - h / 2, w, h},
                                   90.0 * quarter,
                                   mirrored ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE};
        }
    return std::nullopt;
}

// Runs draw with the texture (or, with none, the renderer's fills) blending by blend, and
// leaves it blending normally after.
template <class Draw>
void drawBlended(SDL_Renderer* renderer, SDL_Texture* texture, SDL_BlendMode blend, Draw draw) {
    // Normal blending is the resting state that the constructor, textureFor() and
    // updateScaledCopies() set up, so the usual case changes no state. Code that leaves another
    // mode behind would break this shortcut.
    if (blend == SDL_BLENDMODE_BLEND) return draw();
    texture ? SDL_SetTextureBlendMode(texture, blend) : SDL_SetRenderDrawBlendMode(renderer, blend);
    draw();
    texture ? SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND)
            : SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
}

} // namespace

std::unique_ptr<SdlRenderBackend> SdlRenderBackend::createOffscreen(Size frameSize) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(
        0, std::max(1, pixels(frameSize.width)), std::max(1, pixels(frameSize.height)), 32, kFrameFormat);
    if (!surface) {
        logLine(std::string("cannot create the off-screen surface: ") + SDL_GetError());
        return nullptr;
    }
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    if (!renderer) {
        logLine(std::string("cannot create the software renderer: ") + SDL_GetError());
        SDL_FreeSurface(surface);
        return nullptr;
    }
    return std::unique_ptr<SdlRenderBackend>(new SdlRenderBackend(renderer, surface, frameSize));
}

// Tries an accelerated renderer first and a software one second. The null surface marks a window
// backend: outputSize() then asks the renderer, and readPixelsInto() refuses. The window stays the
// caller's, as the destructor does not destroy it.
std::unique_ptr<SdlRenderBackend> SdlRenderBackend::createForWindow(SDL_Window* window, Size frameSize) {
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    SDL_Renderer* renderer =
        SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!renderer)
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_PRESENTVSYNC);
    if (!renderer) {
        logLine(std::string("cannot create a renderer for the window: ") + SDL_GetError());
        return nullptr;
    }
    return std::unique_ptr<SdlRenderBackend>(new SdlRenderBackend(renderer, nullptr, frameSize));
}

SdlRenderBackend::SdlRenderBackend(SDL_Renderer* renderer, SDL_Surface* surface, Size frameSize)
    : m_renderer(renderer), m_surface(surface), m_frameSize(frameSize), m_designSize(frameSize) {
    SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_BLEND);
    SDL_RendererInfo info;
    // Both flags are needed: the cover test and scaled copies rely on how the software renderer
    // places pixels, and the copies are drawn into target textures. If the query fails, info is
    // not read and the flag is false.
    m_software = SDL_GetRendererInfo(m_renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) &&
                 (info.flags & SDL_RENDERER_TARGETTEXTURE);
}

size_t SdlRenderBackend::ScaledKeyHash::operator()(const ScaledKey& k) const {
    size_t h = std::hash<uint64_t>()(k.texture);
    // Multiplying before each mix makes the order of the fields count, so 20x30 and 30x20 do not
    // simply cancel out to the same hash.
    for (int v : {k.x, k.y, k.w, k.h, k.outW, k.outH})
        h = h * 1000003u ^ std::hash<int>()(v);
    return h;
}

void SdlRenderBackend::setFastCopies(bool on) {
    m_fastCopies = on;
    if (!on) dropScaledCopies(0);
}

SdlRenderBackend::~SdlRenderBackend() {
    // Textures go before the renderer, because destroying an SDL renderer frees its textures and
    // would leave the stored handles dangling. The surface goes last, as the software renderer
    // draws into it.
    invalidateTextures();
    SDL_DestroyRenderer(m_renderer);
    if (m_surface) SDL_FreeSurface(m_surface);
}

void SdlRenderBackend::render(const DrawList& list) {
    m_drawCalls = 0;
    ++m_frame;
    if (m_callLog) m_callLog->clear();
    setClip(nullptr);
    const AffineTransform toOutput = designToOutput();
    // The clear may be skipped only when the first command overwrites every output pixel;
    // otherwise the previous frame would show through at the edges or in the bars.
    if (!list.startsWithCover() || !coversOutput(list.commands().front(), toOutput)) {
        SDL_SetRenderDrawColor(m_renderer, 0, 0, 0, 255);
        SDL_RenderClear(m_renderer);
        logCall(SdlCall::Kind::Clear);
    }

    // Dropping the old stack forgets pushes the last list left unmatched. The design area then
    // becomes the bottom box, which popClip() never removes, so m_clips.back() is valid for every
    // command.
    m_clips.clear();
    pushClip(Rect(0, 0, m_designSize.width, m_designSize.height), toOutput);
    for (const DrawCommand& c : list.commands()) {
        // An opaque cover shows its own pixels whatever lies under it: it needs no blending.
        m_blend = list.startsWithCover() && &c == &list.commands().front() ? SDL_BLENDMODE_NONE
                                                                           : SDL_BLENDMODE_BLEND;
        switch (c.kind) {
        case DrawCommand::Kind::Quad:
            drawQuad(c, toOutput);
            break;
        case DrawCommand::Kind::Fill:
            drawFill(c, toOutput);
            break;
        case DrawCommand::Kind::Line:
            drawLine(c, toOutput);
            break;
        case DrawCommand::Kind::PushClip:
            pushClip(c.clip, toOutput);
            break;
        case DrawCommand::Kind::PopClip:
            popClip();
            break;
        }
    }
    m_blend = SDL_BLENDMODE_BLEND;
    // Copies are made after the last command so that the render target does not change in the
    // middle of the frame. A new copy is first used in the next frame.
    updateScaledCopies();
}

// Decides whether the list's first quad hides the whole output, so that clearing can be left out.
// The design area must reach every edge too, because the base clip would cut the quad down to it.
bool SdlRenderBackend::coversOutput(const DrawCommand& c, const AffineTransform& toOutput) const {
    if (!m_software) return false; // other renderers may place edges differently; their clear is cheap
    Vec2 q[4];
    cornersOf(c.local, toOutput.concat(c.transform), q);
    const SDL_FRect r = boundsOf(q);
    const Size out = outputSize();
    // The software renderer truncates a destination's place and size; a letterbox leaves bars.
    const Rect design = toOutput.applyToRect(Rect(0, 0, m_designSize.width, m_designSize.height));
    // The casts repeat the truncation: on an output 100 wide, x = -0.4 and w = 100.3 become 0 and
    // 100 and pass, while w = 99.9 becomes 99 and fails.
    return int(r.x) <= 0 && int(r.y) <= 0 && float(int(r.x) + int(r.w)) >= out.width &&
           float(int(r.y) + int(r.h)) >= out.height && std::round(design.minX()) <= 0 &&
           std::round(design.minY()) <= 0 && std::round(design.maxX()) >= out.width &&
           std::round(design.maxY()) >= out.height;
}

// Returns null when no log is set, so callers fill in the details inside an if. The entry takes
// the blend mode of the current command; callers complete it before logging another.
SdlCall* SdlRenderBackend::logCall(SdlCall::Kind kind) {
    if (!m_callLog) return nullptr;
    SdlCall& call = m_callLog->emplace_back();
    call.kind = kind;
    call.blend = m_blend;
    return &call;
}

void SdlRenderBackend::setClip(const SDL_Rect* rect) {
    SDL_RenderSetClipRect(m_renderer, rect);
    if (SdlCall* call = logCall(rect ? SdlCall::Kind::Clip : SdlCall::Kind::NoClip); call && rect)
        call->rect = *rect;
}

void SdlRenderBackend::present() { SDL_RenderPresent(m_renderer); }

// Returns the picture at frame size whatever the window's size, without the bars. A 640x960 frame
// in a 1000x960 output has scale 1 and offset (180, 0), so the area read is 640x960 from x = 180.
// If a surface or the read fails, the image comes back empty.
Image SdlRenderBackend::readPixels() {
    const Letterbox box = frameInOutput();
    SDL_Rect area{pixels(box.offset.x), pixels(box.offset.y),
                  std::max(1, pixels(m_frameSize.width * box.scale)),
                  std::max(1, pixels(m_frameSize.height * box.scale))};
    Image image;
    SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, area.w, area.h, 32, SDL_PIXELFORMAT_RGBA32);
    if (!shot) return image;
    if (!readArea(area, shot->pixels, shot->pitch)) {
        SDL_FreeSurface(shot);
        return image;
    }
    const int w = std::max(1, pixels(m_frameSize.width)), h = std::max(1, pixels(m_frameSize.height));
    if (area.w != w || area.h != h) { // the window shows the frame scaled: bring it back to frame size
        SDL_Surface* scaled = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
        if (scaled) {
            // Without this the blit would blend the shot with the blank target instead of copying
            // its colour and alpha unchanged.
            SDL_SetSurfaceBlendMode(shot, SDL_BLENDMODE_NONE);
            SDL_BlitScaled(shot, nullptr, scaled, nullptr);
        }
        SDL_FreeSurface(shot);
        shot = scaled;
        if (!shot) return image;
    }
    image.width = w;
    image.height = h;
    image.rgba.resize(size_t(w) * h * 4);
    for (int y = 0; y < h; ++y)
        std::copy_n(static_cast<const uint8_t*>(shot->pixels) + size_t(y) * shot->pitch, size_t(w) * 4,
                    image.rgba.data() + size_t(y) * w * 4);
    SDL_FreeSurface(shot);
    return image;
}

// Fills the caller's buffer directly with RGBA rows. The buffer must hold pitch times the
// surface's height in bytes, and pitch must be at least four times its width.
bool SdlRenderBackend::readPixelsInto(uint8_t* rgba, int pitch) {
    if (!m_surface) {
        logLine("only an off-screen frame can be read into a buffer");
        return false;
    }
    return readArea({0, 0, m_surface->w, m_surface->h}, rgba, pitch);
}

bool SdlRenderBackend::readArea(const SDL_Rect& area, void* rgba, int pitch) {
    if (SDL_RenderReadPixels(m_renderer, &area, SDL_PIXELFORMAT_RGBA32, rgba, pitch) == 0) return true;
    logLine(std::string("cannot read the frame's pixels: ") + SDL_GetError());
    return false;
}

// Clears failed entries as well, so a texture that could not be uploaded gets another try when it
// is next drawn.
void SdlRenderBackend::invalidateTextures() {
    dropScaledCopies(0);
    for (auto& [id, texture] : m_textures)
        if (texture) SDL_DestroyTexture(texture);
    m_textures.clear();
}

void SdlRenderBackend::forgetTexture(uint64_t textureId) {
    // The copies go with their source: one left behind would keep showing the old pixels under
    // this id.
    dropScaledCopies(textureId);
    auto it = m_textures.find(textureId);
    if (it == m_textures.end()) return;
    if (it->second) SDL_DestroyTexture(it->second);
    m_textures.erase(it);
}

size_t SdlRenderBackend::uploadedTextures() const {
    return size_t(
        std::count_if(m_textures.begin(), m_textures.end(), [](const auto& e) { return e.second; }));
}

size_t SdlRenderBackend::scaledCopies() const {
    return size_t(
        std::count_if(m_scaled.begin(), m_scaled.end(), [](const auto& e) { return e.second.texture; }));
}

Size SdlRenderBackend::outputSize() const {
    if (m_surface) return Size(float(m_surface->w), float(m_surface->h));
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(m_renderer, &w, &h);
    return Size(float(w), float(h));
}

Letterbox SdlRenderBackend::frameInOutput() const { return Letterbox::fit(m_frameSize, outputSize()); }

// Chains two fits, design into frame and frame into output, and turns y over. A 480x320 design in
// a 960x720 frame has scale 2 and offset (0, 40). With an output of the same size, the y shift is
// 720 - 40 = 680, so design y = 0 lands at 680 and y = 320 at 680 - 640 = 40, which leaves bars of
// 40 above and below.
AffineTransform SdlRenderBackend::designToOutput() const {
    const Letterbox design = Letterbox::fit(m_designSize, m_frameSize); // y up, in frame pixels
    const Letterbox frame = frameInOutput();                            // y down, in output pixels
    const float s = design.scale * frame.scale;
    return {s,
            0,
            0,
            -s,
            frame.scale * design.offset.x + frame.offset.x,
            frame.scale * (m_frameSize.height - design.offset.y) + frame.offset.y};
}

SDL_Texture* SdlRenderBackend::textureFor(const Texture& texture) {
    auto it = m_textures.find(texture.id());
    if (it != m_textures.end()) return it->second;

    const Image& image = texture.pixelsForUpload();
    const auto start = std::chrono::steady_clock::now();
    const int w = image.width, h = image.height;
    SDL_Texture* uploaded = nullptr;
    if (w > 0 && h > 0 && image.rgba.size() >= size_t(w) * h * 4) {
        // Converted straight into the texture's own pixels: no buffer between, no copy of it.
        uploaded = SDL_CreateTexture(m_renderer, kPixelFormat, SDL_TEXTUREACCESS_STREAMING, w, h);
        void* pixels = nullptr;
        int pitch = 0;
        bool filled = uploaded && SDL_LockTexture(uploaded, nullptr, &pixels, &pitch) == 0;
        if (filled) {
            filled = SDL_ConvertPixels(w, h, SDL_PIXELFORMAT_RGBA32, image.rgba.data(), w * 4, kPixelFormat,
                                       pixels, pitch) == 0;
            SDL_UnlockTexture(uploaded);
        }
        if (filled) {
            SDL_SetTextureBlendMode(uploaded, SDL_BLENDMODE_BLEND);
            SDL_SetTextureScaleMode(uploaded, SDL_ScaleModeLinear);
            texture.uploaded();
            TextureWork::addUpload(start, size_t(w) * size_t(h) * 4);
        } else {
            if (uploaded) SDL_DestroyTexture(uploaded);
            uploaded = nullptr;
        }
    }
    // A texture that cannot be uploaded is remembered as such, so it costs one line, not one a frame.
    if (!uploaded) logLine("cannot upload texture " + texture.name() + ": " + SDL_GetError());
    m_textures.emplace(texture.id(), uploaded);
    return uploaded;
}

void SdlRenderBackend::drawQuad(const DrawCommand& c, const AffineTransform& toOutput) {
    const Rect& s = c.source;
    if (!c.texture || c.color.a == 0 || s.size.width <= 0 || s.size.height <= 0) return;
    Vec2 q[4];
    cornersOf(c.local, toOutput.concat(c.transform), q);
    if (isCulled(q)) return;
    SDL_Texture* texture = textureFor(*c.texture);
    if (!texture) return;

    const SDL_Rect src{pixels(s.origin.x), pixels(s.origin.y), pixels(s.size.width), pixels(s.size.height)};
    if (!c.sourceRotated && isAxisAligned(q)) {
        const SDL_FRect dst = boundsOf(q);
        // Output y grows downwards: an upright quad has its top-left corner above its bottom-left.
        const int flip =
            (q[1].x < q[0].x ? SDL_FLIP_HORIZONTAL : 0) | (q[3].y > q[0].y ? SDL_FLIP_VERTICAL : 0);
        drawUpright(texture, c.texture->id(), src, dst, SDL_RendererFlip(flip), c.color);
        return;
    }
    const float x0 = s.minX(), y0 = s.minY(), x1 = s.maxX(), y1 = s.maxY(); // y down in the texture
    const Vec2 upright[4] = {{x0, y1}, {x1, y1}, {x1, y0}, {x0, y0}};
    // Stored turned clockwise: the frame's top-left pixel sits at the source's top-right.
    const Vec2 turned[4] = {{x0, y0}, {x0, y1}, {x1, y1}, {x1, y0}};
    const Vec2(&uv)[4] = c.sourceRotated ? turned : upright;
    if (const std::optional<QuarterTurn> turn = quarterTurnOf(q, uv, s))
        copy(texture, src, turn->destination, turn->angle, turn->flip, c.color, false);
    else
        drawGeometry(texture, q, uv, c.color);
}

void SdlRenderBackend::drawUpright(SDL_Texture* texture, uint64_t textureId, const SDL_Rect& source,
                                   const SDL_FRect& dst, SDL_RendererFlip flip, Color4B color) {
    // The software renderer truncates the destination; the copy has the size it would draw. SDL
    // stretches a clipped quad's visible part only, which samples differently: those stay SDL's.
    const int outX = int(dst.x), outY = int(dst.y), outW = int(dst.w), outH = int(dst.h);
    bool scaled = outW != source.w || outH != source.h;
    const ClipBox& clip = m_clips.back();
    const bool inside = float(outX) >= clip.x0 && float(outY) >= clip.y0 && float(outX + outW) <= clip.x1 &&
                        float(outY + outH) <= clip.y1;
    SDL_Rect part = source;
    if (scaled && inside && m_software && m_fastCopies && outW > 0 && outH > 0)
        if (SDL_Texture* copy =
                scaledCopyFor({textureId, source.x, source.y, source.w, source.h, outW, outH})) {
            texture = copy;
            part = {0, 0, outW, outH};
            scaled = false;
        }
    // SDL's copy with mirroring (or stretching) works on temporary surfaces; a same-size upright
    // copy blits straight, with the same pixels.
    copy(texture, part, dst, 0, flip, color, m_fastCopies && !scaled && flip == SDL_FLIP_NONE);
}

void SdlRenderBackend::copy(SDL_Texture* texture, const SDL_Rect& part, const SDL_FRect& dst, double angle,
                            SDL_RendererFlip flip, Color4B color, bool plain) {
    SDL_SetTextureColorMod(texture, color.r, color.g, color.b);
    SDL_SetTextureAlphaMod(texture, color.a);
    drawBlended(m_renderer, texture, m_blend, [&] {
        if (plain)
            SDL_RenderCopyF(m_renderer, texture, &part, &dst);
        else
            SDL_RenderCopyExF(m_renderer, texture, &part, &dst, angle, nullptr, flip);
    });
    if (SdlCall* call = logCall(plain ? SdlCall::Kind::Copy : SdlCall::Kind::CopyEx)) {
        call->texture = texture;
        call->rect = part;
        call->destination = dst;
        call->angle = angle;
        call->flip = flip;
        call->color = color;
    }
    ++m_drawCalls;
}

// Returns the ready copy or null, and counts consecutive frames drawn at this size. Several quads
// with one key count once a frame. Drawn first in frame 10 and again in 11, the count is 2 and the
// copy is made at the end of 11; a skipped frame sets the count back to 1.
SDL_Texture* SdlRenderBackend::scaledCopyFor(const ScaledKey& key) {
    ScaledCopy& entry = m_scaled[key];
    if (entry.lastFrame != m_frame) {
        entry.steadyFrames = entry.lastFrame + 1 == m_frame ? entry.steadyFrames + 1 : 1;
        entry.lastFrame = m_frame;
    }
    return entry.texture;
}

void SdlRenderBackend::updateScaledCopies() {
    bool targetChanged = false;
    for (auto it = m_scaled.begin(); it != m_scaled.end();) {
        ScaledCopy& entry = it->second;
        const bool drawn = entry.lastFrame == m_frame;
        // An entry without a texture goes after one frame undrawn, so a changing scale leaves no
        // trail of keys. One with a texture lasts longer: last drawn in frame 100, it is dropped
        // at the end of frame 221.
        if (!drawn && (!entry.texture || m_frame - entry.lastFrame > kKeepFrames)) {
            if (entry.texture) SDL_DestroyTexture(entry.texture);
            it = m_scaled.erase(it);
            continue;
        }
        // The test is for equality so that a failed attempt is not repeated every frame. The quad
        // then stays with SDL's stretching until a break in drawing starts the count again.
        const bool due = !entry.texture && entry.steadyFrames == kSteadyFrames;
        auto source = due ? m_textures.find(it->first.texture) : m_textures.end();
        if (source != m_textures.end() && source->second) {
            // The same stretch SDL does on every copy, into a texture instead of a temporary.
            const ScaledKey& k = it->first;
            SDL_Texture* copy =
                SDL_CreateTexture(m_renderer, kPixelFormat, SDL_TEXTUREACCESS_TARGET, k.outW, k.outH);
            if (copy && SDL_SetRenderTarget(m_renderer, copy) == 0) {
                targetChanged = true;
                const SDL_Rect part{k.x, k.y, k.w, k.h};
                // Blending off makes the stretch overwrite the new texture, whose contents are
                // undefined, alpha included. Tint and alpha are reset because drawUpright() may
                // have left some on the source, and they would otherwise be applied twice.
                SDL_SetTextureBlendMode(source->second, SDL_BLENDMODE_NONE);
                SDL_SetTextureColorMod(source->second, 255, 255, 255);
                SDL_SetTextureAlphaMod(source->second, 255);
                SDL_RenderCopy(m_renderer, source->second, &part, nullptr);
                SDL_SetTextureBlendMode(source->second, SDL_BLENDMODE_BLEND);
                SDL_SetTextureBlendMode(copy, SDL_BLENDMODE_BLEND);
                SDL_SetTextureScaleMode(copy, SDL_ScaleModeLinear);
                entry.texture = copy;
            } else if (copy) {
                SDL_DestroyTexture(copy);
            }
        }
        ++it;
    }
    // Drawing must return to the real output before the next frame or present(). One switch after
    // the loop serves all the copies made.
    if (targetChanged) SDL_SetRenderTarget(m_renderer, nullptr);
}

// An id of 0 stands for all textures. Destroying each texture inside the predicate ties it to the
// removal of its entry.
void SdlRenderBackend::dropScaledCopies(uint64_t textureId) {
    std::erase_if(m_scaled, [textureId](auto& entry) {
        if (textureId && entry.first.texture != textureId) return false;
        if (entry.second.texture) SDL_DestroyTexture(entry.second.texture);
        return true;
    });
}

void SdlRenderBackend::drawFill(const DrawCommand& c, const AffineTransform& toOutput) {
    Vec2 q[4];
    cornersOf(c.local, toOutput.concat(c.transform), q);
    fillQuad(q, c.color);
}

// Draws the line as a filled quad. The end points are taken as design coordinates; the command's
// transform is not applied. From (0, 0) to (10, 0) in output pixels with width 2, half is 1, d is
// (1, 0) and n is (0, 1), so the quad spans x from -1 to 11 and y from -1 to 1.
void SdlRenderBackend::drawLine(const DrawCommand& c, const AffineTransform& toOutput) {
    const Vec2 from = toOutput.apply(c.from), to = toOutput.apply(c.to);
    const Vec2 along = to - from;
    const float length = along.length();
    // A line without length has no direction, and the division below would be by zero.
    if (length <= 0) return;
    // Square ends half a width long, so that the segments of an outline meet at the corners.
    const float half = std::max(1.0f, c.lineWidth * std::fabs(toOutput.a)) / 2;
    const Vec2 d = along * (half / length), n(-d.y, d.x);
    const Vec2 q[4] = {from - d - n, to + d - n, to + d + n, from - d + n};
    fillQuad(q, c.color);
}

void SdlRenderBackend::fillQuad(const Vec2 (&q)[4], Color4B color) {
    if (color.a == 0 || isCulled(q)) return;
    if (!isAxisAligned(q)) {
        // No texture is sampled, so q only fills the place of the texture coordinates.
        drawGeometry(nullptr, q, q, color);
        return;
    }
    const SDL_FRect r = boundsOf(q);
    SDL_SetRenderDrawColor(m_renderer, color.r, color.g, color.b, color.a);
    drawBlended(m_renderer, nullptr, m_blend, [&] { SDL_RenderFillRectF(m_renderer, &r); });
    if (SdlCall* call = logCall(SdlCall::Kind::Fill)) {
        call->destination = r;
        call->color = color;
    }
    ++m_drawCalls;
}

void SdlRenderBackend::drawGeometry(SDL_Texture* texture, const Vec2 (&q)[4], const Vec2 (&uv)[4],
                                    Color4B color) {
    // SDL expects texture coordinates from 0 to 1, so texels are divided by the texture's size: 16
    // in a width of 64 gives 0.25. The size of 1 keeps the division valid when there is no
    // texture.
    int tw = 1, th = 1;
    if (texture) SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th);
    SDL_Vertex v[4];
    for (int i = 0; i < 4; ++i)
        v[i] = {{q[i].x, q[i].y},
                {color.r, color.g, color.b, color.a},
                {uv[i].x / float(tw), uv[i].y / float(th)}};
    // Both triangles share the diagonal from corner 0 to corner 2, so the corners must run around
    // the quad in order.
    static const int indices[6] = {0, 1, 2, 0, 2, 3};
    drawBlended(m_renderer, texture, m_blend,
                [&] { SDL_RenderGeometry(m_renderer, texture, v, 4, indices, 6); });
    if (SdlCall* call = logCall(SdlCall::Kind::Geometry)) {
        call->texture = texture;
        std::copy(std::begin(v), std::end(v), call->vertices.begin());
    }
    ++m_drawCalls;
}

// Turns a clip area into an upright box of whole output pixels and narrows it to the box around
// it, so an inner clip can never widen an outer one. A turned area is clipped by its bounding box.
void SdlRenderBackend::pushClip(const Rect& worldClip, const AffineTransform& toOutput) {
    Vec2 q[4];
    cornersOf(worldClip, toOutput, q);
    const SDL_FRect r = boundsOf(q);
    // Edges are rounded, not the size, so that neighbouring clips meet: x = 10.4 with width 5.2
    // gives 10 to 16, and a clip starting at 15.6 also begins at 16.
    ClipBox box{std::round(r.x), std::round(r.y), std::round(r.x + r.w), std::round(r.y + r.h)};
    if (!m_clips.empty()) {
        const ClipBox& outer = m_clips.back();
        // Boxes that do not overlap end up reversed: 120 to 150 inside 0 to 100 gives x0 = 120 and
        // x1 = 100, which leaves no area.
        box = {std::max(box.x0, outer.x0), std::max(box.y0, outer.y0), std::min(box.x1, outer.x1),
               std::min(box.y1, outer.y1)};
    }
    m_clips.push_back(box);
    applyClip();
}

void SdlRenderBackend::popClip() {
    if (m_clips.size() <= 1) return; // the design area stays; an unmatched pop changes nothing
    // The box below was already narrowed when pushed, so it can be applied again as it is.
    m_clips.pop_back();
    applyClip();
}

void SdlRenderBackend::applyClip() {
    const ClipBox& box = m_clips.back();
    if (box.isEmpty()) return; // nothing is drawn inside an empty clip: isCulled says so
    const SDL_Rect r{int(box.x0), int(box.y0), int(box.x1 - box.x0), int(box.y1 - box.y0)};
    setClip(&r);
}

// Tells whether a quad lies wholly outside the current clip, so that no SDL call is spent on it.
// Merely touching an edge counts as outside: a quad ending at x = 0 is left out of a clip starting
// at 0. One partly inside is kept, and SDL's clip rectangle cuts it.
bool SdlRenderBackend::isCulled(const Vec2 (&q)[4]) const {
    const ClipBox& clip = m_clips.back();
    if (clip.isEmpty()) return true;
    const SDL_FRect b = boundsOf(q);
    return b.x >= clip.x1 || b.y >= clip.y1 || b.x + b.w <= clip.x0 || b.y + b.h <= clip.y0;
}

} // namespace engine
