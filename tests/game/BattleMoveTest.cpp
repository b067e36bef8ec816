/*
 * Checks with three tables how a battle move follows from its number. moveOf picks the player or
 * the enemy factory, since the same number can mean different moves on the two sides; the first
 * table then compares reach and defence, the second the damage or healing worked out from a given
 * draw. The third table passes the bare number to AttackLook's static functions, with no side
 * involved. The draw is an argument, so the results are repeatable.
 */
#include "battle/AttackLook.h"
#include "battle/Move.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

namespace {
enum Side { Player, Enemy };
Move moveOf(Side side, int id) { return side == Player ? Move::ofPlayer(id) : Move::ofEnemy(id); }
} // namespace

TEST(BattleMove, ReachOfEachIdRange) {
    using R = Move::Reach;
    using D = Move::Defence;
    struct Case {
        Side side;
        int id;
        R reach;
        D defence;
    };
    // The ids sit at the edges of the ranges, so a shifted bound shows up: 99 still hits one
    // target while 100 hits all opponents. The sides differ at 9, 10 and 200; for instance, player
    // id 10 heals one unit and enemy id 10 is a magic hit on the target.
    const Case cases[] = {
        {Player, -3, R::Target, D::Magic},
        {Player, 9, R::Target, D::None},
        {Player, 10, R::HealOne, D::None},
        {Player, 11, R::Target, D::Magic},
        {Player, 99, R::Target, D::Magic},
        {Player, 100, R::AllOpponents, D::Magic},
        {Player, 199, R::AllOpponents, D::Magic},
        {Player, 200, R::HealAll, D::None},
        {Player, 201, R::FrontRowFirst, D::Physical},
        {Player, 299, R::FrontRowFirst, D::Physical},
        {Player, 300, R::BackRowFirst, D::Magic},
        {Player, 399, R::BackRowFirst, D::Magic},
        {Player, 400, R::TargetAndBehind, D::Physical},
        {Player, 499, R::TargetAndBehind, D::Physical},
        {Player, 500, R::Nobody, D::None},
        {Enemy, 9, R::Target, D::Magic},
        {Enemy, 10, R::Target, D::Magic},
        {Enemy, 200, R::AllOpponents, D::Magic},
        {Enemy, 250, R::FrontRowFirst, D::Magic},
        {Enemy, 350, R::BackRowFirst, D::Magic},
        {Enemy, 450, R::TargetAndBehind, D::Physical},
        {Enemy, 500, R::Nobody, D::None},
    };
    for (const Case& c : cases) {
        const Move move = moveOf(c.side, c.id);
        EXPECT_EQ(move.reach, c.reach) << c.side << " id " << c.id;
        EXPECT_EQ(move.defence, c.defence) << c.side << " id " << c.id;
    }
}

TEST(BattleMove, AmountsAtTheEndsOfTheirRanges) {
    struct Case {
        Side side;
        int id;
        int32_t r; // the draw; the percentage is the low end + r mod the range's width
        int attack, magicDefence, defence;
        // Positive is damage, negative is healing. Id 5 with r 39 and attack 100 gives 80 + 39 =
        // 119 percent, so 119 - 30 = 89; r 40 wraps to 80 percent and gives 50 again.
        int amount;
    };
    const Case cases[] = {
        {Player, 5, 0, 100, 30, 0, 50},           {Player, 5, 39, 100, 30, 0, 89},
        {Player, 5, 40, 100, 30, 0, 50},          {Player, 5, 39, 100, 150, 0, 1}, // never below 1
        {Player, 5, 0, 100, 0, 500, 80}, // the normal attack ignores defence
        {Player, 50, 0, 100, 30, 0, 290},         {Player, 50, 59, 100, 30, 0, 349},
        {Player, 9, 59, 5000, 0, 0, 1},                                              // id 9: always exactly 1
        {Player, 10, 0, 100, 999, 999, -80},      {Player, 10, 39, 100, 0, 0, -119}, // heals: no defence
        {Player, 200, 0, 101, 0, 0, -80}, // -80.8 truncates toward zero
        {Enemy, 200, 0, 100, 30, 0, 50},  // the enemies' 200 is a damage move
        {Player, 250, 0, 100, 99, 20, 100},       {Player, 250, 59, 100, 99, 20, 159},
        {Enemy, 250, 59, 100, 20, 99, 159}, // the enemies' row moves subtract magic defence
        {Player, 350, 0, 100, 20, 99, 100},       {Player, 450, 0, 100, 99, 20, 180},
        {Player, 450, 39, 100, 99, 20, 219},      {Player, 101, 0, 101, 0, 0, 80}, // 80.8 truncates
        {Player, 50, 59, INT_MAX, 0, 0, INT_MAX}, // a huge attack does not wrap around
        {Player, 5, 0, 100, INT_MIN, 0, INT_MAX}, // nor does a huge negative defence
        {Player, 10, 39, INT_MIN, 0, 0, INT_MAX}, // nor a heal of a corrupt negative attack
    };
    for (const Case& c : cases)
        EXPECT_EQ(moveOf(c.side, c.id).amount(c.r, c.attack, c.magicDefence, c.defence), c.amount)
            << c.side << " id " << c.id << " r " << c.r;
}

TEST(BattleMove, SoundsAndEffectsOfIds) {
    struct Case {
        int id;
        const char* sound; // null: silent
        int effect;
    };
    // Picks ids on both sides of the sound changes: 10 is silent between attack1 and attack0, and
    // 200 still sounds like 100 while 201 moves on to attack3.
    const Case cases[] = {
        {-7, "attack1.mp3", 1},  {0, "attack1.mp3", 1},   {2, "attack1.mp3", 2},    {3, "attack1.mp3", 17},
        {9, "attack1.mp3", 1},   {10, nullptr, 18},       {11, "attack0.mp3", 4},   {99, "attack0.mp3", 1},
        {100, "attack2.mp3", 1}, {106, "attack2.mp3", 7}, {200, "attack2.mp3", 18}, {201, "attack3.mp3", 6},
        {299, "attack3.mp3", 1}, {301, "attack4.mp3", 8}, {399, "attack4.mp3", 1},  {400, "attack5.mp3", 1},
        {402, "attack5.mp3", 4}, {499, "attack5.mp3", 1}, {500, nullptr, 1},        {9999, nullptr, 1},
    };
    for (const Case& c : cases) {
        const char* sound = AttackLook::soundOf(c.id);
        // A null pointer must not reach std::string, so both sides turn it into "none"; comparing
        // strings also compares the text instead of the addresses.
        EXPECT_EQ(std::string(sound ? sound : "none"), std::string(c.sound ? c.sound : "none")) << c.id;
        EXPECT_EQ(AttackLook::effectNumberOf(c.id), c.effect) << c.id;
    }
}
