// Starts the way cinnabar --headless does (the headless platform, an off-screen renderer of
// 640x960), shows a given picture as its first frame and writes that frame as a PNG, without any
// game: the floor that the game's start is compared with (bench/scripts/cold_start.py hands it
// the game's own first frame). Usage: bench_trivial_start PICTURE.png OUT.png
#include "engine/base/FileUtils.h"
#include "engine/platform/Platform.h"
#include "engine/render/DrawList.h"
#include "engine/render/Texture.h"
#include "engine/sdl/HeadlessPlatform.h"
#include "engine/sdl/SdlRenderBackend.h"

#include <SDL.h>

int main(int argc, char** argv) {
    if (argc != 3) return 2;
    engine::installHeadlessPlatform();
    auto& platform = engine::Platform::instance();
    auto picture = platform.imageDecoder()->decode(engine::FileUtils::instance().getFileData(argv[1]));
    auto backend = engine::SdlRenderBackend::createOffscreen(engine::Size(640, 960));
    if (!picture || !backend) return 1;
    auto texture = engine::makeRef<engine::Texture>(std::move(*picture), argv[1]);
    engine::DrawList list;
    engine::DrawCommand frame;
    frame.texture = texture.get();
    frame.source = frame.local =
        engine::Rect(0, 0, float(texture->pixelsWide()), float(texture->pixelsHigh()));
    list.add(frame);
    backend->render(list);
    const bool saved = platform.imageDecoder()->savePng(backend->readPixels(), argv[2]);
    texture.reset();
    backend.reset();
    platform.setImageDecoder(nullptr);
    platform.setTextRasterizer(nullptr);
    SDL_Quit();
    return saved ? 0 : 1;
}
