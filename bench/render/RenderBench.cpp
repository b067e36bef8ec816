// A busy scene at 640x960 on the software renderer: 200 sprites (some scaled, turned, tinted),
// 50 labels and 12 running actions. Each frame is timed as our update, our draw (draw list,
// backend, flush) and a bare replay of the same list as SDL_RenderCopy calls on the same target
// with the same textures and blend modes. Goal: (update + draw) / bare at most 1.3, and no
// label text rendered again once cached.
#include "engine/base/FileUtils.h"
#include "engine/platform/Platform.h"
#include "engine/render/DrawList.h"
#include "engine/render/Texture.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/actions/MoveTo.h"
#include "engine/scene/actions/RotateTo.h"
#include "engine/scene/actions/ScaleTo.h"
#include "engine/sdl/HeadlessPlatform.h"
#include "engine/sdl/SdlRenderBackend.h"

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <numbers>
#include <string>
#include <vector>

using namespace engine;

namespace {

constexpr Size kFrame(640, 960);
constexpr int kWarmUpFrames = 30;
constexpr int kMeasuredFrames = 300;
constexpr int kImages = 8;

using Clock = std::chrono::steady_clock;

double millisecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// kImages pictures of 64x64 with soft edges, so that blending does real work.
std::string writeImages() {
    std::string dir = (std::filesystem::temp_directory_path() / "cinnabar-bench-XXXXXX").string();
    if (!mkdtemp(dir.data())) return {};
    for (int k = 0; k < kImages; ++k) {
        Image image{64, 64, std::vector<uint8_t>(64 * 64 * 4)};
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x) {
                uint8_t* p = &image.rgba[size_t(y * 64 + x) * 4];
                const float edge = std::min({x, y, 63 - x, 63 - y}) / 8.0f;
                p[0] = uint8_t(40 * k), p[1] = uint8_t(4 * x), p[2] = uint8_t(4 * y);
                p[3] = uint8_t(255 * std::min(1.0f, edge));
            }
        Platform::instance().imageDecoder()->savePng(image, dir + "/img" + std::to_string(k) + ".png");
    }
    return dir;
}

RefPtr<Scene> busyScene() {
    auto scene = Scene::create();
    for (int i = 0; i < 200; ++i) {
        auto sprite = Sprite::create("img" + std::to_string(i % kImages) + ".png");
        sprite->setPosition(float(20 + (i * 37) % 600), float(20 + (i * 53) % 920));
        if (i % 4 == 1) sprite->setScale(1.5f);
        if (i % 5 == 2) sprite->setRotation(float(i * 7 % 360));
        if (i % 3 == 0) sprite->setColor(Color3B{255, uint8_t(i % 256), 128});
        if (i % 7 == 0) sprite->setOpacity(180);
        if (i < 12) {
            // The 12 actions run through the whole measurement.
            switch (i % 3) {
            case 0:
                sprite->runAction(RotateTo::create(600, 3600));
                break;
            case 1:
                sprite->runAction(MoveTo::create(600, Vec2(320, 480)));
                break;
            case 2:
                sprite->runAction(ScaleTo::create(600, 2.0f));
                break;
            }
        }
        scene->addChild(sprite);
    }
    for (int i = 0; i < 50; ++i) {
        auto label = Label::create("第" + std::to_string(i) + "号 英雄 Lv." + std::to_string(i % 30), "", 22);
        label->setPosition(float(80 + (i % 5) * 120), float(30 + (i / 5) * 90));
        label->setColor(i % 2 ? kYellow : kWhite);
        scene->addChild(label);
    }
    return scene;
}

// One textured quad as SDL_RenderCopyEx wants it: rectangle, turn about its centre, mirroring.
struct BareCopy {
    SDL_Texture* texture;
    SDL_Rect source;
    SDL_FRect destination;
    double angle;
    SDL_RendererFlip flip;
    Color4B color;
};

std::vector<BareCopy> bareCopiesOf(const DrawList& list, SdlRenderBackend& backend) {
    std::vector<BareCopy> copies;
    const AffineTransform toOutput = backend.designToOutput();
    for (const DrawCommand& c : list.commands()) {
        if (c.kind != DrawCommand::Kind::Quad || !c.texture) continue;
        const AffineTransform t = toOutput.concat(c.transform);
        const Vec2 centre = t.apply({c.local.midX(), c.local.midY()});
        const float sx = std::hypot(t.a, t.b), sy = std::hypot(t.c, t.d);
        const float w = c.local.size.width * sx, h = c.local.size.height * sy;
        const bool mirrored = t.a * t.d - t.b * t.c > 0; // output y runs down: upright is negative
        copies.push_back({backend.textureFor(*c.texture),
                          {int(c.source.origin.x), int(c.source.origin.y), int(c.source.size.width),
                           int(c.source.size.height)},
                          {centre.x - w / 2, centre.y - h / 2, w, h},
                          std::atan2(t.b, t.a) * 180 / std::numbers::pi,
                          mirrored ? SDL_FLIP_VERTICAL : SDL_FLIP_NONE,
                          c.color});
    }
    return copies;
}

void replayBare(SDL_Renderer* renderer, const std::vector<BareCopy>& copies) {
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    for (const BareCopy& c : copies) {
        SDL_SetTextureColorMod(c.texture, c.color.r, c.color.g, c.color.b);
        SDL_SetTextureAlphaMod(c.texture, c.color.a);
        if (c.angle == 0 && c.flip == SDL_FLIP_NONE)
            SDL_RenderCopyF(renderer, c.texture, &c.source, &c.destination);
        else
            SDL_RenderCopyExF(renderer, c.texture, &c.source, &c.destination, c.angle, nullptr, c.flip);
    }
    SDL_RenderPresent(renderer); // flushes the batch into the surface
}

double percentile(std::vector<double> samples, double p) {
    std::sort(samples.begin(), samples.end());
    return samples[std::min(samples.size() - 1, size_t(p * double(samples.size())))];
}

void BM_BusySceneAgainstBareCopies(benchmark::State& state) {
    installHeadlessPlatform();
    const std::string dir = writeImages();
    FileUtils::instance().setSearchPaths({dir});
    auto owned = SdlRenderBackend::createOffscreen(kFrame);
    if (dir.empty() || !owned) {
        state.SkipWithError("no off-screen renderer or temporary directory");
        return;
    }
    SdlRenderBackend& backend = *owned;
    Platform::instance().setRenderBackend(std::move(owned));
    Director& director = Director::instance();
    director.setFrameSize(kFrame);
    director.setDesignResolutionSize(kFrame.width, kFrame.height, ResolutionPolicy::ShowAll);
    backend.setDesignSize(director.getWinSize());
    director.runWithScene(busyScene());

    std::vector<double> update, draw, bare, ours;
    DrawList list;
    uint64_t labelRendersBefore = 0;
    size_t drawCalls = 0;
    for (auto _ : state) {
        for (int frame = 0; frame < kWarmUpFrames + kMeasuredFrames; ++frame) {
            if (frame == kWarmUpFrames) labelRendersBefore = Label::renderCount();
            auto start = Clock::now();
            director.mainLoop(1.0f / 60);
            const double u = millisecondsSince(start);
            start = Clock::now();
            list.clear();
            director.drawScene(list);
            backend.render(list);
            backend.present();
            const double d = millisecondsSince(start);
            const std::vector<BareCopy> copies = bareCopiesOf(list, backend);
            start = Clock::now();
            replayBare(backend.sdlRenderer(), copies);
            const double b = millisecondsSince(start);
            drawCalls = backend.lastDrawCalls();
            if (frame < kWarmUpFrames) continue;
            update.push_back(u);
            draw.push_back(d);
            bare.push_back(b);
            ours.push_back(u + d);
        }
    }
    const uint64_t labelRenders = Label::renderCount() - labelRendersBefore;
    const double ratioMedian = percentile(ours, 0.5) / percentile(bare, 0.5);
    const double ratioP95 = percentile(ours, 0.95) / percentile(bare, 0.95);
    std::printf("%d frames after %d of warm-up, %gx%g software renderer, %zu draw calls a frame\n",
                kMeasuredFrames, kWarmUpFrames, kFrame.width, kFrame.height, drawCalls);
    std::printf("%-12s %10s %10s\n", "ms a frame", "median", "p95");
    for (const auto& [name, samples] : {std::pair{"update", &update}, {"draw", &draw}, {"bare loop", &bare}})
        std::printf("%-12s %10.3f %10.3f\n", name, percentile(*samples, 0.5), percentile(*samples, 0.95));
    std::printf("ratio (update + draw) / bare: median %.2f, p95 %.2f (goal at most 1.3)\n", ratioMedian,
                ratioP95);
    std::printf("label texts rendered during the measured frames: %llu (goal 0)\n",
                static_cast<unsigned long long>(labelRenders));
    state.counters["ratio_median"] = ratioMedian;
    state.counters["ratio_p95"] = ratioP95;
    state.counters["label_renders"] = double(labelRenders);

    director.reset();
    Platform::instance().setRenderBackend(nullptr);
    std::filesystem::remove_all(dir);
}

} // namespace

BENCHMARK(BM_BusySceneAgainstBareCopies)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
