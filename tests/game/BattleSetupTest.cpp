/*
 * Starts battles through BattleFixture and checks the state they begin in: who stands where, how
 * enemy values depend on the stage level, and what is taken from the stage record. A test either
 * hands two lists of fighters to startBattle, or calls writeSides first and then passes a stage
 * record, which it may have edited. Positions 1 to 6 belong to the team and 7 to 12 to the
 * enemies, in rows of three.
 */
#include "engine/scene/AudioEngine.h"
#include "engine/scene/Sprite.h"
#include "tests/game/BattleFixture.h"

#include <gtest/gtest.h>

#include <regex>

class BattleSetup : public BattleFixture {};

TEST_F(BattleSetup, UnitsStandOnTheirGridPositions) {
    std::vector<Fighter> heroes, enemies;
    for (int p = 1; p <= 6; ++p)
        heroes.push_back(Fighter{p});
    for (int p = 7; p <= 12; ++p)
        enemies.push_back(Fighter{p});
    auto battle = startBattle(heroes, enemies);
    const float half = engine::Director::instance().getWinSize().height / 2;
    const float xs[] = {110, 320, 530};
    for (int p = 1; p <= 12; ++p) {
        const bool enemy = p >= 7;
        role* unit = unitAt(enemy ? battle->getEnemyList() : battle->getTeamList(), p);
        ASSERT_NE(unit, nullptr) << p;
        const int slot = enemy ? p - 7 : p - 1;
        // Integer division gives the row: position 11 is slot 4, so row 1, depth 320 and x 320.
        // Enemies add the depth to the middle of the window and heroes subtract it, so the front
        // rows face each other.
        const float depth = float(slot / 3) * 200 + 120;
        EXPECT_EQ(unit->getPosition(), engine::Vec2(xs[slot % 3], enemy ? half + depth : half - depth)) << p;
        EXPECT_EQ(unit->getParent(), battle.get());
    }
}

TEST_F(BattleSetup, RosterDecidesWhoFights) {
    // pos 0 stays out; two cards at the same pos both stand there, in roster order.
    auto battle = startBattle({Fighter{5}, Fighter{0}, Fighter{3}, Fighter{3}}, {Fighter{7}});
    const auto& team = battle->getTeamList();
    ASSERT_EQ(team.size(), 3u);
    EXPECT_EQ(team[0]->getPositionNumber(), 5);
    EXPECT_EQ(team[0]->getPosition(),
              engine::Vec2(320, engine::Director::instance().getWinSize().height / 2 - 320));
    // Types 3 and 4 are the third and fourth roster entries; the entry at position 0 still uses up
    // a number though it gets no unit.
    EXPECT_EQ(team[1]->getCard().type, 3);
    EXPECT_EQ(team[2]->getCard().type, 4);
    EXPECT_EQ(team[1]->getPosition(), team[2]->getPosition());
}

TEST_F(BattleSetup, EnemiesScaleWithTheStageLevel) {
    struct Case {
        int chalevel;
        int hp, ap, defend, magicdefend;
    };
    // Hit points and attack change by 20 percent per level, both defences by 10: level 3 gives 100
    // * 1.6 = 160 and 50 * 1.3 = 65. A magic defence of 7 ends at 4 for level -5, where the
    // product is 3.5, so simply truncating the product would fail.
    for (const Case c : {Case{3, 160, 64, 65, 9}, Case{0, 100, 40, 50, 7}, Case{-5, 0, 0, 25, 4}}) {
        writeSides({Fighter{1}}, {Fighter{7, 100, 40, 5, 201, 50, 7}});
        auto battle = startBattle(stageRecord(c.chalevel));
        ASSERT_EQ(battle->getEnemyList().size(), 1u);
        role* enemy = battle->getEnemyList()[0].get();
        const HeroType& card = enemy->getCard();
        EXPECT_EQ(enemy->getHp(), c.hp) << c.chalevel;
        EXPECT_EQ(enemy->getMaxHp(), c.hp);
        EXPECT_EQ(card.totalap, c.ap);
        EXPECT_EQ(card.defend, c.defend);
        EXPECT_EQ(card.magicdefend, c.magicdefend);
        EXPECT_EQ(card.type, 201);
        EXPECT_EQ(card.exlevel, 1);
        EXPECT_EQ(enemy->getAttackId(), 5);
        EXPECT_EQ(enemy->getSkillId(), 201);
        battle->removeFromParent(true);
    }
}

TEST_F(BattleSetup, StageSlotsNameEnemyTypesPlus200) {
    // Enemy type 3 is the third entry; slot 1 names it as 203.
    writeSides({Fighter{1}}, {Fighter{12}, Fighter{11}, Fighter{7}});
    engine::JsonValue record = stageRecord();
    // slots is a variable of its own, so the edited value is put back into the record below.
    // chaPosN fills position 6 + N, and the two bad entries yield no unit.
    engine::JsonValue slots = record["startData"];
    slots.set("chaPos3", 299);   // no enemy type 99
    slots.set("chaPos4", "203"); // not an integer
    record.set("startData", slots);
    auto battle = startBattle(record);
    const auto& enemies = battle->getEnemyList();
    ASSERT_EQ(enemies.size(), 3u);
    EXPECT_EQ(enemies[0]->getPositionNumber(), 7); // in slot order
    EXPECT_EQ(enemies[0]->getCard().type, 203);
    EXPECT_EQ(enemies[0]->getPosition(),
              engine::Vec2(110, engine::Director::instance().getWinSize().height / 2 + 120));
    EXPECT_EQ(enemies[1]->getPositionNumber(), 11);
    EXPECT_EQ(enemies[2]->getPositionNumber(), 12);
}

TEST_F(BattleSetup, RewardsBackgroundAndMusic) {
    writeSides({Fighter{1}}, {Fighter{7}});
    engine::JsonValue record = stageRecord();
    record.set("card", 108);
    record.set("sword", 3001);
    auto battle = startBattle(record);
    EXPECT_EQ(battle->getCardValue(), 108);
    EXPECT_EQ(battle->getEquipmentValue(), 3001);
    EXPECT_EQ(battle->getActionInterval(), 3);
    EXPECT_EQ(battle->getSpeedStep(), 1);

    bool background = false;
    // Any of five pictures or four tracks will do, but regex_match needs the whole name to fit.
    for (const auto& child : battle->getChildren())
        if (std::regex_match(child->displayedImage(), std::regex("warbg[0-4]\\.png"))) background = true;
    EXPECT_TRUE(background);
    EXPECT_TRUE(
        std::regex_match(engine::AudioEngine::instance().currentMusic(), std::regex("warbg[0-3]\\.mp3")));
    battle->removeFromParent(true);

    auto bare = startBattle(engine::JsonValue::object()); // every member missing: 0, no enemies
    EXPECT_EQ(bare->getCardValue(), 0);
    EXPECT_EQ(bare->getEquipmentValue(), 0);
    EXPECT_TRUE(bare->getEnemyList().empty());
}
