/*
 * Tests the player's profile: default values, loading and saving, the experience curve, rewards
 * and conquest flags. Values pass between GameData and the settings store, and restart() drops
 * what is in memory, so a value read after it must have reached the disk.
 */
#include "GameFixture.h"

#include "core/GameData.h"

#include "engine/base/SettingsStore.h"

namespace {

engine::SettingsStore& store() { return engine::SettingsStore::instance(); }

} // namespace

using ProfileTest = CoreFixture;

TEST_F(ProfileTest, NewPlayerStartsWithTheDefaults) {
    GameData* data = GameData::shareGameData();
    EXPECT_EQ(data->level, 1);
    EXPECT_EQ(data->maplevel, 1);
    EXPECT_EQ(data->countrylevel, 1);
    EXPECT_EQ(data->xp, 1);
    EXPECT_EQ(data->money, 20000);
    EXPECT_EQ(data->coin, 1000);
    EXPECT_EQ(data->numbertime, 3);
}

TEST_F(ProfileTest, StoredValuesLoadOnceAndSettersWriteThrough) {
    for (auto [key, value] : {std::pair{"level", 7},
                              {"maplevel", 3},
                              {"countrylevel", 9},
                              {"xp", 55},
                              {"money", 12},
                              {"coin", 34}})
        store().setIntegerForKey(key, value);
    // Puts the values on disk before restart(); without it the new start might not see them.
    store().flush();
    restart();
    GameData* data = GameData::shareGameData();
    EXPECT_EQ(data->level, 7);
    EXPECT_EQ(data->maplevel, 3);
    EXPECT_EQ(data->countrylevel, 9);
    EXPECT_EQ(data->xp, 55);
    EXPECT_EQ(data->money, 12);
    EXPECT_EQ(data->coin, 34);

    // No flush follows the two setters, so the values found after the restart were saved by the
    // setters themselves.
    data->setMoney(500);
    data->setCoin(60);
    restart();
    EXPECT_EQ(store().getIntegerForKey("money", 0), 500);
    EXPECT_EQ(store().getIntegerForKey("coin", 0), 60);
}

TEST_F(ProfileTest, ExperienceCurveGrowsByATenthTruncatedEachLevel) {
    // Level 91 is the first where the single-precision curve differs from a double one (1730210).
    const std::pair<int, int> cases[] = {{0, 300}, {1, 330},  {2, 363},  {3, 399},  {4, 438},
                                         {9, 702}, {10, 772}, {12, 933}, {-5, 300}, {91, 1730211}};
    for (auto [level, need] : cases)
        EXPECT_EQ(GameData::getexp(1.1f, level), need) << level;
    // A stored level far beyond the curve's 32-bit range saturates instead of overflowing.
    EXPECT_EQ(GameData::getexp(1.1f, std::numeric_limits<int>::max()), std::numeric_limits<int>::max());
}

TEST_F(ProfileTest, RewardRaisesTheLevelAtMostOnce) {
    struct Case {
        int level;
        int newXp;
        int wantLevel;
        int wantXp;
    };
    // Level 1 needs 330, so 400 leaves 70 and exactly 330 leaves 0. With 1000 the remaining 670 is
    // more than the 363 that level 2 needs, yet the level rises only once; the last case shows the
    // next reward using it up: 670 - 363 = 307.
    const Case cases[] = {
        {1, 400, 2, 70}, {1, 1000, 2, 670}, {1, 330, 2, 0}, {1, 329, 1, 329}, {2, 670, 3, 307}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.newXp);
        GameData* data = GameData::shareGameData();
        data->level = c.level;
        data->setData(4321, c.newXp);
        EXPECT_EQ(data->level, c.wantLevel);
        EXPECT_EQ(data->xp, c.wantXp);
        EXPECT_EQ(data->money, 4321);
        restart();
        EXPECT_EQ(store().getIntegerForKey("level", 0), c.wantLevel);
        EXPECT_EQ(store().getIntegerForKey("xp", 0), c.wantXp);
        EXPECT_EQ(store().getIntegerForKey("money", 0), 4321);
    }
}

TEST_F(ProfileTest, ConquestsSetTheirOwnFlagAndTheSharedCityIndex) {
    GameData* data = GameData::shareGameData();
    data->setThreeLevel(4);
    EXPECT_EQ(data->countrylevel, 4);
    data->setCountryLevel(6);
    EXPECT_EQ(data->countrylevel, 6);
    restart();
    EXPECT_TRUE(store().getBoolForKey("threelevel4", false));
    EXPECT_FALSE(store().getBoolForKey("countrylevel4", false));
    EXPECT_TRUE(store().getBoolForKey("countrylevel6", false));
    // Both calls changed countrylevel in memory, but the stored number still reads 1: only the
    // flags were saved.
    EXPECT_EQ(store().getIntegerForKey("countrylevel", 1), 1);
}
