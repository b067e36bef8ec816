#include "battle/BattleGrid.h"

namespace {
constexpr float kLeftX = 110, kColumnStep = 210, kRowStep = 200, kFrontOffset = 120;

// Floored division keeps odd positions (bad roster data) on the grid's lines instead of mirroring.
int floorDiv(int a, int b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }
int floorMod(int a, int b) { return a - floorDiv(a, b) * b; }
} // namespace

engine::Vec2 BattleGrid::pointOf(int position, bool enemySide, float winHeight) {
    int slot = position - (enemySide ? kFirstEnemy : 1);
    float x = float(floorMod(slot, 3)) * kColumnStep + kLeftX;
    float depth = float(floorDiv(slot, 3)) * kRowStep + kFrontOffset;
    return {x, enemySide ? winHeight / 2 + depth : winHeight / 2 - depth};
}
