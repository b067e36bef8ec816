/*
 * Runs the real program through one scripted session, then checks the screens and save files it
 * dumped on the way. The script has ended before the first check, so the checks just read dumps by
 * name, and those names must match the ones in first_hour.txt. The sums build on each other, from
 * 20000 silver at the start to 40560 less 91 at the end, so a changed price or reward shifts the
 * later figures too.
 */
#ifdef CINNABAR_EXE

#include "tests/game/ScriptRun.h"

#include <filesystem>

using namespace engine;

namespace {

/// A new player's first hour through the real screens, seed 7, from the opening story on.
class FirstHourTest : public ScriptRunTest {
protected:
    // Empty settings hold no "first" flag, so the run opens with the story.
    void SetUp() override { m_settings = "{}"; }

    /// Where the run's pictures are kept, so that a reader can page through the first hour:
    /// tests/first-hour/ of the build tree the tests were configured in, wherever they run from
    /// (never beside an installed copy of the resources).
    static std::filesystem::path screenshotFolder() {
        return std::filesystem::path(testpaths::buildDir()) / "tests" / "first-hour";
    }

    void keepScreenshots() const {
        namespace fs = std::filesystem;
        const fs::path folder = screenshotFolder();
        // Failing to make the folder or copy a picture does not throw; the test's last check looks
        // for one of the pictures instead.
        std::error_code ignored;
        fs::create_directories(folder, ignored);
        // Only pictures are copied. One left by an earlier run under the same name is overwritten,
        // which copy_file would otherwise refuse.
        for (const auto& entry : fs::directory_iterator(m_out))
            if (entry.path().extension() == ".png")
                fs::copy_file(entry.path(), folder / entry.path().filename(),
                              fs::copy_options::overwrite_existing, ignored);
    }
};

TEST_F(FirstHourTest, StoryAllowanceRecruitFormationEquipmentBattlesLevelUpAndTheThirdCity) {
    ASSERT_EQ(runScript("first_hour.txt"), 0);
    // Done before the checks, so the pictures are kept even when an ASSERT below ends the test.
    keepScreenshots();

    EXPECT_EQ(shown(dump("story.json"), "LoginScene").size(), 1u);
    const JsonValue home = dump("home.json");
    ASSERT_EQ(shown(home, "HomeLayer").size(), 1u) << "the ninth tap ends the story";
    EXPECT_TRUE(showsText(home, "20000")) << "the starting silver";

    // The first claim pays the cap: no claim was ever stored.
    const JsonValue allowance = dump("allowance.json");
    EXPECT_TRUE(showsText(allowance, "银子:20000\n元宝:200"));
    const JsonValue counted = dump("counted.json");
    // 20000 at the start plus the 20000 claimed. The 1200 premium below likewise means 1000 before
    // the claim of 200.
    EXPECT_TRUE(showsText(counted, "40000"));
    EXPECT_TRUE(showsText(counted, "1200"));

    const JsonValue recruit = dump("recruit.json");
    ASSERT_EQ(shown(recruit, "GetHeroLayer").size(), 1u);
    EXPECT_TRUE(showsText(recruit, "1200")) << "the balance waits under the pop-up";
    EXPECT_TRUE(showsText(dump("recruited.json"), "200")) << "a five-star recruit costs 1000";

    const JsonValue roster = dump("myhero.json");
    ASSERT_EQ(roster.size(), 3u);
    const int recruitType = roster[2]["type"].asInt();
    // Types up to 35 belong to the five-star group, which fits the price of 1000: 1200 - 1000
    // leaves 200.
    EXPECT_LT(recruitType, 36);
    EXPECT_EQ(roster[2]["pos"].asInt(), 3) << "the recruit went into slot 3";
    // The formation has several buttons; one must carry both tag 3 and the recruit's own picture.
    bool slotShown = false;
    const JsonValue formation = dump("formation.json");
    for (const JsonValue* button : shown(formation, "Button"))
        slotShown |= (*button)["tag"].asInt() == 3 &&
                     (*button)["image"].asString() == "jiang" + std::to_string(recruitType) + ".png";
    EXPECT_TRUE(slotShown);

    // The first card wears the first weapon, item 0 (朴刀), at level 1.
    EXPECT_EQ(roster[0]["zhuang0"].asInt(), 301001);
    const JsonValue items = dump("myzhuangbei.json");
    ASSERT_GE(items.size(), 5u);
    // The link is stored on both sides: the card's slot names the item, and the item names card 0
    // as its user.
    EXPECT_EQ(items[0]["user"].asInt(), 0);

    for (const char* battle : {"battle1.json", "battle2.json", "battle3.json"}) {
        const JsonValue result = dump(battle);
        EXPECT_EQ(shown(result, "GameOver").size(), 1u) << battle;
        EXPECT_TRUE(showsText(result, "获得银子:180") || showsText(result, "获得银子:200"))
            << battle << ": won";
    }
    EXPECT_TRUE(bottomMenuShown(dump("after_battles.json")));
    const JsonValue levelTwo = dump("home_level2.json");
    EXPECT_TRUE(showsText(levelTwo, "2"));
    EXPECT_TRUE(showsText(levelTwo, "16/363")) << "three wins of 110 over the 330 of level 1";
    // The three wins paid 560 in all, 180 + 180 + 200, on top of 40000.
    EXPECT_TRUE(showsText(levelTwo, "40560"));

    EXPECT_TRUE(showsText(dump("levelled.json"), "等级LV 2-->LV 3"));
    const JsonValue third = dump("third_city.json");
    EXPECT_EQ(shown(third, "FightLayer").size(), 1u);
    EXPECT_TRUE(showsText(third, "山门醉闹")) << "五台山's first stage";

    const JsonValue settings = dump("settings.json");
    EXPECT_TRUE(settings["first"].asBool());
    EXPECT_EQ(settings["level"].asInt(), 2);
    EXPECT_EQ(settings["coin"].asInt(), 200);
    EXPECT_EQ(settings["money"].asInt(), 40560 - 91) << "one card step from level 1";
    // Three cards at level 1 and one step up make 1 + 1 + 2 = 4. The sum holds whichever card was
    // levelled.
    int levels = 0;
    for (size_t i = 0; i < roster.size(); ++i)
        levels += roster[i]["level"].asInt();
    EXPECT_EQ(levels, 4);
    EXPECT_TRUE(std::filesystem::exists(screenshotFolder() / "11_third_city.png"));
}

} // namespace

#endif
