#ifdef CINNABAR_EXE

#include "tests/game/ScriptRun.h"

using namespace engine;

namespace {

class BackKeyTest : public ScriptRunTest {};

TEST_F(BackKeyTest, ClosesTheTopPopUpThenGoesHomeAndWaitsOutABattle) {
    ASSERT_EQ(runScript("back_key.txt"), 0);

    const JsonValue guarded = dump("guarded.json");
    EXPECT_EQ(shown(guarded, "FightLayer").size(), 1u);
    EXPECT_TRUE(shown(guarded, "BattleScene").empty()) << "the double tap did not start a battle";

    const JsonValue closed = dump("list_closed.json");
    EXPECT_TRUE(shown(closed, "FightLayer").empty());
    EXPECT_EQ(shown(closed, "GameMapLayer").size(), 1u);

    const JsonValue home = dump("home.json");
    EXPECT_TRUE(shown(home, "GameMapLayer").empty());
    EXPECT_EQ(shown(home, "HomeLayer").size(), 1u);

    const JsonValue battle = dump("battle.json");
    EXPECT_EQ(shown(battle, "BattleScene").size(), 1u) << "the back key waits for the result";

    const JsonValue after = dump("after_result.json");
    EXPECT_TRUE(shown(after, "BattleScene").empty()) << "on the result it pressed OK";
    EXPECT_EQ(shown(after, "FightLayer").size(), 1u);
    EXPECT_TRUE(bottomMenuShown(after));
}

} // namespace

#endif
