/*
 * Checks what the game makes of its catalogue files: the fields of a hero, an enemy and an item,
 * the star count that follows from a type number, and the log lines for files that are absent,
 * malformed or unreadable. The fixture points the search path at a catalogue folder and drops the
 * loaded catalogue before a test begins, so the first Config::sharedConfig() in a test reads
 * afresh. Tests that compare the log therefore start capturing stdout before that call. A test
 * that needs another folder calls useCatalogue() again, which also resets the catalogue.
 */
#include "GameFixture.h"

#include "tests/support/FaultInjector.h"

#include "core/Config.h"

#include "engine/base/Log.h"

using ConfigTest = CoreFixture;

TEST_F(ConfigTest, LoadsEveryFileAndSaysSo) {
    testing::internal::CaptureStdout();
    Config* config = Config::sharedConfig();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "readjson\n");
    EXPECT_EQ(config, Config::sharedConfig());

    // The map is keyed by type number, and at() throws on an absent key, so a lost entry fails the
    // test here instead of yielding a blank hero.
    const HeroType zhao = config->getHerosType().at(3);
    EXPECT_EQ(zhao.name, "赵云");
    EXPECT_EQ(zhao.exname, "常胜");
    EXPECT_EQ(zhao.starname, "天英");
    EXPECT_EQ(zhao.skillsname, "七进七出");
    EXPECT_EQ(zhao.picture, "hero3.png");
    EXPECT_EQ(zhao.des, "白马银枪");
    EXPECT_EQ(zhao.hp, 1000);
    EXPECT_EQ(zhao.ap, 200);
    EXPECT_EQ(zhao.totalhp, 1000);
    EXPECT_EQ(zhao.totalap, 200);
    EXPECT_EQ(zhao.skillsid, 2);
    EXPECT_EQ(zhao.attackid, 1);
    EXPECT_EQ(zhao.magic, 7);
    EXPECT_EQ(zhao.number, 9);
    EXPECT_EQ(zhao.card, 4);
    EXPECT_EQ(zhao.level, 1);
    EXPECT_EQ(zhao.exlevel, 0);
    EXPECT_EQ(zhao.pos, 0);
    EXPECT_EQ(zhao.defend, 0);
    EXPECT_EQ(zhao.magicdefend, 0);
    // A catalogue hero wears nothing, which is also why its totals above equal its base values,
    // 1000 and 200.
    for (const ZhuangBeiType& slot : zhao.zhuang) {
        EXPECT_EQ(slot.type, 0);
        EXPECT_FALSE(slot.worn);
        EXPECT_TRUE(slot.name.empty());
    }

    const EnemyType soldier = config->getEnemyType().at(1);
    EXPECT_EQ(soldier.name, "黄巾兵");
    EXPECT_EQ(soldier.picture, "enemy1.png");
    EXPECT_EQ(soldier.hp, 600);
    EXPECT_EQ(soldier.ap, 80);
    EXPECT_EQ(soldier.attackid, 1);
    EXPECT_EQ(soldier.skillsid, 2);
    EXPECT_EQ(soldier.defend, 10);
    EXPECT_EQ(soldier.magicdefend, 5);

    const ZhuangBeiType armour = config->getZhuangBei().at(401);
    EXPECT_EQ(armour.name, "铠");
    EXPECT_EQ(armour.picture, "e401.png");
    EXPECT_EQ(armour.star, 2);
    EXPECT_EQ(armour.hp, 100);
    EXPECT_EQ(armour.defend, 20);
    EXPECT_EQ(armour.magic, 10);
    EXPECT_EQ(armour.level, 0);
    EXPECT_EQ(armour.id, 0); // no owned item: a card made from the catalogue wears nothing
    EXPECT_EQ(armour.wearer, 0);
}

TEST_F(ConfigTest, FirstEntryOfATypeWinsAndAbsentKeysReadAsZero) {
    Config* config = Config::sharedConfig();
    EXPECT_EQ(config->getHerosType().at(3).hp, 1000);
    EXPECT_EQ(config->getEnemyType().at(1).name, "黄巾兵");

    // An entry with absent keys is still kept: numbers read as 0 and texts as empty.
    const HeroType five = config->getHerosType().at(5);
    EXPECT_EQ(five.magic, 0);
    EXPECT_TRUE(five.des.empty());
    EXPECT_TRUE(five.picture.empty());
    EXPECT_EQ(config->getEnemyType().at(2).hp, 0); // a string where a number belongs
}

TEST_F(ConfigTest, StarCountFollowsTheTypeGroups) {
    // The pairs sit on both sides of each edge: 35 gives five stars and 36 four, 107 four and 108
    // five, 109 five and 110 four. Type -1 counts as five.
    const std::pair<int, int> cases[] = {{5, 5},  {35, 5},  {108, 5}, {109, 5}, {-1, 5},
                                         {36, 4}, {107, 4}, {110, 4}, {150, 4}};
    const auto heroes = Config::sharedConfig()->getHerosType();
    for (auto [type, star] : cases) {
        SCOPED_TRACE(type);
        // Stops here if the catalogue lacks the type, since at() below would throw.
        ASSERT_TRUE(heroes.count(type));
        EXPECT_EQ(heroes.at(type).star, star);
        EXPECT_EQ(Config::starOfHeroType(type), star);
    }
}

// core/odd: no hero.json, a truncated enemy.json, cloth.json under "data"; core/objects: each
// file's entries in an object instead of an array. Parsed ahead on another thread (as a start
// does), the catalogue tells the same lines in the same order, when it is first asked for.
TEST_F(ConfigTest, MissingMalformedOrMiskeyedFilesLeaveTheirMapEmpty) {
    struct Case {
        const char* folder;
        const char* log;
    };
    // One line for a missing file and one for a malformed one; a miskeyed file reads as empty.
    const Case cases[] = {{"core/odd", "catalogue enemy.json is not valid JSON; its entries are left out\n"
                                       "missing resource: hero.json\n"
                                       "readjson\n"},
                          {"core/objects", "readjson\n"}};
    for (const bool ahead : {false, true})
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.folder) + (ahead ? ", parsed ahead" : ""));
            // Also resets the catalogue, so each round parses again and prints its own lines.
            useCatalogue(c.folder);
            engine::clearMissingResources(); // each missing file is told once a run
            testing::internal::CaptureStdout();
            // Runs inside the capture, so anything printed by the early parse counts towards the
            // expected text.
            if (ahead) Config::prepare();
            Config* config = Config::sharedConfig();
            EXPECT_EQ(testing::internal::GetCapturedStdout(), c.log);
            EXPECT_TRUE(config->getHerosType().empty());
            EXPECT_TRUE(config->getEnemyType().empty());
            EXPECT_TRUE(config->getZhuangBei().empty());
            EXPECT_EQ(config->findHero(3), nullptr);
        }
}

TEST_F(ConfigTest, ACatalogueThatCannotBeReadIsNamedAsSuchNotAsMissing) {
    useCatalogue("core");
    FaultInjector faults;
    // The file exists but reading it fails, which must be told apart from a missing one. The
    // injector has to be in place before sharedConfig() reads.
    faults.failEvery(engine::FileOp::Read, "cloth.json");
    testing::internal::CaptureStdout();
    Config* config = Config::sharedConfig();
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "catalogue cloth.json cannot be read; its entries are left out\nreadjson\n");
    EXPECT_TRUE(config->getZhuangBei().empty());
    // One unreadable file costs only its own entries; the heroes are still there.
    EXPECT_NE(config->findHero(3), nullptr);
}
