#pragma once

#include <string>

/// One gift of the level rewards: rows 0 to 8 need ten levels per row, the extra row none.
struct LevelReward {
    std::string title;
    int silver;
    int premium;
    int requiredLevel;
    std::string claimedKey; ///< the settings flag that remembers the gift paid
};

inline constexpr int kLevelRewardRows = 9;
inline constexpr int kExtraRewardRow = kLevelRewardRows;

LevelReward levelRewardOfRow(int row);
/// Whether the player's level has reached the gift.
bool levelRewardOpen(const LevelReward& reward);
bool levelRewardClaimed(const LevelReward& reward);
/// Pays the gift of a row unless it was paid before (the flag is read afresh, so a second tap or
/// a second copy of the page pays nothing); true when it paid.
bool claimLevelReward(int row);
/// Whether a gift is open and not paid yet (the home page's badge).
bool levelRewardWaiting();
