#ifdef CINNABAR_EXE

#include "campaign/CityNames.h"
#include "engine/base/FileUtils.h"
#include "engine/base/JsonValue.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sys/wait.h>

using namespace engine;

namespace {

/// The nodes of a dump's scene tree, depth-first, that match and whose ancestors are all visible.
void collect(const JsonValue& node, const std::function<bool(const JsonValue&)>& matches,
             std::vector<const JsonValue*>& found) {
    if (!node["visible"].asBool()) return;
    if (matches(node)) found.push_back(&node);
    for (size_t i = 0; i < node["children"].size(); ++i)
        collect(node["children"][i], matches, found);
}

std::vector<const JsonValue*> shown(const JsonValue& dump, const std::string& className) {
    std::vector<const JsonValue*> found;
    collect(
        dump["scene"], [&](const JsonValue& n) { return n["class"].asString() == className; }, found);
    return found;
}

/// The city names among the texts of the shown nodes of the class, sorted.
std::vector<std::string> shownCityNames(const JsonValue& dump, const std::string& className,
                                        const CityNameList& names) {
    std::vector<std::string> found;
    for (const JsonValue* node : shown(dump, className)) {
        const std::string text = (*node)["text"].asString();
        if (std::find(names.begin(), names.end(), text) != names.end()) found.push_back(text);
    }
    std::sort(found.begin(), found.end());
    return found;
}

std::vector<std::string> sortedNames(const CityNameList& names) {
    std::vector<std::string> sorted(names.begin(), names.end());
    std::sort(sorted.begin(), sorted.end());
    return sorted;
}

/// The main scene's children: whether the bottom menu (tag 888) is shown and whether a battle runs.
bool bottomMenuShown(const JsonValue& dump) {
    const JsonValue& children = dump["scene"]["children"];
    for (size_t i = 0; i < children.size(); ++i)
        if (children[i]["tag"].asInt() == 888) return children[i]["visible"].asBool();
    return false;
}

/// Runs a campaign script in the headless program on the built resources with a fixed seed, for
/// a player who has seen the opening story; the script's dumps and pictures land in a fresh
/// directory.
class CampaignRoadTest : public ::testing::Test {
protected:
    int runScript(const std::string& script) {
        // The directory is both the working and the writable directory, so that the script's
        // relative file names land in it whichever of the two the host resolves them against.
        std::ofstream(m_out + "settings.json") << R"({"first": true})";
        const std::string command = "cd " + m_out + " && " + CINNABAR_EXE + " --headless --seed 7 --res " +
                                    testpaths::resDir() + " --data " + m_out + " --script " +
                                    testpaths::sourceDir() + "tests/game/scripts/" + script + " >/dev/null";
        const int status = std::system(command.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    JsonValue dump(const std::string& name) const {
        auto parsed = JsonValue::parse(FileUtils::instance().getStringFromFile(m_out + name));
        EXPECT_TRUE(parsed) << name;
        return parsed ? *parsed : JsonValue();
    }

    std::string m_out = testpaths::freshTempDir();
};

TEST_F(CampaignRoadTest, OneBattleLeadsFromTheWarButtonBackToTheStageList) {
    ASSERT_EQ(runScript("campaign_road.txt"), 0);

    const JsonValue list = dump("list.json");
    ASSERT_EQ(shown(list, "FightLayer").size(), 1u);
    EXPECT_TRUE(bottomMenuShown(list));

    const JsonValue battle = dump("battle.json");
    ASSERT_EQ(shown(battle, "BattleScene").size(), 1u);
    EXPECT_EQ((*shown(battle, "BattleScene")[0])["z"].asInt(), 10);
    EXPECT_FALSE(bottomMenuShown(battle));

    const JsonValue result = dump("result.json");
    EXPECT_EQ(shown(result, "GameOver").size(), 1u);
    EXPECT_FALSE(bottomMenuShown(result));

    const JsonValue back = dump("back.json");
    EXPECT_TRUE(shown(back, "BattleScene").empty());
    EXPECT_TRUE(shown(back, "GameOver").empty());
    EXPECT_EQ(shown(back, "FightLayer").size(), 1u);
    EXPECT_TRUE(bottomMenuShown(back));
    std::vector<std::string> posts;
    for (size_t i = 0; i < back["notifications"].size(); ++i)
        posts.push_back(back["notifications"][i][0].asString());
    const auto ok = std::find(posts.begin(), posts.end(), "menuvisible");
    ASSERT_NE(ok, posts.end());
    ASSERT_NE(ok + 1, posts.end());
    EXPECT_EQ(*(ok + 1), "battle");
}

TEST_F(CampaignRoadTest, TheShippedMapsShowEveryCityInEachMode) {
    ASSERT_EQ(runScript("campaign_screens.txt"), 0);

    EXPECT_EQ(shownCityNames(dump("map_stage.json"), "Button", kStageCityNames),
              sortedNames(kStageCityNames));
    EXPECT_EQ(shownCityNames(dump("map_country.json"), "Text", kCountryCityNames),
              sortedNames(kCountryCityNames));
    EXPECT_EQ(shownCityNames(dump("map_three.json"), "Text", kStageCityNames), sortedNames(kStageCityNames));
    EXPECT_EQ(shown(dump("stage_list.json"), "FightLayer").size(), 1u);
    for (const char* picture : {"map_stage.png", "map_country.png", "map_three.png", "stage_list.png"})
        EXPECT_TRUE(std::filesystem::exists(m_out + picture)) << picture;
}

} // namespace

#endif
