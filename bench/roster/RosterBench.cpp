// A player owning 10 and 10,000 cards (200 items worn by the first 200), at 640x960 on the software
// renderer. Measured: loading the player state at the start of a process (a child process, which
// also tells its peak memory once the home page is drawn) and again within one, a battle's set-up,
// the saves of a battle won with a card drop, and, for every page, its build and the median cost of
// a still frame. Goals at 10,000 cards: a load within 25 ms and 12 MiB above the game at 10 cards,
// a drop's saves within 20 ms, a frame of every page as cheap as at 10 cards. Usage: bench_roster
// [DIR] (the writable directory, on the disk whose fsync is to be measured; a temporary one by
// default).
#include "battle/BattleScene.h"
#include "battle/DropRoll.h"
#include "core/Config.h"
#include "core/GameData.h"
#include "core/SaveFiles.h"
#include "equipment/ZhuangBeiListLayer.h"
#include "heroes/GroupLayer.h"
#include "heroes/HeroLayer.h"
#include "heroes/HeroListLayer.h"
#include "home/HomeLayer.h"
#include "shop/TuJianLayer.h"
#include "shop/shopLayer.h"

#include "bench/support/OffscreenStage.h"
#include "bench/support/PlayerFiles.h"

#include "engine/base/FileUtils.h"
#include "engine/base/JsonValue.h"
#include "engine/base/SettingsStore.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

using namespace engine;

namespace {

constexpr int kStarts = 7;
constexpr int kLoads = 7;
constexpr int kSetUps = 9;
constexpr int kDrops = 9;
constexpr int kWarmUpFrames = 20;
constexpr int kMeasuredFrames = 120;

using bench::Clock;
using bench::median;

double medianOf(int runs, const std::function<void()>& before, const std::function<void()>& measured) {
    std::vector<double> samples;
    for (int i = 0; i < runs; ++i) {
        before();
        const auto start = Clock::now();
        measured();
        samples.push_back(bench::millisecondsSince(start));
    }
    return median(samples);
}

FILE* g_report = stdout;

/// Save files of n cards, six of them in the team, the first 200 wearing items.
void writePlayer(const std::string& dir, int n) { bench::writePlayer(dir, n, bench::kWornItems); }

void loadPlayer() {
    GameData::resetForTests();
    SettingsStore::instance().reload();
    GameData::shareGameData();
}

/// The off-screen stage, measuring still frames.
class Stage : public bench::OffscreenStage {
public:
    Stage() : OffscreenStage(bench::kFrame, CINNABAR_RES_DIR) {}

    double stillFrame() {
        for (int i = 0; i < kWarmUpFrames; ++i)
            frame();
        std::vector<double> samples;
        for (int i = 0; i < kMeasuredFrames; ++i)
            samples.push_back(frame());
        return median(samples);
    }
};

/// The child's part, a start of the game: the player of dir loaded (the catalogue already is) and
/// the home page drawn; prints the load's milliseconds and the peak in KiB.
int startChild(const std::string& dir) {
    Stage stage;
    if (!stage.hasRenderer()) return 1;
    FileUtils::instance().setWritablePath(dir);
    SettingsStore::instance().reload();
    Config::sharedConfig();
    const auto start = Clock::now();
    GameData::shareGameData();
    const double loadMs = bench::millisecondsSince(start);
    stage.show(create<HomeLayer>());
    for (int i = 0; i < 5; ++i)
        stage.frame();
    std::fprintf(g_report, "%f %ld\n", loadMs, bench::kibibytesOf("VmHWM:"));
    return 0;
}

struct Start {
    double loadMs = 0, peakMiB = 0;
};

/// A child process started on the player of dir: its load and its peak memory.
Start childStart(const std::string& dir) {
    const std::string text = bench::childOutput({"--start", dir});
    Start figures;
    long peak = 0;
    if (std::sscanf(text.c_str(), "%lf %ld", &figures.loadMs, &peak) == 2)
        figures.peakMiB = double(peak) / 1024;
    return figures;
}

JsonValue stageRecord() {
    JsonValue slots = JsonValue::object();
    for (int k = 1; k <= 6; ++k)
        slots.set("chaPos" + std::to_string(k), 200 + k);
    JsonValue record = JsonValue::object();
    record.set("startData", slots);
    record.set("chalevel", 1);
    record.set("coin", 100);
    record.set("xp", 10);
    record.set("card", 108);
    record.set("sword", -1);
    return record;
}

struct Figures {
    double startLoadMs = 0, loadMs = 0, peakMiB = 0, setUpMs = 0, dropMs = 0, writeMs = 0;
    size_t fileBytes = 0;
};

Figures measurePlayer(Stage& stage, const std::string& dir, int n) {
    Figures f;
    writePlayer(dir, n);
    std::vector<double> loads, peaks;
    for (int i = 0; i < kStarts; ++i) {
        const Start start = childStart(dir);
        loads.push_back(start.loadMs);
        peaks.push_back(start.peakMiB);
    }
    f.startLoadMs = median(loads);
    f.peakMiB = median(peaks);
    f.loadMs = medianOf(
        kLoads, [] {}, loadPlayer);
    stage.show(nullptr);
    const JsonValue record = stageRecord();
    std::vector<RefPtr<BattleScene>> warm; // keeps the backdrops (one of five at random) loaded
    for (int i = 0; i < kSetUps; ++i)
        warm.push_back(create<BattleScene>(record, 0, 0));
    f.setUpMs = medianOf(
        kSetUps, [] {}, [&] { create<BattleScene>(record, 0, 0); });
    // A won battle's saves: the reward (settings) and a card drop (the roster).
    GameData* data = GameData::shareGameData();
    f.dropMs = medianOf(
        kDrops, [] {},
        [&] {
            data->setData(data->money + 100, data->xp + 10);
            int card = 108, item = -1;
            DropRoll::roll(card, item, [] { return 0u; });
        });
    const std::string text = FileUtils::instance().getStringFromFile(dir + kRosterFile);
    f.fileBytes = text.size();
    f.writeMs = medianOf(
        kDrops, [] {}, [&] { FileUtils::instance().writeFileAtomically(dir + "copy.json", text); });
    return f;
}

/// A row of the player table: the figure at both roster sizes, and its goal.
void printRow(const char* label, int decimals, double small, double large, const char* goal = "") {
    std::fprintf(g_report, "%-34s %12.*f %12.*f %12s\n", label, decimals, small, decimals, large, goal);
}

struct Page {
    const char* name;
    std::function<RefPtr<Node>()> make;
};

const std::vector<Page>& pages() {
    static const std::vector<Page> all = {
        {"home", [] { return RefPtr<Node>(create<HomeLayer>()); }},
        {"formation", [] { return RefPtr<Node>(create<GroupLayer>()); }},
        {"hero page", [] { return RefPtr<Node>(create<HeroLayer>()); }},
        {"hero picker", [] { return RefPtr<Node>(create<HeroListLayer>(HeroType{}, kPickerAddMode)); }},
        {"equipment list",
         [] { return RefPtr<Node>(create<ZhuangBeiListLayer>(HeroType{}, -1, ZhuangBeiType{})); }},
        {"shop", [] { return RefPtr<Node>(create<shopLayer>()); }},
        {"handbook", [] { return RefPtr<Node>(create<TuJianLayer>()); }},
        {"battle", [] { return RefPtr<Node>(create<BattleScene>(stageRecord(), 0, 0)); }},
    };
    return all;
}

struct PageFigures {
    double buildMs = 0, frameMs = 0;
};

std::vector<PageFigures> measurePages(Stage& stage, const std::string& dir, int n) {
    writePlayer(dir, n);
    loadPlayer();
    std::vector<PageFigures> figures;
    for (const Page& page : pages()) {
        page.make(); // pictures and fonts load with the first build
        PageFigures f;
        RefPtr<Node> built;
        f.buildMs = medianOf(
            5, [&] { built = nullptr; }, [&] { built = page.make(); });
        stage.show(built);
        f.frameMs = stage.stillFrame();
        figures.push_back(f);
    }
    stage.show(nullptr);
    return figures;
}

} // namespace

int main(int argc, char** argv) {
    bench::silenceStdout();
    g_report = bench::report();
    if (argc == 3 && std::string(argv[1]) == "--start") return startChild(argv[2]);
    std::string root =
        argc > 1 ? argv[1] : (std::filesystem::temp_directory_path() / "cinnabar-roster-XXXXXX").string();
    if (argc <= 1 && !mkdtemp(root.data())) return 1;
    std::filesystem::create_directories(root);
    Stage stage;
    if (!stage.hasRenderer()) {
        std::fprintf(g_report, "no off-screen renderer\n");
        return 1;
    }
    const std::string smallDir = root + "/small/", largeDir = root + "/large/";
    std::filesystem::create_directories(smallDir);
    std::filesystem::create_directories(largeDir);
    const Figures small = measurePlayer(stage, smallDir, bench::kSmallRoster);
    const Figures large = measurePlayer(stage, largeDir, bench::kLargeRoster);

    std::fprintf(g_report, "roster of %d and %d cards, %d items worn, %gx%g software renderer\n",
                 bench::kSmallRoster, bench::kLargeRoster, bench::kWornItems, bench::kFrame.width,
                 bench::kFrame.height);
    std::fprintf(g_report, "%-34s %12d %12d %12s\n", "", bench::kSmallRoster, bench::kLargeRoster, "goal");
    printRow("load ms, at start", 2, small.startLoadMs, large.startLoadMs, "<= 25");
    printRow("  again in the same process", 2, small.loadMs, large.loadMs);
    printRow("peak MiB, home page drawn", 1, small.peakMiB, large.peakMiB);
    std::fprintf(g_report, "%-34s %12s %12.1f %12s\n", "  above the game at 10 cards", "",
                 large.peakMiB - small.peakMiB, "<= 12");
    printRow("battle set-up ms", 3, small.setUpMs, large.setUpMs, "flat");
    printRow("saves of a won battle's drop ms", 2, small.dropMs, large.dropMs, "<= 20");
    printRow("  atomic write of the roster ms", 2, small.writeMs, large.writeMs);
    printRow("  roster file bytes", 0, double(small.fileBytes), double(large.fileBytes));

    const std::vector<PageFigures> smallPages = measurePages(stage, smallDir, bench::kSmallRoster);
    const std::vector<PageFigures> largePages = measurePages(stage, largeDir, bench::kLargeRoster);
    std::fprintf(g_report, "\n%-16s %12s %12s %12s %12s %12s\n", "page", "build ms 10", "10,000",
                 "frame ms 10", "10,000", "frame ratio");
    for (size_t i = 0; i < pages().size(); ++i)
        std::fprintf(g_report, "%-16s %12.2f %12.2f %12.3f %12.3f %12.2f\n", pages()[i].name,
                     smallPages[i].buildMs, largePages[i].buildMs, smallPages[i].frameMs,
                     largePages[i].frameMs, largePages[i].frameMs / smallPages[i].frameMs);
    std::fprintf(g_report, "goal: every frame ratio about 1\n");
    if (argc <= 1) std::filesystem::remove_all(root);
    return 0;
}
