/*
 * Runs a small probe game under the desktop host with a script and checks what reached the game,
 * what the script wrote and how the run ended. runScript() saves the text to a file, runs a host
 * on it and returns the exit code. The probe layer records touches and keys during the run, and
 * the app's reference keeps it readable afterwards. Its scene also holds nodes that are hidden,
 * off the screen or clipped, for the taps that must fail. The last test uses the window loop with
 * SDL's dummy drivers instead of the headless one.
 */
#include "engine/base/FileUtils.h"
#include "engine/base/JsonValue.h"
#include "engine/base/SettingsStore.h"
#include "engine/base/WallClock.h"
#include "engine/platform/Platform.h"
#include "engine/scene/Application.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/NotificationCenter.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Touch.h"
#include "engine/ui/Layout.h"
#include "hosts/desktop/DesktopHost.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/TestPaths.h"

#include <SDL.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <thread>

using namespace engine;

namespace probe {

// Records what reaches it: touches as "began x y" lines, the back key as "back", the wall clock
// when "hello" is posted.
class ProbeLayer : public Layer {
public:
    std::vector<std::string> events;
    // Stays 0 until "hello" is posted.
    std::time_t clockAtHello = 0;

    bool init() override {
        NotificationCenter::instance().addObserver(
            this, [this](std::optional<int>) { clockAtHello = currentTime(); }, "hello");
        return Layer::init();
    }

    // Returning true claims the touch; without that its moves and its end would not be delivered
    // here.
    bool onTouchBegan(Touch* t) override { return note("began", t); }
    void onTouchMoved(Touch* t) override { note("moved", t); }
    void onTouchEnded(Touch* t) override { note("ended", t); }
    void keyBackClicked() override { events.push_back("back"); }

private:
    // Cuts the coordinates to whole numbers, so that the expected lines stay free of float digits.
    bool note(const char* phase, Touch* t) {
        events.push_back(std::string(phase) + " " + std::to_string(int(t->getLocation().x)) + " " +
                         std::to_string(int(t->getLocation().y)));
        return true;
    }
};

// A one-layer game: the probe fills the design area; a child named "target" sits at (400, 300).
class ProbeApp : public Application {
public:
    RefPtr<ProbeLayer> layer;

    bool applicationDidFinishLaunching() override {
        Director& director = Director::instance();
        // The same size as the default frame, so script coordinates and design coordinates agree
        // one to one.
        director.setDesignResolutionSize(640, 960, ResolutionPolicy::ShowAll);
        auto scene = Scene::create();
        layer = create<ProbeLayer>();
        // A layer gets neither touches nor the back key until both are switched on.
        layer->setTouchEnabled(true);
        layer->setKeypadEnabled(true);
        auto target = makeRef<Node>();
        target->setName("target");
        target->setContentSize(Size(100, 40));
        // With the anchor in the middle, the position is also the centre, so tapnode must hit
        // exactly (400, 300).
        target->setAnchorPoint(Vec2(0.5f, 0.5f));
        target->setPosition(400, 300);
        layer->addChild(target);
        auto hidden = makeRef<Node>();
        hidden->setName("hidden");
        hidden->setVisible(false);
        layer->addChild(hidden);
        auto offscreen = makeRef<Node>();
        offscreen->setName("offscreen");
        offscreen->setContentSize(Size(100, 40));
        // No anchor is set, so the position is the lower left corner: the centre is (700 + 50, 300
        // + 20) = (750, 320), beyond the width of 640.
        offscreen->setPosition(700, 300);
        layer->addChild(offscreen);
        // A clipping panel of 200 x 100 at (0, 200) holding a row scrolled below its bottom edge.
        auto panel = ui::Layout::create();
        panel->setClippingEnabled(true);
        panel->setContentSize(Size(200, 100));
        panel->setPosition(0, 200);
        auto clipped = makeRef<Node>();
        clipped->setName("clipped");
        clipped->setContentSize(Size(100, 40));
        // Relative to the panel at (0, 200), which puts the centre at (10 + 50, 200 - 60 + 20) =
        // (60, 160). That is on the screen but below the panel's lower edge at y 200.
        clipped->setPosition(10, -60);
        panel->addChild(clipped);
        layer->addChild(panel);
        scene->addChild(layer);
        director.runWithScene(scene);
        return true;
    }
};

} // namespace probe

namespace {

class HeadlessHostTest : public EngineFixture {
protected:
    std::string dir = testpaths::freshTempDir();

    // Each call builds its own host, which is gone when the call returns; the app belongs to the
    // caller and outlives it.
    int runScript(const std::string& script, probe::ProbeApp& app, bool headless = true) {
        const std::string path = dir + "script.txt";
        std::ofstream(path) << script;
        HostOptions options;
        options.headless = headless;
        options.resDir = testpaths::resDir();
        options.dataDir = dir + "data";
        options.script = path;
        options.seed = 3;
        DesktopHost host(options);
        return host.run(app);
    }
};

} // namespace

TEST_F(HeadlessHostTest, AScriptDrivesTheGameAndWritesItsDumpAndScreenshot) {
    probe::ProbeApp app;
    const int code = runScript("# drag, tap, key, notification, settings, clock\n"
                               "frames 2\n"
                               "press 100 200\n"
                               "move 110 210\n"
                               "release 120 220\n"
                               "tapnode name=target\n"
                               "key back\n"
                               "set coin int 7\n"
                               "clock 2024-05-06T07:08:09\n"
                               "wait 1\n"
                               "post hello\n"
                               "dump " +
                                   dir +
                                   "dump.json\n"
                                   "screenshot " +
                                   dir + "shot.png\n",
                               app);
    ASSERT_EQ(code, 0);
    // The tap on the node arrives as a began and an ended at its centre, with no move between
    // them.
    EXPECT_EQ(app.layer->events, (std::vector<std::string>{"began 100 200", "moved 110 210", "ended 120 220",
                                                           "began 400 300", "ended 400 300", "back"}));

    auto dump = JsonValue::parse(FileUtils::instance().getStringFromFile(dir + "dump.json"));
    ASSERT_TRUE(dump);
    const JsonValue& d = *dump;
    // 2 from frames, one each for press, move and release, 2 for tapnode and key back together,
    // and 60 for wait 1. The set, clock and post lines add none, so the dump is taken at frame 67.
    EXPECT_EQ(d["frame"].asInt(), 2 + 3 + 2 + 60);
    // Time follows from the frames at 60 a second, not from how long the run really took.
    EXPECT_NEAR(d["time"].asDouble(), 67.0 / 60, 1e-4);
    EXPECT_EQ(d["frameSize"].toCompactString(), "[640.0,960.0]");
    EXPECT_EQ(d["designSize"].toCompactString(), "[640.0,960.0]");
    EXPECT_TRUE(d["music"].isNull());
    ASSERT_EQ(d["notifications"].size(), 1u);
    // An entry holds the name, the argument and the time of the post. The script posts without an
    // argument, hence the null.
    EXPECT_EQ(d["notifications"][0][0].asString(), "hello");
    EXPECT_TRUE(d["notifications"][0][1].isNull());
    EXPECT_NEAR(d["notifications"][0][2].asDouble(), 67.0 / 60, 1e-4);
    EXPECT_EQ(d["scene"]["class"].asString(), "Scene");
    EXPECT_EQ(d["scene"]["children"][0]["class"].asString(), "ProbeLayer");

    SettingsStore::instance().reload(); // what the script flushed is on disk
    EXPECT_EQ(SettingsStore::instance().getIntegerForKey("coin"), 7);
    std::tm set{};
    // Years count from 1900 and months from 0, so 124 and 4 are May 2024.
    set.tm_year = 124, set.tm_mon = 4, set.tm_mday = 6, set.tm_hour = 7, set.tm_min = 8, set.tm_sec = 9;
    // Leaves it to the library whether daylight saving time applies on that date.
    set.tm_isdst = -1;
    EXPECT_EQ(app.layer->clockAtHello - makeCalendarTime(set), 1); // it ran on with the 60 frames of wait 1

    const auto png = FileUtils::instance().getFileData(dir + "shot.png");
    auto shot = Platform::instance().imageDecoder()->decode(png);
    ASSERT_TRUE(shot);
    EXPECT_EQ(shot->width, 640);
    EXPECT_EQ(shot->height, 960);
}

TEST_F(HeadlessHostTest, AFailingLineStopsTheRunWithFileLineAndExitCode2) {
    const std::pair<std::string, std::string> cases[] = {
        {"frames 1\ntapnode name=hidden\nframes 1\n", ":2: tapnode: no visible node matches name=hidden\n"},
        {"frames 1\ntapnode name=offscreen\n",
         ":2: tapnode: name=offscreen cannot be tapped: its centre (750, 320) lies outside the screen\n"},
        {"frames 1\ntapnode name=clipped\n",
         ":2: tapnode: name=clipped cannot be tapped: its centre (60, 160) lies "
         "outside the clip of the scroll view that holds it\n"},
        {"frames 1\n\nteleport 3 4\n", ":3: unknown command teleport\n"},
        {"screenshot " + testpaths::freshTempDir() + "no/such/dir/shot.png\n",
         ":1: screenshot: cannot write "},
    };
    for (const auto& [script, message] : cases) {
        // A new app for each script, so no layer or event is left over from the case before.
        probe::ProbeApp app;
        testing::internal::CaptureStderr();
        const int code = runScript(script, app);
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(code, 2) << script;
        // Searches instead of comparing the whole text, as stderr may hold other output as well.
        EXPECT_NE(err.find(dir + "script.txt" + message), std::string::npos) << err;
    }
}

TEST_F(HeadlessHostTest, AScriptWaitsOutTheBackgroundAndStillRunsEveryFrameItAsks) {
    // SDL's dummy driver stands in for a display; the desktop minimises the window (as the event
    // says) when "hide" is posted and restores it a little later.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    auto pushWindowEvent = [](Uint8 what) {
        SDL_Event event{};
        event.type = SDL_WINDOWEVENT;
        event.window.event = what;
        SDL_PushEvent(&event);
    };
    // Declared outside the callback because the thread goes on after the callback has returned.
    std::thread desktop;
    // Held for the whole run, so the observer exists when "hide" is posted.
    auto observer = makeRef<Node>();
    NotificationCenter::instance().addObserver(
        observer.get(),
        [&](std::optional<int>) {
            // Queued before the thread starts, so the restore cannot overtake it.
            pushWindowEvent(SDL_WINDOWEVENT_MINIMIZED);
            desktop = std::thread([&] {
                // Real time, not frames: the program has to sit in the background for a while
                // before the window comes back.
                std::this_thread::sleep_for(std::chrono::milliseconds(300));
                pushWindowEvent(SDL_WINDOWEVENT_RESTORED);
            });
        },
        "hide");
    probe::ProbeApp app;
    const int code = runScript("post hide\nframes 10\ndump " + dir + "dump.json\nquit\n", app, false);
    // Has to happen before the first ASSERT, which may leave the function: destroying a thread
    // that was not joined ends the process. It is not joinable if "hide" was never posted.
    if (desktop.joinable()) desktop.join();
    // Later tests in this process should not inherit the dummy drivers.
    unsetenv("SDL_VIDEODRIVER");
    unsetenv("SDL_AUDIODRIVER");
    ASSERT_EQ(code, 0);
    auto dump = JsonValue::parse(FileUtils::instance().getStringFromFile(dir + "dump.json"));
    ASSERT_TRUE(dump);
    // The pause neither used up any of the 10 frames nor added to them.
    EXPECT_EQ((*dump)["frame"].asInt(), 10);
}
