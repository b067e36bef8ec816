#ifdef CINNABAR_EXE

#include "tests/game/ScriptRun.h"

using namespace engine;

namespace {

using ReturningPlayerTest = ScriptRunTest;

// The program ends right after an equip and a recruit, whose saves go to disk on the writer's
// thread: the exit waits for them, and the next start on the same data shows both, with the
// weapon still on the card that took it (晁盖, attack 224 before it, 22 more with it).
TEST_F(ReturningPlayerTest, TheLastOperationsBeforeTheEndAreThereAtTheNextStart) {
    ASSERT_EQ(runScript("returning_session.txt"), 0);
    const JsonValue roster = dump("myhero.json");
    ASSERT_EQ(roster.size(), 3u) << "the recruit is on disk";
    const int recruitType = roster[2]["type"].asInt();
    EXPECT_EQ(roster[1]["zhuang0"].asInt() / 1000, 301) << "the second card wears the weapon";
    EXPECT_EQ(roster[1]["index0"].asInt(), 0);
    EXPECT_EQ(roster[0]["index0"].asInt(), -1);
    EXPECT_EQ(dump("myzhuangbei.json")[0]["user"].asInt(), 1);
    const std::string settings = FileUtils::instance().getStringFromFile(m_out + "settings.json");
    EXPECT_EQ(dump("settings.json")["coin"].asInt(), 0) << "the recruit's price is on disk";

    m_settings = settings;
    ASSERT_EQ(runScript("returning_check.txt"), 0);
    const std::vector<std::string> second = shownTexts(dump("second.json"));
    EXPECT_NE(std::find(second.begin(), second.end(), "246"), second.end())
        << "the second card's attack counts its weapon";
    const JsonValue cards = dump("cards.json");
    EXPECT_TRUE(showsText(cards, heroName(recruitType))) << "the recruit is in the roster";
    EXPECT_EQ(dump("myzhuangbei.json")[0]["user"].asInt(), 1) << "the start kept the wearer";
}

} // namespace

#endif
