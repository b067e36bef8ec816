// The equipment list in level-up mode (every owned item a row) at 640x960 on the software
// renderer, with the game's own pictures. Measured: building the page with 200 items (the
// inventory's cap), alone and with its first frame drawn, against one 1/60 s frame; and the cost
// of one frame while a finger drags the list, with 10 to 200 items. Goals: a build within one
// frame, and a dragging frame whose cost does not grow with the number of items.
#include "core/Config.h"
#include "core/GameData.h"
#include "core/SaveFiles.h"
#include "equipment/ZhuangBeiListLayer.h"

#include "bench/support/OffscreenStage.h"

#include "engine/base/FileUtils.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TouchDispatcher.h"

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <iterator>
#include <vector>

using namespace engine;

namespace {

constexpr Size kFrame(640, 960);
constexpr double kFrameBudgetMs = 1000.0 / 60;
constexpr int kItemCap = 200;
constexpr int kWarmUpBuilds = 3;
constexpr int kMeasuredBuilds = 30;
constexpr int kWarmUpFrames = 60;
constexpr int kDragRounds = 3;
constexpr int kMeasuredFrames = 300;
constexpr float kDragStep = 6;     // design units a frame
constexpr int kDragHalfCycle = 60; // frames in one direction before the finger turns
const int kItemCounts[] = {10, 50, 100, 200};

using bench::Clock;
using bench::millisecondsSince;
using bench::percentile;

/// The page writes a diagnostic line per item on every build: they go to /dev/null while it is
/// measured, so that the figures are the page's and not the terminal's.
class QuietStdout {
public:
    QuietStdout() {
        std::fflush(stdout);
        m_saved = dup(STDOUT_FILENO);
        const int null = open("/dev/null", O_WRONLY);
        dup2(null, STDOUT_FILENO);
        close(null);
    }
    ~QuietStdout() {
        std::fflush(stdout);
        dup2(m_saved, STDOUT_FILENO);
        close(m_saved);
    }
    QuietStdout(const QuietStdout&) = delete;
    QuietStdout& operator=(const QuietStdout&) = delete;

private:
    int m_saved;
};

/// A player owning n items of every kind of the catalogue in turn, at levels 1 to 30.
void ownItems(int n) {
    std::vector<ZhuangBeiType> items;
    std::vector<int> types;
    for (const auto& [type, entry] : Config::sharedConfig()->getZhuangBei())
        if (type % 100 != 0) types.push_back(type);
    for (int i = 0; i < n && !types.empty(); ++i) {
        ZhuangBeiType item;
        item.type = types[size_t(i) % types.size()];
        item.level = 1 + i % 30;
        items.push_back(item);
    }
    writeSaveFile(kEquipmentFile, equipmentJson(items, SavePositions({}, items)));
    GameData::resetForTests();
    GameData::shareGameData();
}

RefPtr<ZhuangBeiListLayer> openList(Scene& scene) {
    auto page = engine::create<ZhuangBeiListLayer>(HeroType{}, -1, ZhuangBeiType{});
    scene.addChild(page, 10);
    return page;
}

void buildTimes(Scene& scene, bench::OffscreenStage& stage) {
    ownItems(kItemCap);
    std::vector<double> init, withFrame;
    uint64_t textsRendered = 0;
    {
        QuietStdout quiet;
        for (int k = 0; k < kWarmUpBuilds + kMeasuredBuilds; ++k) {
            const auto start = Clock::now();
            RefPtr<ZhuangBeiListLayer> page = openList(scene);
            const double built = millisecondsSince(start);
            const uint64_t rendersBefore = Label::renderCount();
            stage.frame();
            const double drawn = millisecondsSince(start);
            textsRendered = Label::renderCount() - rendersBefore;
            page->removeFromParent();
            page = nullptr;
            stage.frame();
            if (k < kWarmUpBuilds) continue;
            init.push_back(built);
            withFrame.push_back(drawn);
        }
    }
    std::printf("build of the list with %d items, %d builds after %d of warm-up (budget %.2f ms)\n", kItemCap,
                kMeasuredBuilds, kWarmUpBuilds, kFrameBudgetMs);
    std::printf("%-26s %10s %10s\n", "ms", "median", "p95");
    std::printf("%-26s %10.3f %10.3f\n", "init", percentile(init, 0.5), percentile(init, 0.95));
    std::printf("%-26s %10.3f %10.3f\n", "init and first frame", percentile(withFrame, 0.5),
                percentile(withFrame, 0.95));
    std::printf("texts rendered by the first frame: %llu (the rows in view hold about 20)\n",
                static_cast<unsigned long long>(textsRendered));
    std::printf("within one frame: %s\n\n", percentile(withFrame, 0.95) <= kFrameBudgetMs ? "yes" : "no");
}

/// What dragging the list with n items costs a frame.
struct DragCost {
    double median = 0, p95 = 0;
    size_t commands = 0;
};

DragCost dragFrames(Scene& scene, bench::OffscreenStage& stage, int n) {
    ownItems(n);
    std::vector<double> samples;
    QuietStdout quiet;
    RefPtr<ZhuangBeiListLayer> page = openList(scene);
    TouchDispatcher* touches = Director::instance().getTouchDispatcher();
    Vec2 finger(kFrame.width / 2, kFrame.height / 2);
    touches->touchBegan(finger);
    for (int frame = 0; frame < kWarmUpFrames + kMeasuredFrames; ++frame) {
        finger.y += (frame / kDragHalfCycle) % 2 ? -kDragStep : kDragStep;
        const auto start = Clock::now();
        touches->touchMoved(finger);
        stage.frame();
        if (frame >= kWarmUpFrames) samples.push_back(millisecondsSince(start));
    }
    touches->touchEnded(finger);
    const DragCost cost{percentile(samples, 0.5), percentile(samples, 0.95), stage.drawCommands()};
    page->removeFromParent();
    stage.frame();
    return cost;
}

void scrollCosts(Scene& scene, bench::OffscreenStage& stage) {
    // The machine may be busy with other work: the counts take turns, and each keeps its best round.
    std::vector<DragCost> best(std::size(kItemCounts));
    for (int round = 0; round < kDragRounds; ++round)
        for (size_t k = 0; k < best.size(); ++k) {
            const DragCost cost = dragFrames(scene, stage, kItemCounts[k]);
            if (round == 0 || cost.median < best[k].median) best[k] = cost;
        }
    std::printf("one frame while dragging the list, %d frames after %d of warm-up, best of %d rounds\n",
                kMeasuredFrames, kWarmUpFrames, kDragRounds);
    std::printf("%-8s %10s %10s %16s\n", "items", "median ms", "p95 ms", "draw commands");
    for (size_t k = 0; k < best.size(); ++k)
        std::printf("%-8d %10.3f %10.3f %16zu\n", kItemCounts[k], best[k].median, best[k].p95,
                    best[k].commands);
    std::printf("median frame with %d items / with %d items: %.2f (goal: about 1)\n",
                kItemCounts[best.size() - 1], kItemCounts[0], best.back().median / best.front().median);
}

void BM_EquipmentList(benchmark::State& state) {
    std::string writable = (std::filesystem::temp_directory_path() / "cinnabar-bench-XXXXXX").string();
    bench::OffscreenStage stage(kFrame, CINNABAR_RES_DIR "/");
    if (!mkdtemp(writable.data()) || !stage.hasRenderer()) {
        state.SkipWithError("no off-screen renderer or temporary directory");
        return;
    }
    FileUtils::instance().setWritablePath(writable + "/");
    auto scene = Scene::create();
    Director::instance().runWithScene(scene);

    for (auto _ : state) {
        buildTimes(*scene, stage);
        scrollCosts(*scene, stage);
    }
    std::filesystem::remove_all(writable);
}

} // namespace

BENCHMARK(BM_EquipmentList)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
