#ifdef CINNABAR_EXE

#include "engine/base/FileUtils.h"
#include "engine/base/JsonValue.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sys/wait.h>

namespace {

// Runs the program with the arguments (shell words) after the environment settings; its exit code.
int runProgram(const std::string& args, const std::string& environment = "") {
    const int status = std::system(
        (environment + " " + std::string(CINNABAR_EXE) + " " + args + " >/dev/null 2>&1").c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

} // namespace

TEST(CinnabarProgram, RunsTheGameHeadlessFromAScriptAndEndsWithIt) {
    const std::string dir = testpaths::freshTempDir();
    std::ofstream(dir + "s.txt") << "wait 0.5\ndump " << dir << "dump.json\n";
    ASSERT_EQ(
        runProgram("--headless --seed 1 --frame 720x1280 --data " + dir + "data --script " + dir + "s.txt"),
        0);
    auto dump = engine::JsonValue::parse(engine::FileUtils::instance().getStringFromFile(dir + "dump.json"));
    ASSERT_TRUE(dump);
    EXPECT_EQ((*dump)["frame"].asInt(), 30);
    EXPECT_EQ((*dump)["frameSize"].toCompactString(), "[720.0,1280.0]");
    EXPECT_NEAR((*dump)["designSize"][1].asDouble(), 640.0 * 1280 / 720, 1e-3);
    EXPECT_TRUE((*dump)["scene"].isObject());
}

TEST(CinnabarProgram, TheWindowLoopRunsAScriptOnAnyVideoDriver) {
    // SDL's dummy drivers stand in for a display and a sound card: the window code path runs,
    // and a screenshot reads the window renderer back at the frame size.
    const std::string dir = testpaths::freshTempDir();
    std::ofstream(dir + "s.txt") << "frames 5\nscreenshot " << dir << "shot.png\nquit\n";
    ASSERT_EQ(runProgram("--frame 320x480 --data " + dir + "data --script " + dir + "s.txt",
                         "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy"),
              0);
    EXPECT_FALSE(engine::FileUtils::instance().getFileData(dir + "shot.png").empty());
}

TEST(CinnabarProgram, ExitCodesTellGoodRunsFromBadOptionsAndScripts) {
    const std::string dir = testpaths::freshTempDir();
    std::ofstream(dir + "bad.txt") << "frames 1\nfly away\n";
    EXPECT_EQ(runProgram("--version"), 0);
    EXPECT_EQ(runProgram("--help"), 0);
    EXPECT_EQ(runProgram("--frame big"), 2);
    EXPECT_EQ(runProgram("--headless --data " + dir + "data --script " + dir + "bad.txt"), 2);
    EXPECT_EQ(runProgram("--headless --data " + dir + "data --script " + dir + "missing.txt"), 2);
    // No display: SDL would fall back to windows nobody sees, and the program would never end.
    EXPECT_EQ(
        runProgram("--data " + dir + "data",
                   "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER SDL_AUDIODRIVER=dummy timeout 10"),
        1);
}

#endif
