// Frames on the software renderer at 640x960, each timed as our update, our draw (draw list,
// backend, flush) and a bare replay of the very SDL calls that draw made, on the same target with
// the same textures: the replay is what SDL costs without the engine.
//
// Two scenes: a synthetic one (200 sprites, some scaled, turned, tinted; 50 labels; 12 running
// actions) and a real battle (the main scene with the world map and a city's stage list under a
// battle of 12 units started from that list, with its backdrop, numbers and effects, at action
// interval 1). Each is measured as the engine drew before (nothing hidden skipped, every quad
// stretched by SDL each frame), with hidden commands skipped, and with scaled copies too; the
// pictures of the three must be the same. Every frame counts for the slowest, the battle's first
// included. Goals: (update + draw) / bare at most 1.3; no label text rendered again once cached;
// a battle frame's draw at most 0.6 of before with hidden commands skipped and 0.4 with both; no
// battle frame over 4 ms.
#include "battle/BattleScene.h"
#include "campaign/BattleStart.h"
#include "campaign/FightLayer.h"
#include "campaign/StageRecords.h"
#include "core/Config.h"
#include "core/GameData.h"
#include "engine/base/FileUtils.h"
#include "engine/base/Random.h"
#include "engine/base/SettingsStore.h"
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
#include "scenes/PageTags.h"
#include "scenes/SceneGame.h"

#include "bench/support/OffscreenStage.h"

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

using namespace engine;

namespace {

constexpr Size kFrame(640, 960);
constexpr int kWarmUpFrames = 30;
constexpr int kPictureEvery = 20;
constexpr int kBattleWarmUpFrames = 240; // the first action comes at 3 s
constexpr int kMeasuredFrames = 300;
constexpr int kImages = 8;
// The stage list and the stage of the battle: six enemies of level 25.
constexpr int kListCity = 4;
constexpr int kListStage = 5;
constexpr int kListFrames = 20;

using bench::Clock;
using bench::millisecondsSince;
using bench::percentile;

// A new empty directory under the system's temporary one, or "" if none could be made.
std::string makeTemporaryDirectory(const char* pattern) {
    std::string dir = (std::filesystem::temp_directory_path() / pattern).string();
    return mkdtemp(dir.data()) ? dir : std::string();
}

// kImages pictures of 64x64 with soft edges, so that blending does real work.
std::string writeImages() {
    const std::string dir = makeTemporaryDirectory("cinnabar-bench-XXXXXX");
    if (dir.empty()) return {};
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

// The SDL calls of one render() again, straight from the log.
void replayBare(SDL_Renderer* renderer, const std::vector<SdlCall>& calls) {
    static const int indices[6] = {0, 1, 2, 0, 2, 3};
    auto setBlend = [renderer](const SdlCall& c, SDL_BlendMode blend) {
        if (c.texture) SDL_SetTextureBlendMode(c.texture, blend);
        SDL_SetRenderDrawBlendMode(renderer, blend);
    };
    for (const SdlCall& c : calls) {
        if (c.blend != SDL_BLENDMODE_BLEND) setBlend(c, c.blend); // a cover, drawn without blending
        switch (c.kind) {
        case SdlCall::Kind::Clear:
            SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
            SDL_RenderClear(renderer);
            break;
        case SdlCall::Kind::Clip:
            SDL_RenderSetClipRect(renderer, &c.rect);
            break;
        case SdlCall::Kind::NoClip:
            SDL_RenderSetClipRect(renderer, nullptr);
            break;
        case SdlCall::Kind::Copy:
        case SdlCall::Kind::CopyEx:
            SDL_SetTextureColorMod(c.texture, c.color.r, c.color.g, c.color.b);
            SDL_SetTextureAlphaMod(c.texture, c.color.a);
            if (c.kind == SdlCall::Kind::Copy)
                SDL_RenderCopyF(renderer, c.texture, &c.rect, &c.destination);
            else
                SDL_RenderCopyExF(renderer, c.texture, &c.rect, &c.destination, c.angle, nullptr, c.flip);
            break;
        case SdlCall::Kind::Geometry:
            SDL_RenderGeometry(renderer, c.texture, c.vertices.data(), 4, indices, 6);
            break;
        case SdlCall::Kind::Fill:
            SDL_SetRenderDrawColor(renderer, c.color.r, c.color.g, c.color.b, c.color.a);
            SDL_RenderFillRectF(renderer, &c.destination);
            break;
        }
        if (c.blend != SDL_BLENDMODE_BLEND) setBlend(c, SDL_BLENDMODE_BLEND);
    }
    SDL_RenderPresent(renderer); // flushes the batch into the surface
}

// How the engine draws in a measured run.
struct Mode {
    const char* name;
    bool skipHidden, fastCopies;
};
constexpr Mode kModes[] = {
    {"before", false, false}, {"skip hidden", true, false}, {"skip + copies", true, true}};

struct Run {
    std::vector<double> update, draw, bare;
    double worstWarmUp = 0; ///< the slowest update + draw of the warm-up frames
    int worstFrame = 0;     ///< the slowest frame of all, counted from 0 (warm-up included)
    double worstUpdate = 0, worstDraw = 0;
    size_t drawCalls = 0, commands = 0, hidden = 0;
    uint64_t labelRenders = 0;
    std::vector<Image> pictures; // every kPictureEvery-th measured frame
};

// Runs the scene that setUp makes (after an engine reset, with fixed random numbers): warm-up
// frames, then measured ones.
Run measure(SdlRenderBackend& backend, const Mode& mode, int warmUpFrames,
            const std::function<void()>& setUp) {
    Director& director = Director::instance();
    director.reset();
    director.setFrameSize(kFrame);
    director.setDesignResolutionSize(kFrame.width, kFrame.height, ResolutionPolicy::ShowAll);
    backend.setDesignSize(director.getWinSize());
    backend.setFastCopies(mode.fastCopies);
    seedRandom(1);
    setUp();

    Run run;
    DrawList list;
    list.setSkipsHidden(mode.skipHidden);
    std::vector<SdlCall> calls;
    backend.setCallLog(&calls);
    uint64_t labelRendersBefore = 0;
    for (int frame = 0; frame < warmUpFrames + kMeasuredFrames; ++frame) {
        if (frame == warmUpFrames) labelRendersBefore = Label::renderCount();
        auto start = Clock::now();
        director.mainLoop(1.0f / 60);
        const double u = millisecondsSince(start);
        start = Clock::now();
        director.drawScene(list);
        backend.render(list);
        backend.present();
        const double d = millisecondsSince(start);
        if (frame >= warmUpFrames && (frame - warmUpFrames) % kPictureEvery == 0)
            run.pictures.push_back(backend.readPixels());
        start = Clock::now();
        replayBare(backend.sdlRenderer(), calls);
        const double b = millisecondsSince(start);
        if (u + d > run.worstUpdate + run.worstDraw) {
            run.worstFrame = frame;
            run.worstUpdate = u;
            run.worstDraw = d;
        }
        if (frame < warmUpFrames) {
            run.worstWarmUp = std::max(run.worstWarmUp, u + d);
            continue;
        }
        run.update.push_back(u);
        run.draw.push_back(d);
        run.bare.push_back(b);
    }
    run.labelRenders = Label::renderCount() - labelRendersBefore;
    run.drawCalls = backend.lastDrawCalls();
    run.commands = list.size();
    run.hidden = list.hiddenCount();
    backend.setCallLog(nullptr);
    return run;
}

// Prints the runs of one scene, one per mode; returns each draw median against "before".
std::vector<double> report(const char* scene, int warmUpFrames, const std::vector<Run>& runs) {
    std::printf("\n%s: %d frames after %d of warm-up, %gx%g software renderer\n", scene, kMeasuredFrames,
                warmUpFrames, kFrame.width, kFrame.height);
    std::printf("%-14s %8s %8s %8s %8s %8s %8s %7s %6s %6s %6s %6s\n", "ms a frame", "update", "draw",
                "draw p95", "p99", "max", "bare", "ratio", "calls", "drawn", "hidden", "texts");
    std::vector<double> ratios;
    for (size_t m = 0; m < runs.size(); ++m) {
        const Run& r = runs[m];
        std::vector<double> ours(r.update.size());
        for (size_t k = 0; k < ours.size(); ++k)
            ours[k] = r.update[k] + r.draw[k];
        const double worst = std::max(r.worstWarmUp, *std::max_element(ours.begin(), ours.end()));
        std::printf("%-14s %8.3f %8.3f %8.3f %8.3f %8.3f %8.3f %7.2f %6zu %6zu %6zu %6llu\n", kModes[m].name,
                    percentile(r.update, 0.5), percentile(r.draw, 0.5), percentile(r.draw, 0.95),
                    percentile(ours, 0.99), worst, percentile(r.bare, 0.5),
                    percentile(ours, 0.5) / percentile(r.bare, 0.5), r.drawCalls, r.commands, r.hidden,
                    static_cast<unsigned long long>(r.labelRenders));
        ratios.push_back(percentile(r.draw, 0.5) / percentile(runs[0].draw, 0.5));
    }
    for (size_t m = 0; m < runs.size(); ++m)
        std::printf("%s: slowest frame %d (update %.3f + draw %.3f ms)\n", kModes[m].name, runs[m].worstFrame,
                    runs[m].worstUpdate, runs[m].worstDraw);
    const bool same = std::all_of(runs.begin(), runs.end(), [&](const Run& r) {
        return r.pictures.size() == runs[0].pictures.size() &&
               std::equal(r.pictures.begin(), r.pictures.end(), runs[0].pictures.begin(),
                          [](const Image& a, const Image& b) { return !a.rgba.empty() && a.rgba == b.rgba; });
    });
    std::printf(
        "draw against before: skip hidden %.2f, skip + copies %.2f; pictures of every %dth frame %s\n",
        ratios[1], ratios[2], kPictureEvery, same ? "pixel-identical" : "DIFFER");
    std::printf("p99, max: update + draw of the measured frames, the max of every frame, the warm-up's\n"
                "included (goal: no battle frame over 4 ms);\n"
                "ratio: (update + draw) / bare replay of the same SDL calls, medians (goal at most 1.3);\n"
                "texts: label texts rendered during the measured frames (goal 0)\n");
    return ratios;
}

// A player past the story with the first six catalogue heroes, level 10, in the team, written into
// the writable directory (over what an earlier run left there) and read afresh.
void writePlayer() {
    const std::string dir = FileUtils::instance().getWritablePath();
    std::ofstream(dir + "/settings.json") << R"({"first": true})";
    JsonValue roster = JsonValue::array();
    const auto heroes = Config::sharedConfig()->getHerosType();
    int k = 0;
    for (auto it = heroes.begin(); it != heroes.end() && k < 6; ++it, ++k) {
        JsonValue card = JsonValue::object();
        card.set("type", it->first);
        card.set("level", 10);
        card.set("pos", k + 1);
        card.set("index", k);
        roster.append(card);
    }
    std::ofstream(dir + "/myhero.json") << roster.toCompactString();
    SettingsStore::instance().reload();
}

// The stage list and its battle as a player meets them: the world map page of the main scene,
// the list of a city over it for kListFrames drawn frames (a tap comes 0.25 s after it opened at
// the earliest), then a battle of six against six of that list at action interval 1. Prints the
// list's frames and the battle's set-up (the tap's work before the battle's first frame).
void battleFrame(SdlRenderBackend& backend) {
    // Each mode starts from the same player: the battle keeps the speed chosen in the settings, so
    // the taps below would otherwise start every mode's battle where the previous mode left it.
    writePlayer();
    GameData::resetForTests();
    Director& director = Director::instance();
    auto scene = engine::create<SceneGame>(0);
    director.runWithScene(scene);
    director.mainLoop(0); // the scene enters
    auto warButton = makeRef<Node>();
    warButton->setTag(3);
    scene->menuPauseCallback(warButton.get());
    scene->getChildByTag(kMapPageTag)->addChild(engine::create<FightLayer>(kListCity));
    DrawList list;
    double firstListFrame = 0, slowestListFrame = 0;
    for (int frame = 0; frame < kListFrames; ++frame) {
        const auto start = Clock::now();
        director.mainLoop(1.0f / 60);
        director.drawScene(list);
        backend.render(list);
        backend.present();
        (frame == 0 ? firstListFrame : slowestListFrame) =
            std::max(frame == 0 ? firstListFrame : slowestListFrame, millisecondsSince(start));
    }
    const auto start = Clock::now();
    BattleScene* battle =
        startBattle(readStageRecords("map_" + std::to_string(kListCity) + ".json")[kListStage], 0);
    const double setUp = millisecondsSince(start);
    std::printf("stage list: first frame %.3f ms, slowest of the %d after it %.3f ms; the battle's set-up "
                "%.3f ms\n",
                firstListFrame, kListFrames - 1, slowestListFrame, setUp);
    if (!battle) return;
    battle->changeSpeed(nullptr);
    battle->changeSpeed(nullptr);
}

void BM_SceneFramesAgainstBareReplay(benchmark::State& state) {
    installHeadlessPlatform();
    const std::string dir = writeImages();
    FileUtils::instance().setSearchPaths({dir, CINNABAR_RES_DIR});
    const std::string data = makeTemporaryDirectory("cinnabar-bench-data-XXXXXX");
    FileUtils::instance().setWritablePath(data);
    auto owned = SdlRenderBackend::createOffscreen(kFrame);
    if (dir.empty() || data.empty() || !owned) {
        state.SkipWithError("no off-screen renderer or temporary directory");
        return;
    }
    SdlRenderBackend& backend = *owned;
    Platform::instance().setRenderBackend(std::move(owned));

    std::vector<double> battleRatios;
    for (auto _ : state) {
        std::vector<Run> busy, battle;
        for (const Mode& mode : kModes)
            busy.push_back(measure(backend, mode, kWarmUpFrames,
                                   [] { Director::instance().runWithScene(busyScene()); }));
        for (const Mode& mode : kModes)
            battle.push_back(
                measure(backend, mode, kBattleWarmUpFrames, [&backend] { battleFrame(backend); }));
        report("synthetic scene", kWarmUpFrames, busy);
        battleRatios = report("battle frame", kBattleWarmUpFrames, battle);
    }
    state.counters["battle_skip_hidden"] = battleRatios[1];
    state.counters["battle_skip_and_copies"] = battleRatios[2];

    Director::instance().reset();
    GameData::resetForTests();
    Platform::instance().setRenderBackend(nullptr);
    std::filesystem::remove_all(dir);
    std::filesystem::remove_all(data);
}

} // namespace

BENCHMARK(BM_SceneFramesAgainstBareReplay)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
