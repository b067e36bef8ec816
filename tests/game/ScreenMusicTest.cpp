#ifdef CINNABAR_EXE

#include "tests/game/ScriptRun.h"

#include "core/SaveFiles.h"

using namespace engine;

namespace {

class ScreenMusicTest : public ScriptRunTest, public ::testing::WithParamInterface<bool> {};

// The home page plays the menu tune and stops it when left; a battle plays its own and stops it
// at the result, won or lost, so the stage list after a battle is as silent as before it.
TEST_P(ScreenMusicTest, NoScreenKeepsTheWrongMusicAfterABattle) {
    const bool lost = GetParam();
    if (lost) { // a team of nobody loses at once
        std::vector<HeroType> roster(1);
        roster[0].type = 3;
        roster[0].level = 1;
        std::ofstream(m_out + kRosterFile) << rosterJson(roster, SavePositions(roster, {})).toCompactString();
    }
    ASSERT_EQ(runScript("music.txt"), 0);
    EXPECT_EQ(dump("home.json")["music"].asString(), "menubg.mp3");
    EXPECT_TRUE(dump("map.json")["music"].isNull());
    const JsonValue battle = dump("battle.json");
    if (lost) {
        EXPECT_EQ(shown(battle, "GameOver").size(), 1u);
        EXPECT_TRUE(battle["music"].isNull()) << "the defeat stopped the battle's music";
    } else {
        const std::string battleTune = battle["music"].asString();
        EXPECT_EQ(battleTune.rfind("warbg", 0), 0u) << battleTune;
    }
    EXPECT_TRUE(dump("after_battle.json")["music"].isNull());
    EXPECT_EQ(dump("home_again.json")["music"].asString(), "menubg.mp3");
}

INSTANTIATE_TEST_SUITE_P(WonOrLost, ScreenMusicTest, ::testing::Bool());

} // namespace

#endif
