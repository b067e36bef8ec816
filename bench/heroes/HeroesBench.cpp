// The hero picker over 10 and over 10,000 owned cards, and the hero page of a full team, at
// 640x960 on the software renderer. Goals: the picker's build stays within one frame whatever the
// roster (it makes only the rows in view; what is left grows with the roster is a pass over it); a scrolling
// frame (update, draw list, backend) costs the same with 10,000 rows as with 10, because rows outside the
// view are neither drawn nor laid out (nor searched when a touch goes down); turning the hero page's pages
// stays within the busy-frame budget of the render bench.
#include "core/Config.h"
#include "core/GameData.h"
#include "heroes/HeroLayer.h"
#include "heroes/HeroListLayer.h"

#include "bench/support/OffscreenStage.h"

#include "engine/base/FileUtils.h"
#include "engine/base/JsonValue.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/TouchDispatcher.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

using namespace engine;

namespace {

constexpr Size kFrame(640, 960);
constexpr int kSmallRoster = 10;
constexpr int kMiddleRoster = 1000;
constexpr int kLargeRoster = 10000;
constexpr int kWarmUpFrames = 30;
constexpr int kMeasuredFrames = 300;
constexpr int kBuilds = 5;
constexpr int kDragRounds = 3;
// The four-star heroes: types 36 to 107.
constexpr int kFirstType = 36;
constexpr int kTypes = 72;

using bench::Clock;
using bench::median;
using bench::millisecondsSince;
using bench::percentile;

/// The off-screen stage with a writable directory of its own.
class Stage : public bench::OffscreenStage {
public:
    Stage() : OffscreenStage(kFrame, CINNABAR_RES_DIR) {
        m_dir = (std::filesystem::temp_directory_path() / "cinnabar-bench-heroes-XXXXXX").string();
        if (!mkdtemp(m_dir.data())) m_dir.clear();
        FileUtils::instance().setWritablePath(m_dir + "/");
    }
    ~Stage() {
        if (!m_dir.empty()) std::filesystem::remove_all(m_dir);
    }
    bool ready() const { return hasRenderer() && !m_dir.empty(); }

    /// A roster of n cards, the first inTeam of them in the team; loaded before it returns.
    void ownCards(int n, int inTeam) {
        JsonValue roster = JsonValue::array();
        for (int i = 0; i < n; ++i) {
            JsonValue card = JsonValue::object();
            card.set("type", kFirstType + i % kTypes);
            card.set("level", 1 + i % 90);
            card.set("pos", i < inTeam ? i + 1 : 0);
            card.set("index", i);
            roster.append(card);
        }
        std::ofstream(m_dir + "/myhero.json") << roster.toCompactString();
        GameData::resetForTests();
        GameData::shareGameData();
    }

    /// Frames while a finger drags from one point by a step each frame, turning back at the ends
    /// of its path; the warm-up frames are not counted.
    std::vector<double> dragFrames(Vec2 from, Vec2 step, int stepsPerLeg) {
        TouchDispatcher* touches = Director::instance().getTouchDispatcher();
        std::vector<double> samples;
        Vec2 at = from;
        touches->touchBegan(at);
        for (int i = 0; i < kWarmUpFrames + kMeasuredFrames; ++i) {
            const bool back = (i / stepsPerLeg) % 2 == 1;
            at = at + (back ? step * -1.0f : step);
            touches->touchMoved(at);
            const double ms = frame();
            if (i >= kWarmUpFrames) samples.push_back(ms);
        }
        touches->touchEnded(at);
        frame();
        return samples;
    }

private:
    std::string m_dir;
};

struct PickerFigures {
    double buildMs = 0;
    double frameMedian = 0, frameP95 = 0;
    size_t commands = 0;
    uint64_t labelRenders = 0;
    double touchDownMs = 0;
};

PickerFigures measurePicker(Stage& stage, int cards) {
    PickerFigures figures;
    stage.ownCards(cards, 0);
    // The pictures and fonts load with the first build; the median of a few builds after it.
    RefPtr<HeroListLayer> picker = create<HeroListLayer>(HeroType{}, kPickerLevelUpMode);
    std::vector<double> builds;
    for (int i = 0; i < kBuilds; ++i) {
        picker = nullptr; // its teardown is not part of the build
        const auto start = Clock::now();
        picker = create<HeroListLayer>(HeroType{}, kPickerLevelUpMode);
        builds.push_back(millisecondsSince(start));
    }
    figures.buildMs = median(builds);
    stage.show(picker);
    const uint64_t rendersBefore = Label::renderCount();
    // Up and down through the first rows, 4 points a frame, 100 frames each way; of a few such
    // drags the quietest, as other work on the machine only ever adds time.
    figures.frameMedian = 1e9;
    for (int round = 0; round < kDragRounds; ++round) {
        const std::vector<double> frames = stage.dragFrames({320, 300}, {0, 4}, 100);
        if (median(frames) >= figures.frameMedian) continue;
        figures.frameMedian = median(frames);
        figures.frameP95 = percentile(frames, 0.95);
    }
    figures.labelRenders = (Label::renderCount() - rendersBefore) / kDragRounds;
    // A touch going down looks for its widget among all rows, in view or not.
    TouchDispatcher* touches = Director::instance().getTouchDispatcher();
    const auto start = Clock::now();
    touches->touchBegan({320, 300});
    figures.touchDownMs = millisecondsSince(start);
    touches->touchCancelled({320, 300});
    figures.commands = stage.drawCommands();
    return figures;
}

void BM_PickerAtTenAndTenThousandCards(benchmark::State& state) {
    Stage stage;
    if (!stage.ready()) return state.SkipWithError("no off-screen renderer or temporary directory");
    PickerFigures small, middle, large;
    for (auto _ : state) {
        small = measurePicker(stage, kSmallRoster);
        middle = measurePicker(stage, kMiddleRoster);
        large = measurePicker(stage, kLargeRoster);
    }
    const double buildRatio = large.buildMs / small.buildMs;
    const double perRowRatio = buildRatio * kSmallRoster / kLargeRoster;
    // Ten rows stay in the caches; from 1,000 rows on the time a row is what it will stay.
    const double perRowFromMiddle = (large.buildMs / kLargeRoster) / (middle.buildMs / kMiddleRoster);
    const double frameRatio = large.frameMedian / small.frameMedian;
    std::printf("hero picker, level-up mode, %gx%g software renderer\n", kFrame.width, kFrame.height);
    std::printf("%-8s %12s %12s %14s %14s %10s %14s %14s\n", "cards", "build ms", "us a row", "frame median",
                "frame p95", "commands", "texts a drag", "touch down ms");
    for (const auto& [cards, f] : {std::pair{kSmallRoster, &small}, std::pair{kMiddleRoster, &middle},
                                   std::pair{kLargeRoster, &large}})
        std::printf("%-8d %12.2f %12.2f %14.3f %14.3f %10zu %14llu %14.3f\n", cards, f->buildMs,
                    1000 * f->buildMs / cards, f->frameMedian, f->frameP95, f->commands,
                    static_cast<unsigned long long>(f->labelRenders), f->touchDownMs);
    std::printf("ratio 10,000 / 10: build %.1f (time a row %.2f; goal: the build within a frame), scrolling "
                "frame %.2f (goal about 1)\n",
                buildRatio, perRowRatio, frameRatio);
    std::printf("time a row, 10,000 / 1,000: %.2f (only the pass over the roster grows)\n", perRowFromMiddle);
    state.counters["build_ratio"] = buildRatio;
    state.counters["row_time_ratio"] = perRowRatio;
    state.counters["row_time_ratio_from_1000"] = perRowFromMiddle;
    state.counters["frame_ratio"] = frameRatio;
}

void BM_HeroPageOfAFullTeamTurningPages(benchmark::State& state) {
    Stage stage;
    if (!stage.ready()) return state.SkipWithError("no off-screen renderer or temporary directory");
    std::vector<double> frames;
    for (auto _ : state) {
        stage.ownCards(kLargeRoster, 6);
        stage.show(create<HeroLayer>());
        // Swipes of 60 frames, 8 points a frame, right to left and back.
        frames = stage.dragFrames({600, 500}, {-8, 0}, 60);
    }
    std::printf(
        "hero page, six team cards, roster of %d: turning frame median %.3f ms, p95 %.3f ms, %zu commands\n",
        kLargeRoster, median(frames), percentile(frames, 0.95), stage.drawCommands());
    std::printf("goal: within the busy frame of bench_render (its update + draw) on the same machine\n");
    state.counters["frame_median_ms"] = median(frames);
    state.counters["frame_p95_ms"] = percentile(frames, 0.95);
}

} // namespace

BENCHMARK(BM_PickerAtTenAndTenThousandCards)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HeroPageOfAFullTeamTurningPages)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
