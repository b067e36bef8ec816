#ifdef CINNABAR_EXE

#include "tests/game/ScriptRun.h"

using namespace engine;

namespace {

class ScreenMusicTest : public ScriptRunTest {};

// The home page plays the menu tune and stops it when left; a battle plays its own and stops it
// at the result, so the stage list after a battle is as silent as before it.
TEST_F(ScreenMusicTest, NoScreenKeepsTheWrongMusicAfterABattle) {
    ASSERT_EQ(runScript("music.txt"), 0);
    EXPECT_EQ(dump("home.json")["music"].asString(), "menubg.mp3");
    EXPECT_TRUE(dump("map.json")["music"].isNull());
    const std::string battleTune = dump("battle.json")["music"].asString();
    EXPECT_EQ(battleTune.rfind("warbg", 0), 0u) << battleTune;
    EXPECT_TRUE(dump("after_battle.json")["music"].isNull());
    EXPECT_EQ(dump("home_again.json")["music"].asString(), "menubg.mp3");
}

} // namespace

#endif
