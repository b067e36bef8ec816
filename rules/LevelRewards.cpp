/*
 * Builds a gift from its row number and pays it once, with a settings flag as the record of
 * payment. The badge check and the claim both take the gift from levelRewardOfRow, so they agree
 * on its key and amounts.
 */
#include "rules/LevelRewards.h"

#include "core/Formatted.h"
#include "core/GameData.h"
#include "core/IntMath.h"
#include "core/SaveOperation.h"

#include "engine/base/SettingsStore.h"

namespace {
constexpr int kLevelsPerRow = 10;
constexpr int kSilverPerRow = 20000;
constexpr int kPremiumPerRow = 100;
constexpr int kExtraSilver = 50000;
constexpr int kExtraPremium = 500;
constexpr const char* kExtraTitle = "5星评论";
constexpr const char* kExtraKey = "support";
} // namespace

LevelReward levelRewardOfRow(int row) {
    if (row == kExtraRewardRow) return {kExtraTitle, kExtraSilver, kExtraPremium, 0, kExtraKey};
    // Row 2 gives step 3: level 30, 60000 silver, 300 premium and the key "level2", which is
    // numbered by row, not by step. Changing the key's form would lose track of gifts already
    // paid.
    const int step = row + 1;
    return {formatted("%d级\n礼包", kLevelsPerRow * step), kSilverPerRow * step, kPremiumPerRow * step,
            kLevelsPerRow * step, "level" + std::to_string(row)};
}

bool levelRewardOpen(const LevelReward& reward) {
    return GameData::shareGameData()->level >= reward.requiredLevel;
}

bool levelRewardClaimed(const LevelReward& reward) {
    return engine::SettingsStore::instance().getBoolForKey(reward.claimedKey, false);
}

bool levelRewardWaiting() {
    // The bound is inclusive because the extra row comes right after the nine level rows; with a
    // required level of 0, it waits from the start until claimed.
    for (int row = 0; row <= kExtraRewardRow; ++row)
        if (const LevelReward reward = levelRewardOfRow(row);
            levelRewardOpen(reward) && !levelRewardClaimed(reward))
            return true;
    return false;
}

bool claimLevelReward(int row) {
    const LevelReward reward = levelRewardOfRow(row);
    if (levelRewardClaimed(reward)) return false;
    // The flag and both balances in one commit.
    SaveOperation op({GameData::kSettings});
    if (op.refused()) return false;
    engine::SettingsStore::instance().setBoolForKey(reward.claimedKey, true);
    GameData* data = GameData::shareGameData();
    data->setMoney(addSaturating(data->money, reward.silver));
    data->setCoin(addSaturating(data->coin, reward.premium));
    return true;
}
