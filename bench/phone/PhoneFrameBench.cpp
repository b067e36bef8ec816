// The per-frame cost of the phone's way of drawing at 720x1280 and 1080x1920: the library reads
// the frame it drew off-screen into the host's RGBA buffer (SdlRenderBackend::readPixelsInto),
// then the host uploads that buffer as one texture and draws it over the surface. The upload
// goes through SDL's OpenGL ES 2 renderer on an off-screen EGL window when the machine has one
// (glTexSubImage2D, as a phone host does), else through the software renderer; the counter
// "gles" says which.
#include "engine/render/DrawList.h"
#include "engine/sdl/SdlRenderBackend.h"

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

namespace {

struct Surface {
    int width, height;
};

// The off-screen drawing of the library, then the copy timed.
void BM_FrameIntoHostBuffer(benchmark::State& state) {
    const Surface s{int(state.range(0)), int(state.range(1))};
    auto backend = engine::SdlRenderBackend::createOffscreen(engine::Size(float(s.width), float(s.height)));
    if (!backend) {
        state.SkipWithError("no off-screen renderer");
        return;
    }
    backend->render(engine::DrawList());
    std::vector<uint8_t> buffer(size_t(s.width) * s.height * 4);
    for (auto _ : state) {
        backend->readPixelsInto(buffer.data(), s.width * 4);
        benchmark::DoNotOptimize(buffer.data());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(buffer.size()));
}

// The host's share: one streaming texture updated from the buffer and drawn, every frame.
void BM_UploadHostBuffer(benchmark::State& state) {
    const Surface s{int(state.range(0)), int(state.range(1))};
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengles2");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        state.SkipWithError(SDL_GetError());
        return;
    }
    SDL_Window* window = SDL_CreateWindow("bench", 0, 0, s.width, s.height, SDL_WINDOW_HIDDEN);
    SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, 0) : nullptr;
    SDL_RendererInfo info{};
    if (renderer) SDL_GetRendererInfo(renderer, &info);
    SDL_Texture* texture = renderer ? SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32,
                                                        SDL_TEXTUREACCESS_STREAMING, s.width, s.height)
                                    : nullptr;
    if (!texture) {
        state.SkipWithError(SDL_GetError());
    } else {
        std::vector<uint8_t> buffer(size_t(s.width) * s.height * 4, 0x80);
        uint8_t pixel[4];
        const SDL_Rect corner{0, 0, 1, 1};
        for (auto _ : state) {
            buffer[0] = uint8_t(state.iterations()); // a new frame each time
            SDL_UpdateTexture(texture, nullptr, buffer.data(), s.width * 4);
            SDL_RenderCopy(renderer, texture, nullptr, nullptr);
            // Reading one pixel back waits until the upload and the draw are done.
            SDL_RenderReadPixels(renderer, &corner, SDL_PIXELFORMAT_RGBA32, pixel, 4);
            SDL_RenderPresent(renderer);
        }
        state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(buffer.size()));
        state.counters["gles"] = SDL_strcmp(info.name, "opengles2") == 0 ? 1 : 0;
        using GetString = const unsigned char* (*)(unsigned);
        constexpr unsigned kGlRenderer = 0x1F01;
        if (auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString")))
            if (const unsigned char* name = getString(kGlRenderer))
                state.SetLabel(reinterpret_cast<const char*>(name));
        SDL_DestroyTexture(texture);
    }
    if (renderer) SDL_DestroyRenderer(renderer);
    if (window) SDL_DestroyWindow(window);
    SDL_Quit();
}

} // namespace

BENCHMARK(BM_FrameIntoHostBuffer)->Args({720, 1280})->Args({1080, 1920})->Unit(benchmark::kMillisecond);
// The GL driver works on threads of its own: the wall clock is what the frame waits.
BENCHMARK(BM_UploadHostBuffer)
    ->Args({720, 1280})
    ->Args({1080, 1920})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_MAIN();
