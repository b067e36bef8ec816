#pragma once

#include "engine/base/Geometry.h"

/// The twelve places of the battlefield: 1 to 6 the player's team (front row 1 to 3), 7 to 12
/// the enemies (front row 7 to 9). The front rows face each other across the middle of the window.
struct BattleGrid {
    /// First position of the enemy side.
    static constexpr int kFirstEnemy = 7;
    /// Last position of all.
    static constexpr int kLast = 12;

    /// Where a unit stands: the player's side below the middle, the enemies above it.
    static engine::Vec2 pointOf(int position, bool enemySide, float winHeight);
    static bool isPlayerSide(int position) { return position < kFirstEnemy; }
};
