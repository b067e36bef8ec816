#pragma once

/// A value that grows by the factor x per step from start: each step multiplies in single
/// precision and truncates toward zero (start 10 gives 10, 11, 12, ... 20, 22). The player's
/// experience curve and the level-up prices share it. A negative n gives start; a value that
/// stops changing (saturated at the 32-bit maximum) ends the walk early.
int growthCurve(int start, float x, int n);

/// The growth of the game's curves (experience and level-up prices): a tenth a level.
inline constexpr float kGrowth = 1.1f;
