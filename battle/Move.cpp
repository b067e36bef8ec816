/*
 * Turns an attack id into a rule for whom a move hits and how hard, then computes single hits from
 * that rule. Each side has its own ladder of id ranges, tested from low to high, so the order of
 * the tests matters. Ids of 500 and above reach nobody.
 */
#include "battle/Move.h"

#include <climits>
#include <cmath>

namespace {
using Reach = Move::Reach;
using Defence = Move::Defence;

// Low 80 with span 40 means 80 to 119 percent of the attack.
constexpr Move kNormal{Reach::Target, 80, 40, Defence::Magic};
constexpr Move kStrong{Reach::Target, 320, 60, Defence::Magic};
constexpr Move kEveryone{Reach::AllOpponents, 80, 40, Defence::Magic};
constexpr Move kPierce{Reach::TargetAndBehind, 200, 40, Defence::Physical};

int toInt(double v) { return v >= double(INT_MAX) ? INT_MAX : v <= double(INT_MIN) ? INT_MIN : int(v); }
} // namespace

Move Move::ofPlayer(int id) {
    if (id == 9) return {Reach::Target, 0, 0, Defence::None};
    if (id < 10) return kNormal;
    if (id == 10) return {Reach::HealOne, 80, 40, Defence::None};
    if (id < 100) return kStrong;
    if (id < 200) return kEveryone;
    if (id == 200) return {Reach::HealAll, 80, 40, Defence::None};
    if (id < 300) return {Reach::FrontRowFirst, 120, 60, Defence::Physical};
    if (id < 400) return {Reach::BackRowFirst, 120, 60, Defence::Magic};
    if (id < 500) return kPierce;
    return {};
}

Move Move::ofEnemy(int id) {
    if (id < 10) return kNormal;
    if (id < 100) return kStrong;
    // Here 200 still hits all opponents, while for the player's side it heals.
    if (id <= 200) return kEveryone;
    if (id < 300) return {Reach::FrontRowFirst, 120, 60, Defence::Magic};
    if (id < 400) return {Reach::BackRowFirst, 120, 60, Defence::Magic};
    if (id < 500) return kPierce;
    return {};
}

int Move::amount(int32_t r, int attack, int magicDefence, int physicalDefence) const {
    if (percentSpan == 0) return 1;
    // With kNormal, draw 57 gives 80 + 17 = 97 percent; attack 250 makes 242.5, and a magic
    // defence of 40 leaves 202 after truncation.
    int percent = percentLow + r % percentSpan;
    // The product in 64 bits: a large attack must not wrap around.
    double scaled = double(int64_t(percent) * attack) / 100;
    if (isHeal()) return toInt(-std::trunc(scaled)); // negated before saturating: -INT_MIN overflows
    int subtracted = defence == Defence::Magic      ? magicDefence
                     : defence == Defence::Physical ? physicalDefence
                                                    : 0;
    int damage = toInt(std::trunc(scaled - subtracted));
    // A defence above the scaled attack still lets 1 point through.
    return damage < 1 ? 1 : damage;
}
