/*
 * Plays scripted runs of the game and checks the scene dumps they leave behind. Each test runs its
 * script first and stops if that fails, because the dumps and pictures it then reads come from
 * that run. One test follows the screens through a single battle and back; the other compares the
 * city names on each map with the game's own lists.
 */
#ifdef CINNABAR_EXE

#include "core/CityNames.h"
#include "tests/game/ScriptRun.h"

#include <algorithm>
#include <filesystem>

using namespace engine;

namespace {

/// The city names among the texts of the shown nodes of the class, sorted.
std::vector<std::string> shownCityNames(const JsonValue& dump, const std::string& className,
                                        const CityNameList& names) {
    std::vector<std::string> found;
    for (const JsonValue* node : shown(dump, className)) {
        const std::string text = (*node)["text"].asString();
        // Texts outside the list are skipped, but a city shown twice is kept twice, so a duplicate
        // fails the comparison as a missing name does.
        if (std::find(names.begin(), names.end(), text) != names.end()) found.push_back(text);
    }
    std::sort(found.begin(), found.end());
    return found;
}

// Sorted like the found names, so the order of nodes in the tree doesn't matter.
std::vector<std::string> sortedNames(const CityNameList& names) {
    std::vector<std::string> sorted(names.begin(), names.end());
    std::sort(sorted.begin(), sorted.end());
    return sorted;
}

class CampaignRoadTest : public ScriptRunTest {};

TEST_F(CampaignRoadTest, OneBattleLeadsFromTheWarButtonBackToTheStageList) {
    ASSERT_EQ(runScript("campaign_road.txt"), 0);

    const JsonValue list = dump("list.json");
    ASSERT_EQ(shown(list, "FightLayer").size(), 1u);
    EXPECT_TRUE(bottomMenuShown(list));

    const JsonValue battle = dump("battle.json");
    // Must stop the test on failure, as the next check indexes the first match.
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
    // Only the first "menuvisible" counts, and "battle" must be the very next post; the second
    // assertion keeps the dereference off the end.
    const auto ok = std::find(posts.begin(), posts.end(), "menuvisible");
    ASSERT_NE(ok, posts.end());
    ASSERT_NE(ok + 1, posts.end());
    EXPECT_EQ(*(ok + 1), "battle");
}

TEST_F(CampaignRoadTest, TheShippedMapsShowEveryCityInEachMode) {
    ASSERT_EQ(runScript("campaign_screens.txt"), 0);

    // The stage map carries its names on Button nodes, the other two modes on Text nodes.
    EXPECT_EQ(shownCityNames(dump("map_stage.json"), "Button", kStageCityNames),
              sortedNames(kStageCityNames));
    EXPECT_EQ(shownCityNames(dump("map_country.json"), "Text", kCountryCityNames),
              sortedNames(kCountryCityNames));
    EXPECT_EQ(shownCityNames(dump("map_three.json"), "Text", kStageCityNames), sortedNames(kStageCityNames));
    EXPECT_EQ(shown(dump("stage_list.json"), "FightLayer").size(), 1u);
    // Only the existence of the pictures is checked, not their content.
    for (const char* picture : {"map_stage.png", "map_country.png", "map_three.png", "stage_list.png"})
        EXPECT_TRUE(std::filesystem::exists(m_out + picture)) << picture;
}

} // namespace

#endif
