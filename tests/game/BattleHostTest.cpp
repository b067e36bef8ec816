#ifdef CINNABAR_EXE

#include "engine/base/FileUtils.h"
#include "engine/base/JsonValue.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sys/wait.h>

namespace {
engine::JsonValue parsed(const std::string& path) {
    auto json = engine::JsonValue::parse(engine::FileUtils::instance().getStringFromFile(path));
    EXPECT_TRUE(json) << path;
    return json ? *json : engine::JsonValue();
}

// The nodes of the dumped tree (depth first) whose member key holds the text.
void collect(const engine::JsonValue& node, const char* key, const std::string& text,
             std::vector<engine::JsonValue>& found) {
    if (node[key].asString() == text) found.push_back(node);
    for (size_t k = 0; k < node["children"].size(); ++k)
        collect(node["children"][k], key, text, found);
}

std::vector<engine::JsonValue> nodes(const engine::JsonValue& dump, const char* key,
                                     const std::string& text) {
    std::vector<engine::JsonValue> found;
    collect(dump["scene"], key, text, found);
    return found;
}
} // namespace

TEST(BattleHost, TheNewPlayersTeamWinsTheFirstStageAndIsPaid) {
    // The working and the writable directory in one, for a player past the opening story.
    const std::string out = testpaths::freshTempDir();
    std::ofstream(out + "settings.json") << R"({"first": true})";
    const std::string command = "cd " + out + " && " + CINNABAR_EXE + " --headless --seed 5 --res " +
                                testpaths::resDir() + " --data " + out + " --script " +
                                testpaths::sourceDir() + "tests/game/scripts/battle_stage.txt >/dev/null";
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

    const engine::JsonValue stage = parsed(testpaths::resDir() + "map_0.json")["data"][size_t(0)];
    const engine::JsonValue start = parsed(out + "start.json");
    ASSERT_EQ(nodes(start, "class", "BattleScene").size(), 1u);
    // The two starting cards, named, and the stage's enemies, who carry no name.
    EXPECT_EQ(nodes(start, "class", "role").size(), 2 + stage["startData"].size());
    EXPECT_EQ(nodes(start, "text", "公孙胜").size(), 1u);
    EXPECT_EQ(nodes(start, "text", "晁盖").size(), 1u);
    EXPECT_TRUE(start["music"].asString().starts_with("warbg"));

    const engine::JsonValue result = parsed(out + "result.json");
    ASSERT_EQ(nodes(result, "class", "GameOver").size(), 1u);
    EXPECT_TRUE(nodes(result, "image", "fail.png").empty());
    EXPECT_EQ(nodes(result, "text", "获得银子:" + std::to_string(stage["coin"].asInt())).size(), 1u);
    EXPECT_EQ(nodes(result, "text", "获得经验:" + std::to_string(stage["xp"].asInt())).size(), 1u);
    EXPECT_TRUE(result["music"].isNull()); // a victory stops the battle music
    // Paid as soon as the result shows: the new player's 20000 silver and 1 experience grew.
    const engine::JsonValue settings = parsed(out + "settings.json");
    EXPECT_EQ(settings["money"].asInt(), 20000 + stage["coin"].asInt());
    EXPECT_EQ(settings["xp"].asInt(), 1 + stage["xp"].asInt());
}

#endif
