#include "battle/BattleScene.h"
#include "battle/GameOver.h"
#include "core/GameData.h"
#include "engine/base/Random.h"
#include "engine/base/SettingsStore.h"
#include "engine/scene/AudioEngine.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemImage.h"
#include "tests/game/BattleFixture.h"
#include "tests/game/FailedRecruit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <map>
#include <set>

namespace {
constexpr int kHuge = 1000000;

std::vector<Fighter> standing(std::initializer_list<int> positions, Fighter like = {}) {
    std::vector<Fighter> fighters;
    for (int p : positions) {
        like.pos = p;
        fighters.push_back(like);
    }
    return fighters;
}

// Every unit of both sides, also after the battle loop has dropped some from its lists.
std::vector<engine::RefPtr<role>> everyUnit(const BattleScene& battle) {
    std::vector<engine::RefPtr<role>> units(battle.getTeamList().begin(), battle.getTeamList().end());
    units.insert(units.end(), battle.getEnemyList().begin(), battle.getEnemyList().end());
    return units;
}

std::set<int> hitPositions(const std::vector<engine::RefPtr<role>>& units) {
    std::set<int> hit;
    for (const auto& unit : units)
        if (unit->getHp() != unit->getMaxHp()) hit.insert(unit->getPositionNumber());
    return hit;
}

GameOver* resultOf(const BattleScene& battle) {
    for (const auto& child : battle.getChildren())
        if (auto* result = dynamic_cast<GameOver*>(child.get())) return result;
    return nullptr;
}

engine::MenuItemImage* speedButton(const BattleScene& battle) {
    for (const auto& child : battle.getChildren())
        if (dynamic_cast<engine::Menu*>(child.get()))
            return dynamic_cast<engine::MenuItemImage*>(child->getChildByTag(BattleScene::kSpeedButtonTag));
    return nullptr;
}
} // namespace

class BattleLoop : public BattleFixture {};

TEST_F(BattleLoop, FirstActionsAtIntervalThree) {
    struct Case {
        const char* what;
        std::vector<Fighter> heroes, enemies;
        std::map<int, int> firstActionFrame; // position → frame of its first action
    };
    const Case cases[] = {
        {"full sides",
         standing({1, 2, 3, 4, 5, 6}),
         standing({7, 8, 9, 10, 11, 12}),
         {{1, 180}, {7, 360}, {2, 540}}},
        {"nobody at 1: the enemy at 7 acts in its place",
         standing({2, 3}),
         standing({7, 8}),
         {{7, 180}, {2, 360}}},
        {"nobody at 7: costs one frame", standing({1, 2}), standing({8, 9}), {{1, 180}, {2, 361}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto battle = startBattle(c.heroes, c.enemies);
        std::map<int, int> seen;
        for (int frame = 1; frame <= 545; ++frame) {
            stepFrames(1);
            for (const auto& unit : everyUnit(*battle))
                if (unit->getAttackCounter() != 1) seen.emplace(unit->getPositionNumber(), frame);
        }
        for (const auto& [position, frame] : c.firstActionFrame)
            EXPECT_EQ(seen[position], frame) << position;
        battle->removeFromParent(true);
    }
}

TEST_F(BattleLoop, WhomAMoveHitsAndHowHard) {
    struct Case {
        const char* what;
        std::vector<Fighter> heroes, enemies;
        int frames; // until the move of interest has been made
        std::set<int> hit;
        int low, high; // each hit's amount (a heal's as a gain)
    };
    const Fighter normal{0, kHuge, 100, 5};
    const Fighter armoured{0, kHuge, 100, 500, 500, 20, 30}; // defence 20, magic defence 30
    const Fighter wall{0, kHuge, 0, 500, 500, 0, 150};
    auto with = [](Fighter f, int attackid) {
        f.attackid = attackid;
        return f;
    };
    // The hero at 1 acts at frame 180. Nobody at 1: the enemy at 7 acts at 180 and the hero at 2
    // at 360; nobody at 1 and 7: the hero at 2 acts at 181.
    const Case cases[] = {
        {"normal attack against magic defence 30",
         standing({1}, normal),
         standing({7}, armoured),
         180,
         {7},
         50,
         89},
        {"never below 1", standing({1}, normal), standing({7}, wall), 180, {7}, 1, 1},
        {"strong attack", standing({1}, with(normal, 50)), standing({7}, armoured), 180, {7}, 290, 349},
        {"id 9 deals 1", standing({1}, with(normal, 9)), standing({7}, armoured), 180, {7}, 1, 1},
        {"every enemy",
         standing({1}, with(normal, 150)),
         standing({7, 11, 12}, armoured),
         180,
         {7, 11, 12},
         50,
         89},
        {"front row only while it holds a unit",
         standing({1}, with(normal, 250)),
         standing({8, 11}, armoured),
         180,
         {8},
         100,
         159},
        {"the back row when the front is empty",
         standing({1}, with(normal, 250)),
         standing({10, 11}, armoured),
         180,
         {10, 11},
         100,
         159},
        {"back row first", standing({1}, with(normal, 350)), standing({7, 12}, armoured), 180, {12}, 90, 149},
        {"target and the unit behind it",
         standing({2}, with(normal, 450)),
         standing({8, 11}, armoured),
         181,
         {8, 11},
         180,
         219},
        {"nobody behind the target",
         standing({2}, with(normal, 450)),
         standing({7, 11}, armoured),
         360,
         {7},
         180,
         219},
        {"500 hits nobody", standing({1}, with(normal, 500)), standing({7}, armoured), 180, {}, 0, 0},
        {"the player's 200 heals every own unit",
         standing({1, 5}, with(normal, 200)),
         standing({7}, armoured),
         180,
         {1, 5},
         80,
         119},
        {"the enemies' 200 hits every player's unit",
         standing({2, 5}, with(normal, 500)),
         standing({7}, with(normal, 200)),
         180,
         {2, 5},
         80,
         119},
        {"the enemies' row move: front row first",
         standing({5, 2}, with(normal, 500)),
         standing({7}, with(normal, 250)),
         180,
         {2},
         120,
         179},
        {"the same in the other list order",
         standing({2, 5}, with(normal, 500)),
         standing({7}, with(normal, 250)),
         180,
         {2},
         120,
         179},
    };
    engine::seedRandom(11);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto battle = startBattle(c.heroes, c.enemies);
        const auto units = everyUnit(*battle);
        stepFrames(c.frames);
        EXPECT_EQ(hitPositions(units), c.hit);
        for (const auto& unit : units) {
            const int amount = std::abs(unit->getMaxHp() - unit->getHp());
            if (amount == 0) continue;
            EXPECT_GE(amount, c.low) << unit->getPositionNumber();
            EXPECT_LE(amount, c.high) << unit->getPositionNumber();
        }
        battle->removeFromParent(true);
    }
}

TEST_F(BattleLoop, RowMoveDecidesItsRowBeforeTheFirstHit) {
    // The only front-row enemy dies of this very move: the back row is still spared.
    const Fighter striker{1, kHuge, kHuge, 250};
    auto battle = startBattle({striker}, {Fighter{8, 1}, Fighter{11, kHuge}});
    const auto units = everyUnit(*battle);
    stepFrames(180);
    EXPECT_LT(unitAt(battle->getEnemyList(), 8)->getHp(), 1);
    EXPECT_EQ(hitPositions(units), (std::set<int>{8}));
}

TEST_F(BattleLoop, HealerDrawsAPositionUpToTheListSize) {
    // Units at 1, 4 and 5: a draw of position 2 or 3 heals nobody.
    Fighter healer{1, kHuge, 100, 10};
    std::set<std::set<int>> outcomes;
    for (uint32_t seed = 1; seed <= 24; ++seed) {
        engine::seedRandom(seed);
        auto battle = startBattle({healer, Fighter{4}, Fighter{5}}, {Fighter{7}});
        const auto units = everyUnit(*battle);
        stepFrames(180);
        const std::set<int> healed = hitPositions(units);
        outcomes.insert(healed);
        if (!healed.empty()) {
            const int gain = unitAt(battle->getTeamList(), 1)->getHp() - kHuge;
            EXPECT_GE(gain, 80);
            EXPECT_LE(gain, 119);
        }
        battle->removeFromParent(true);
    }
    EXPECT_EQ(outcomes, (std::set<std::set<int>>{{}, {1}}));
}

TEST_F(BattleLoop, AtIntervalOneTheDeadStayForOneMoreAction) {
    // The hero at 1 kills the enemy at 7 at 3 s; its removal comes 1.5 s later. At interval 1
    // the next action (4 s) still sees it: the dead enemy acts. At interval 3 it is gone first.
    struct Case {
        int taps;
        bool deadEnemyActs;
    };
    for (const Case c : {Case{0, false}, Case{2, true}}) {
        SCOPED_TRACE(c.taps);
        auto battle = startBattle({Fighter{1, kHuge, kHuge, 5}, Fighter{2}},
                                  {Fighter{7, 1, 100, 5}, Fighter{9, kHuge}});
        for (int k = 0; k < c.taps; ++k)
            battle->changeSpeed(speedButton(*battle));
        engine::RefPtr<role> dying = unitAt(battle->getEnemyList(), 7);
        stepFrames(180);
        EXPECT_LT(dying->getHp(), 1);
        stepFrames(180);
        EXPECT_EQ(dying->getAttackCounter() == 3, c.deadEnemyActs);
        EXPECT_EQ(unitAt(battle->getEnemyList(), 7), nullptr); // removed by now either way
        battle->removeFromParent(true);
    }
}

TEST_F(BattleLoop, AtIntervalOneTheDeadAreStillTargets) {
    // The hero at 1 kills the enemy at 8; nobody stands at 7, so the hero at 2 acts one frame
    // after the next interval and looks for 8 first.
    struct Case {
        int taps;
        int secondTarget;
    };
    for (const Case c : {Case{0, 9}, Case{2, 8}}) {
        SCOPED_TRACE(c.taps);
        const Fighter killer{0, kHuge, kHuge, 5};
        auto battle = startBattle(standing({1, 2}, killer), {Fighter{8, 1}, Fighter{9, kHuge}});
        for (int k = 0; k < c.taps; ++k)
            battle->changeSpeed(speedButton(*battle));
        engine::RefPtr<role> dying = unitAt(battle->getEnemyList(), 8);
        role* other = unitAt(battle->getEnemyList(), 9);
        stepFrames(180);
        const int afterFirst = dying->getHp();
        stepFrames(c.taps ? 61 : 181);
        EXPECT_EQ(dying->getHp() < afterFirst, c.secondTarget == 8);
        EXPECT_EQ(other->getHp() < kHuge, c.secondTarget == 9);
        battle->removeFromParent(true);
    }
}

TEST_F(BattleLoop, EndTestSeesTheRemovalInTheSameFrame) {
    // Victory: the last enemy dies at 3 s and is removed at 4.5 s. Defeat: the last hero dies
    // at 6 s and is removed at 7.5 s. The result must show in the removal's frame: the end test
    // runs before the countdown, which would otherwise end the battle without a result.
    struct Case {
        std::vector<Fighter> heroes, enemies;
        int removalFrame;
        bool victory;
    };
    const Case cases[] = {
        {{Fighter{1, kHuge, kHuge, 5}}, {Fighter{7, 1}}, 270, true},
        {{Fighter{1, 1}}, {Fighter{7, kHuge, kHuge, 5}}, 450, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.victory);
        auto battle = startBattle(c.heroes, c.enemies);
        stepFrames(c.removalFrame - 1);
        EXPECT_EQ(resultOf(*battle), nullptr);
        EXPECT_FALSE(battle->isBattleOver());
        stepFrames(1);
        EXPECT_TRUE(battle->getTeamList().empty() || battle->getEnemyList().empty());
        GameOver* result = resultOf(*battle);
        ASSERT_NE(result, nullptr);
        EXPECT_EQ(result->isVictory(), c.victory);
        EXPECT_EQ(battle->isVictory(), c.victory);
        // The battle's music stops at the result, won or lost: the map behind it has none.
        EXPECT_FALSE(engine::AudioEngine::instance().isBackgroundMusicPlaying());
        stepFrames(60); // the countdown stops itself; nothing else happens
        EXPECT_EQ(resultOf(*battle), result);
        battle->removeFromParent(true);
    }
}

TEST_F(BattleLoop, TheChosenSpeedIsKeptForTheNextBattle) {
    struct Case {
        const char* what;
        std::function<void()> before; // what happens between the two battles
        int step, interval;
        const char* image;
    };
    const Case cases[] = {
        {"next battle", [] {}, 3, 1, "menu3.png"},
        {"after a restart", [] { engine::SettingsStore::instance().reload(); }, 3, 1, "menu3.png"},
        {"a stored step out of range",
         [] { engine::SettingsStore::instance().setIntegerForKey("battlespeed", 7); }, 1, 3, "menu1.png"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto first = startBattle({Fighter{1}}, {Fighter{7}});
        while (first->getSpeedStep() != 3)
            first->changeSpeed(speedButton(*first));
        first->removeself(); // how the game leaves a battle, which writes the step
        c.before();

        auto battle = startBattle({Fighter{1}}, {Fighter{7}});
        EXPECT_EQ(battle->getSpeedStep(), c.step);
        EXPECT_EQ(battle->getActionInterval(), c.interval);
        EXPECT_EQ(speedButton(*battle)->getNormalImage()->getTextureName(), c.image);
        // The first action waits one interval of the speed shown.
        stepFrames(c.interval * 60 - 1);
        EXPECT_EQ(unitAt(battle->getTeamList(), 1)->getAttackCounter(), 1);
        stepFrames(1);
        EXPECT_EQ(unitAt(battle->getTeamList(), 1)->getAttackCounter(), 3);
        battle->removeFromParent(true);
    }
}

TEST_F(BattleLoop, SpeedButtonCyclesTheInterval) {
    auto battle = startBattle({Fighter{1}, Fighter{2}}, {Fighter{7}, Fighter{8}});
    engine::MenuItemImage* button = speedButton(*battle);
    ASSERT_NE(button, nullptr);
    struct Step {
        int interval;
        const char* image;
    };
    for (const Step step :
         {Step{2, "menu2.png"}, Step{1, "menu3.png"}, Step{3, "menu1.png"}, Step{2, "menu2.png"}}) {
        tapAt({40, 30}); // the speed button, through its menu
        EXPECT_EQ(battle->getActionInterval(), step.interval);
        EXPECT_EQ(button->getNormalImage()->getTextureName(), step.image);
        EXPECT_EQ(button->getSelectedImage()->getTextureName(), step.image);
    }
    // The running countdown keeps its 3 s; the actions after it come 2 s apart.
    role* second = unitAt(battle->getEnemyList(), 7);
    stepFrames(180);
    EXPECT_EQ(unitAt(battle->getTeamList(), 1)->getAttackCounter(), 3);
    stepFrames(119);
    EXPECT_EQ(second->getAttackCounter(), 1);
    stepFrames(1);
    EXPECT_EQ(second->getAttackCounter(), 3);
}

TEST_F(BattleLoop, EmptySideEndsTheBattleAtTheFirstFrame) {
    struct Case {
        std::vector<Fighter> heroes, enemies;
        bool victory;
    };
    const Case cases[] = {{{}, {Fighter{7}}, false}, {{Fighter{1}}, {}, true}, {{}, {}, false}};
    for (const Case& c : cases) {
        auto battle = startBattle(c.heroes, c.enemies);
        stepFrames(1);
        ASSERT_NE(resultOf(*battle), nullptr);
        EXPECT_EQ(resultOf(*battle)->isVictory(), c.victory);
        battle->removeFromParent(true);
    }
}

namespace {
size_t nodesUnder(const engine::Node& node) {
    size_t count = 1;
    for (const auto& child : node.getChildren())
        count += nodesUnder(*child);
    return count;
}
} // namespace

TEST_F(BattleLoop, ASpeedChosenAfterAFailedSaveIsSavedWithItInOneCommit) {
    auto battle = startBattle({Fighter{1}}, {Fighter{7}});
    const FailedRecruit recruit = FailedRecruit::leave();
    battle->changeSpeed(speedButton(*battle));
    recruit.expectWholeOrNoneAfterRestart();
}

// Numbers and effects leave the tree once they are done, so a long battle visits as many nodes
// at its end as after its first moves (it used to gain an invisible number per hit).
TEST_F(BattleLoop, LongBattleKeepsItsNodeCountFlat) {
    engine::seedRandom(7);
    const Fighter tough{0, kHuge, 100, 150}; // hits every enemy, for about 70 a hit
    auto battle = startBattle(standing({1, 2, 3, 4, 5, 6}, tough), standing({7, 8, 9, 10, 11, 12}, tough));
    std::vector<size_t> counts; // each second, for 120 s at interval 1
    battle->changeSpeed(speedButton(*battle));
    battle->changeSpeed(speedButton(*battle));
    for (int second = 0; second < 120; ++second) {
        frames(60);
        counts.push_back(nodesUnder(*battle));
    }
    ASSERT_FALSE(battle->isBattleOver());
    const size_t early = *std::max_element(counts.begin(), counts.begin() + 20);
    const size_t late = *std::max_element(counts.end() - 20, counts.end());
    EXPECT_LE(late, early);
}

TEST_F(BattleLoop, ANegativeRewardInTheStageFilePaysNothing) {
    writeSides({Fighter{1, kHuge, kHuge, 5}}, {Fighter{7, 1}});
    engine::JsonValue record = stageRecord();
    record.set("coin", -30000);
    record.set("xp", -5);
    auto battle = startBattle(record);
    stepFrames(270);
    ASSERT_NE(resultOf(*battle), nullptr);
    EXPECT_EQ(GameData::shareGameData()->money, 20000);
    EXPECT_EQ(GameData::shareGameData()->xp, 1);
}
