/*
 * Plays one stage battle in the real program, run as a child process without a window. A script
 * taps from the map to the stage list and into the battle, and has the program write its node tree
 * to JSON at three moments: during the battle, at the result and back on the list. The test reads
 * these dumps and the saved settings only after the program has ended. It is compiled only when
 * the build passes the program's path in CINNABAR_EXE.
 */
#ifdef CINNABAR_EXE

#include "engine/base/FileUtils.h"
#include "engine/base/JsonValue.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sys/wait.h>

namespace {
// The arguments go through a shell, so paths with spaces would need quotes. Returns the exit code,
// or -1 when the shell did not end normally; the output is thrown away.
int runProgram(const std::string& args) {
    const int status = std::system((std::string(CINNABAR_EXE) + " " + args + " >/dev/null 2>&1").c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// A dump that cannot be parsed gives a default value instead of dereferencing an empty optional.
engine::JsonValue dumpAt(const std::string& path) {
    auto dump = engine::JsonValue::parse(engine::FileUtils::instance().getStringFromFile(path));
    return dump ? *dump : engine::JsonValue();
}

// Every node of the dumped tree (depth first) whose member key holds the value.
void collect(const engine::JsonValue& node, const char* key, const std::string& value,
             std::vector<engine::JsonValue>& found) {
    // A member that is no string is compared by its JSON text, so the number 888 matches the value
    // "888".
    if (node[key].isString() ? node[key].asString() == value : node[key].toCompactString() == value)
        found.push_back(node);
    const engine::JsonValue& children = node["children"];
    for (size_t k = 0; k < children.size(); ++k)
        collect(children[k], key, value, found);
}

std::vector<engine::JsonValue> nodes(const engine::JsonValue& dump, const char* key,
                                     const std::string& value) {
    std::vector<engine::JsonValue> found;
    // The search starts at the scene; the other members of the dump, such as the music and the
    // notifications, are not nodes.
    collect(dump["scene"], key, value, found);
    return found;
}

std::vector<std::string> notificationNames(const engine::JsonValue& dump) {
    std::vector<std::string> names;
    const engine::JsonValue& posted = dump["notifications"];
    // Each entry is an array with the notification's name first.
    for (size_t k = 0; k < posted.size(); ++k)
        names.push_back(posted[k][0].asString());
    return names;
}
} // namespace

TEST(BattleHost, AStageBattleFromTheStageListToItsResultAndBack) {
    // A player past the story with the starting team: the map, city 0, its first stage.
    const std::string dir = testpaths::freshTempDir();
    // The settings file is written before the program starts, so its folder has to exist already.
    std::filesystem::create_directories(dir + "data");
    std::ofstream(dir + "data/settings.json") << "{\"first\":true}";
    // The waits give each page time to open before the next tap. wait 180 is 180 · 60 = 10800
    // frames, room for the battle to play to its end before the second dump.
    std::ofstream(dir + "s.txt") << "wait 0.5\n"
                                    "tapnode image=war1.png\n"
                                    "wait 0.5\n"
                                    "tapnode class=Button text=延安府\n"
                                    "wait 0.5\n"
                                    "tap 320 623\n" // the top cell of the stage list
                                    "wait 1\n"
                                    "dump "
                                 << dir << "battle.json\n"
                                 << "wait 180\n"
                                    "dump "
                                 << dir << "result.json\n"
                                 << "tapnode image=ok1.png\n"
                                    "wait 0.5\n"
                                    "dump "
                                 << dir << "after.json\n";
    // The fixed seed keeps the battle's random choices the same in each run. Code 0 also means
    // that every tapnode found its target, since a failing script line ends the program with code
    // 2.
    ASSERT_EQ(runProgram("--headless --seed 3 --data " + dir + "data --script " + dir + "s.txt"), 0);

    const engine::JsonValue battle = dumpAt(dir + "battle.json");
    ASSERT_EQ(nodes(battle, "class", "BattleScene").size(), 1u);
    EXPECT_GE(nodes(battle, "class", "role").size(), 3u); // the two starting cards and an enemy at least
    ASSERT_EQ(nodes(battle, "tag", "888").size(), 1u);
    // The node tagged 888 is hidden during the battle and shown again afterwards, which the last
    // part checks.
    EXPECT_FALSE(nodes(battle, "tag", "888")[0]["visible"].asBool());
    EXPECT_TRUE(battle["music"].asString().starts_with("warbg"));

    // The starting team wins the first stage: the result shows the stage's rewards, paid already.
    auto stages = engine::JsonValue::parse(
        engine::FileUtils::instance().getStringFromFile(testpaths::resDir() + "map_0.json"));
    ASSERT_TRUE(stages);
    // The rewards are read from the stage data rather than written out here, so a change of the
    // data does not break the test.
    const engine::JsonValue& stage = (*stages)["data"][size_t(0)];
    const engine::JsonValue result = dumpAt(dir + "result.json");
    ASSERT_EQ(nodes(result, "class", "GameOver").size(), 1u);
    EXPECT_TRUE(nodes(result, "image", "fail.png").empty());
    EXPECT_EQ(nodes(result, "text", "获得银子:" + std::to_string(stage["coin"].asInt())).size(), 1u);
    EXPECT_EQ(nodes(result, "text", "获得经验:" + std::to_string(stage["xp"].asInt())).size(), 1u);
    auto settings =
        engine::JsonValue::parse(engine::FileUtils::instance().getStringFromFile(dir + "data/settings.json"));
    ASSERT_TRUE(settings);
    // The settings written above name no money, so 20000 is what a player starts with.
    EXPECT_EQ((*settings)["money"].asInt(), 20000 + stage["coin"].asInt());

    const engine::JsonValue after = dumpAt(dir + "after.json");
    EXPECT_TRUE(nodes(after, "class", "BattleScene").empty());
    EXPECT_TRUE(nodes(after, "class", "role").empty());
    EXPECT_EQ(nodes(after, "class", "FightLayer").size(), 1u); // back on the stage list
    ASSERT_EQ(nodes(after, "tag", "888").size(), 1u);
    EXPECT_TRUE(nodes(after, "tag", "888")[0]["visible"].asBool());
    const std::vector<std::string> posted = notificationNames(after);
    // Must come first: with fewer than two names, size() - 2 would wrap round to a huge index.
    ASSERT_GE(posted.size(), 2u);
    // The order counts: the menu is shown again before the end of the battle is announced.
    EXPECT_EQ(posted[posted.size() - 2], "menuvisible");
    EXPECT_EQ(posted.back(), "battle");
}

#endif
