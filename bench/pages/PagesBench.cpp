// Every page and pop-up of the game opened the way a player opens it, by taps on the main scene,
// at 640x960 on the software renderer, for a player of 10 cards and one of 10,000 cards with 200
// items worn. Measured: from the release of the last tap (the one that opens the page) to the end
// of the next drawn frame, in a fresh process (the first open) and again in the same process
// over a new main scene (warm), and the process's peak memory after the first open; min, median
// and max over fresh processes. Of the first open, also how long that frame waited for pictures
// to decode and how long it spent uploading them (what pictures made ready ahead would take
// out of it). A tour of every page in one process gives the resident memory at its end. Goals:
// every open within a frame (16.7 ms on 15 cores, 33 ms on 2), no first frame waiting for a
// decode, the tour within 40 MiB at 10 cards and 50 MiB at 10,000.
//
// usage: bench_pages [RUNS] [--press FRAMES]
//                                      every page, RUNS fresh processes each (5 by default),
//                                      each tap held down for FRAMES frames (1 by default: the
//                                      quickest tap; a player's lasts some 5 to 8)
//        bench_pages --player DIR CARDS      writes the save files of a player of CARDS cards
//        bench_pages --page NAME DIR [--marks]
//                                      one first open of the page on the player of DIR; with
//                                      --marks, writes "bench-mark" to /dev/null just before
//                                      the release and after the frame, so that a tracer can
//                                      tell the open's system calls from the rest
#include "core/GameData.h"
#include "scenes/SceneGame.h"

#include "bench/support/OffscreenStage.h"
#include "bench/support/PlayerFiles.h"
#include "bench/support/ResidentParts.h"
#include "hosts/desktop/NodeSelector.h"
#include "hosts/desktop/TapTarget.h"

#include "engine/base/FileUtils.h"
#include "engine/base/SettingsStore.h"
#include "engine/render/TextureCache.h"
#include "engine/render/TextureWork.h"
#include "engine/scene/Director.h"
#include "engine/scene/TouchDispatcher.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

using namespace engine;

namespace {

// Five in the team: the formation keeps an empty slot for the picker's add mode.
constexpr int kTeam = 5;
constexpr int kDefaultRuns = 5;
constexpr int kWarmOpens = 5;
constexpr int kSettleFrames = 30;
// A battle runs at most this long (120 s of game time) before its result.
constexpr int kMaxBattleFrames = 60 * 150;
constexpr int kDrawEvery = 10;

/// The frames a tap is held down before its release (--press), paced as a phone's display
/// paces them when more than one.
int g_pressFrames = 1;
constexpr std::chrono::duration<double, std::milli> kFramePeriod(1000.0 / 60);

/// The taps that open a page from the home page of a new main scene: a node selector (as the
/// host's tapnode takes it), "@X,Y" for a point, or "?SELECTOR" for frames until a node shows
/// (the page that opens by itself, the battle's result). The last step is the one measured.
struct Page {
    const char* name;
    std::vector<std::string> steps;
    /// Opened in the tour; a second road to a page already there is not, so that the tour's
    /// resident memory stays comparable.
    bool toured = true;
};

const std::vector<Page>& pages() {
    static const std::vector<Page> all = {
        {"home", {"image=group1.png", "image=home1.png"}},
        {"formation", {"image=group1.png"}},
        {"hero page", {"image=hero1.png"}},
        {"picker, level-up", {"image=yinxiong1.png"}},
        {"picker, add", {"image=group1.png", "class=Button name=button"}},
        {"picker, change", {"image=hero1.png", "image=changhero1.png"}},
        {"card level-up", {"image=yinxiong1.png", "image=heroup1.png"}},
        {"item level-up", {"image=zhuangbei1.png", "image=heroup1.png"}},
        {"strengthening", {"image=hero1.png", "image=qianghua1.png"}},
        {"details", {"image=hero1.png", "class=ImageView tag=2"}},
        {"details, handbook", {"image=tujian1.png", "class=Button tag=0 image=headbk4.png"}, false},
        {"equipment list", {"image=zhuangbei1.png"}},
        {"world map", {"image=war1.png"}},
        {"stage list", {"image=war1.png", "class=Button text=延安府"}},
        {"battle start", {"image=war1.png", "class=Button text=延安府", "@320,620"}},
        {"result", {"image=war1.png", "class=Button text=延安府", "@320,620", "?class=GameOver"}},
        {"shop", {"image=store1.png"}},
        {"recruit", {"image=store1.png", "image=zhaomu1.png tag=0"}},
        {"store", {"image=store1.png", "image=chongzhi1.png"}},
        {"handbook", {"image=tujian1.png"}},
        {"rewards", {"image=levelup1.png"}},
        {"allowance", {"image=login1.png"}},
    };
    return all;
}

const Page* pageNamed(const std::string& name) {
    for (const Page& page : pages())
        if (name == page.name) return &page;
    return nullptr;
}

/// What the measured frame took: its milliseconds (negative when a step found nothing to tap)
/// and its pictures' work.
struct Opened {
    double ms = -1;
    TextureWork work;
};

/// The game on the off-screen stage: a new main scene, and the taps of a page's steps.
class Stage : public bench::OffscreenStage {
public:
    Stage() : OffscreenStage(bench::kFrame, CINNABAR_RES_DIR) {}

    void settle(int frames) {
        for (int i = 0; i < frames; ++i)
            frame();
    }

    /// A new main scene on its home page, settled.
    void newMainScene() {
        Director& director = Director::instance();
        auto scene = create<SceneGame>(0);
        if (director.getRunningScene())
            director.replaceScene(scene);
        else
            director.runWithScene(scene);
        settle(kSettleFrames);
    }

    /// Runs the steps; the figures of the last one (negative milliseconds when a step found
    /// nothing).
    Opened open(const Page& page, bool marks) {
        Opened opened;
        for (size_t i = 0; i < page.steps.size(); ++i) {
            const bool last = i + 1 == page.steps.size();
            opened = step(page.steps[i], last && marks);
            if (opened.ms < 0) {
                std::fprintf(stderr, "%s: step %s found nothing to tap\n", page.name, page.steps[i].c_str());
                return opened;
            }
            if (!last) settle(kSettleFrames);
        }
        return opened;
    }

private:
    void pressFrames() {
        if (g_pressFrames == 1) {
            frame();
            return;
        }
        auto next = bench::Clock::now();
        for (int i = 0; i < g_pressFrames; ++i) {
            next += std::chrono::duration_cast<bench::Clock::duration>(kFramePeriod);
            frame();
            std::this_thread::sleep_until(next);
        }
    }

    Opened step(const std::string& text, bool marks) {
        if (text[0] == '?') return untilShown(text.substr(1), marks);
        Vec2 point;
        if (text[0] == '@') {
            if (std::sscanf(text.c_str(), "@%f,%f", &point.x, &point.y) != 2) return {};
        } else {
            Node* target = find(text);
            if (!target) return {};
            const Rect box = target->worldBoundingBox();
            point = Vec2(box.midX(), box.midY());
        }
        TouchDispatcher* touches = Director::instance().getTouchDispatcher();
        touches->touchBegan(point);
        pressFrames();
        mark(marks);
        const TextureWork before = TextureWork::totals();
        const auto start = bench::Clock::now();
        touches->touchEnded(point);
        frame();
        const double ms = bench::millisecondsSince(start);
        mark(marks);
        return {ms, TextureWork::totals() - before};
    }

    /// Frames until a node matches; the figures of the frame it came in (its update and its
    /// drawing). The frames before are drawn one in kDrawEvery.
    Opened untilShown(const std::string& text, bool marks) {
        for (int i = 0; i < kMaxBattleFrames; ++i) {
            mark(marks);
            const TextureWork before = TextureWork::totals();
            const double updated = update();
            if (find(text)) {
                const double ms = updated + draw();
                mark(marks);
                return {ms, TextureWork::totals() - before};
            }
            if (i % kDrawEvery == 0) draw();
        }
        return {};
    }

    /// The top-most node that matches and that a tap at its centre reaches (a row scrolled out of
    /// its list or a page of a page view off the screen is passed over).
    static Node* find(const std::string& text) {
        std::string error;
        std::optional<NodeSelector> selector = NodeSelector::parse(text, error);
        Node* root = Director::instance().getRunningScene();
        const auto tappable = [](const Node& node) {
            const Rect box = node.worldBoundingBox();
            return !tapProblem(node, Vec2(box.midX(), box.midY()), Director::instance().getWinSize());
        };
        return selector && root ? selector->findTopMost(*root, tappable) : nullptr;
    }

    static void mark(bool marks) {
        static const int null = ::open("/dev/null", O_WRONLY);
        if (marks && write(null, "bench-mark", 10) < 0) std::perror("bench-mark");
    }
};

void loadPlayer(const std::string& dir) {
    FileUtils::instance().setWritablePath(dir);
    SettingsStore::instance().reload();
    GameData::shareGameData();
}

/// The save files of the benches' player of n cards in dir.
void writePlayer(const std::string& dir, int n) {
    Stage stage; // the catalogue needs the resources
    bench::writePlayer(dir, n, bench::kWornItems, kTeam);
}

/// The child's part: the first open of the page and kWarmOpens warm ones; prints the first's
/// milliseconds, the peak KiB after it, the first's decode waits and uploads (milliseconds,
/// and bytes uploaded) and the warm milliseconds.
int pageChild(const Page& page, const std::string& dir, bool marks) {
    Stage stage;
    if (!stage.hasRenderer()) return 1;
    loadPlayer(dir);
    stage.newMainScene();
    const Opened first = stage.open(page, marks);
    if (first.ms < 0) return 1;
    const long peak = bench::kibibytesOf("VmHWM:");
    std::string warm;
    for (int i = 0; !marks && i < kWarmOpens; ++i) {
        stage.newMainScene();
        warm += " " + std::to_string(stage.open(page, false).ms);
    }
    std::fprintf(bench::report(), "%f %ld %f %f %zu%s\n", first.ms, peak, first.work.decodeWaitMilliseconds,
                 first.work.uploadMilliseconds, first.work.uploadedBytes, warm.c_str());
    return 0;
}

/// The tour's child: every page opened in turn, each from a new main scene; prints the resident
/// KiB at the end, its parts and the bytes of the texture cache.
int tourChild(const std::string& dir) {
    Stage stage;
    if (!stage.hasRenderer()) return 1;
    loadPlayer(dir);
    for (const Page& page : pages()) {
        if (!page.toured) continue;
        stage.newMainScene();
        if (stage.open(page, false).ms < 0) return 1;
        stage.settle(kSettleFrames);
    }
    const bench::ResidentParts parts = bench::residentParts();
    std::fprintf(bench::report(), "%ld %ld %ld %ld %ld %ld %ld %zu\n", bench::kibibytesOf("VmRSS:"),
                 parts.code, parts.fonts, parts.heap, parts.heapFree, parts.anonymous, parts.other,
                 TextureCache::instance().bytes() / 1024);
    return 0;
}

struct Spread {
    double min = 0, median = 0, max = 0;
};

Spread spreadOf(std::vector<double> samples) {
    if (samples.empty()) return {};
    std::sort(samples.begin(), samples.end());
    return {samples.front(), bench::median(samples), samples.back()};
}

std::string shown(const Spread& s, int decimals) {
    char text[64];
    std::snprintf(text, sizeof text, "%.*f/%.*f/%.*f", decimals, s.min, decimals, s.median, decimals, s.max);
    return text;
}

struct PageFigures {
    Spread first, waits, uploads, uploadedMiB, warm, peakMiB;
};

PageFigures measurePage(const Page& page, const std::string& dir, int runs) {
    std::vector<double> firsts, waits, uploads, uploaded, warms, peaks;
    for (int run = 0; run < runs; ++run) {
        std::istringstream out(
            bench::childOutput({"--page", page.name, dir, "--press", std::to_string(g_pressFrames)}));
        double first = 0, waited = 0, uploading = 0, warm = 0;
        long peak = 0;
        size_t bytes = 0;
        if (!(out >> first >> peak >> waited >> uploading >> bytes)) continue;
        firsts.push_back(first);
        peaks.push_back(double(peak) / 1024);
        waits.push_back(waited);
        uploads.push_back(uploading);
        uploaded.push_back(double(bytes) / (1 << 20));
        while (out >> warm)
            warms.push_back(warm);
    }
    return {spreadOf(firsts),   spreadOf(waits), spreadOf(uploads),
            spreadOf(uploaded), spreadOf(warms), spreadOf(peaks)};
}

struct TourFigures {
    Spread residentMiB;
    std::string medianParts; ///< what the resident memory of the median run was made of
};

TourFigures measureTour(const std::string& dir, int runs) {
    std::vector<std::pair<double, std::string>> tours;
    for (int run = 0; run < runs; ++run) {
        std::istringstream out(bench::childOutput({"--tour", dir, "--press", std::to_string(g_pressFrames)}));
        long kib = 0;
        double p[7] = {};
        if (!(out >> kib >> p[0] >> p[1] >> p[2] >> p[3] >> p[4] >> p[5] >> p[6])) continue;
        char parts[256];
        std::snprintf(parts, sizeof parts,
                      "program and libraries %.1f, font files %.1f, heap %.1f (free in heaps %.1f), other "
                      "anonymous %.1f, other %.1f; texture cache %.1f",
                      p[0] / 1024, p[1] / 1024, p[2] / 1024, p[3] / 1024, p[4] / 1024, p[5] / 1024,
                      p[6] / 1024);
        tours.emplace_back(double(kib) / 1024, parts);
    }
    std::vector<double> resident;
    for (const auto& tour : tours)
        resident.push_back(tour.first);
    std::sort(tours.begin(), tours.end());
    return {spreadOf(resident), tours.empty() ? "" : tours[tours.size() / 2].second};
}

} // namespace

int main(int argc, char** argv) {
    bench::silenceStdout();
    if (argc >= 3 && std::strcmp(argv[argc - 2], "--press") == 0) {
        g_pressFrames = std::max(1, std::atoi(argv[argc - 1]));
        argc -= 2;
    }
    if (argc >= 4 && std::strcmp(argv[1], "--page") == 0) {
        const Page* page = pageNamed(argv[2]);
        return page ? pageChild(*page, argv[3], argc > 4 && std::strcmp(argv[4], "--marks") == 0) : 2;
    }
    if (argc == 3 && std::strcmp(argv[1], "--tour") == 0) return tourChild(argv[2]);
    if (argc == 4 && std::strcmp(argv[1], "--player") == 0) {
        std::filesystem::create_directories(argv[2]);
        writePlayer(std::string(argv[2]) + "/", std::atoi(argv[3]));
        return 0;
    }
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : kDefaultRuns;

    std::string root = (std::filesystem::temp_directory_path() / "cinnabar-pages-XXXXXX").string();
    if (!mkdtemp(root.data())) return 1;
    FILE* out = bench::report();
    std::fprintf(out,
                 "every page opened by its taps, %gx%g software renderer, %d fresh processes each, %d warm "
                 "opens in each, taps held %d frames; min/median/max\n",
                 bench::kFrame.width, bench::kFrame.height, runs, kWarmOpens, g_pressFrames);
    bool withinFrame = true;
    double longestWait = 0;
    for (int cards : {bench::kSmallRoster, bench::kLargeRoster}) {
        const std::string dir = root + "/" + std::to_string(cards) + "/";
        std::filesystem::create_directories(dir);
        writePlayer(dir, cards);
        std::fprintf(out, "\n%d cards, %d items worn\n%-18s %20s %18s %18s %15s %20s %16s\n", cards,
                     std::min(bench::kWornItems, cards * 6), "page", "first open ms", "its decode waits",
                     "its uploads ms", "uploaded MiB", "warm open ms", "peak MiB");
        for (const Page& page : pages()) {
            const PageFigures f = measurePage(page, dir, runs);
            withinFrame = withinFrame && f.first.max <= 16.7 && f.warm.max <= 16.7;
            longestWait = std::max(longestWait, f.waits.max);
            std::fprintf(out, "%-18s %20s %18s %18s %15s %20s %16s\n", page.name, shown(f.first, 2).c_str(),
                         shown(f.waits, 2).c_str(), shown(f.uploads, 2).c_str(),
                         shown(f.uploadedMiB, 1).c_str(), shown(f.warm, 2).c_str(),
                         shown(f.peakMiB, 1).c_str());
        }
        const TourFigures tour = measureTour(dir, runs);
        std::fprintf(
            out,
            "resident MiB after a tour of every page: %s (goal at most %d)\n  the median run's MiB: %s\n",
            shown(tour.residentMiB, 1).c_str(), cards == bench::kSmallRoster ? 40 : 50,
            tour.medianParts.c_str());
    }
    std::fprintf(out, "\ngoal: every open at most 16.7 ms here (33 ms on 2 cores): %s\n",
                 withinFrame ? "every open within" : "some open over");
    std::fprintf(out, "goal: no first frame waits for a decode: the longest wait %.2f ms\n", longestWait);
    std::filesystem::remove_all(root);
    return 0;
}
