/*
 * Plays one scripted shop visit in the headless program with seed 1, then judges it by the save
 * files and the scene dumps the run left behind. It is built only where the program's path is
 * defined, and nothing after the exit code check means much if that fails.
 */
#ifdef CINNABAR_EXE

#include "tests/game/ScriptRun.h"

using namespace engine;

namespace {

class ShopRoadTest : public ScriptRunTest {};

TEST_F(ShopRoadTest, ARecruitJoinsTheRosterAndTheExchangePaysSilver) {
    ASSERT_EQ(runScript("shop_road.txt", 1), 0);

    const JsonValue heros = dump("myhero.json");
    ASSERT_EQ(heros.size(), 3u); // the two starting cards and the recruit
    const JsonValue& card = heros[2];
    // Any type from the first offer's 36 will do; its name is looked up from the saved card.
    EXPECT_GE(card["type"].asInt(), 0);
    EXPECT_LT(card["type"].asInt(), 36);
    EXPECT_EQ(card["index"].asInt(), 2);
    EXPECT_EQ(card["level"].asInt(), 1);
    EXPECT_EQ(card["pos"].asInt(), 0);

    const JsonValue recruit = dump("recruit.json");
    ASSERT_EQ(shown(recruit, "GetHeroLayer").size(), 1u);
    EXPECT_TRUE(showsText(recruit, heroName(card["type"].asInt())));

    const JsonValue covered = dump("covered.json");
    EXPECT_EQ(shown(covered, "GetHeroLayer").size(), 1u);
    EXPECT_FALSE(showsText(covered, "元宝不够")) << "the hidden offer took the tap";

    const JsonValue exchange = dump("exchange.json");
    EXPECT_TRUE(shown(exchange, "GetHeroLayer").empty());

    const JsonValue settings = dump("settings.json");
    // A second exchange would have left 0 coins and 20000 more silver.
    EXPECT_EQ(settings["coin"].asInt(), 2); // one exchange, not a second one through the pop-up
    EXPECT_EQ(settings["money"].asInt(), 40000);

    const JsonValue store = dump("store.json");
    ASSERT_EQ(shown(store, "StoreLayer").size(), 1u);
    EXPECT_TRUE(showsText(store, "请在手机上充值"));

    const JsonValue picker = dump("picker.json");
    ASSERT_EQ(shown(picker, "HeroListLayer").size(), 1u);
    EXPECT_TRUE(showsText(picker, heroName(card["type"].asInt()))) << "the recruit is offered for the team";
}

} // namespace

#endif
