/*
 * Works out each gift from its row number and keeps one settings flag per gift to tell whether it
 * was paid. claimLevelReward looks the gift up, refuses it if the flag is set, then sets the flag
 * and adds both amounts to the balances in GameData.
 */
#include "home/LevelRewards.h"

#include "core/Formatted.h"
#include "core/GameData.h"
#include "core/IntMath.h"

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
    // Amounts and level grow with the row: row 0 needs level 10 and gives 20000 silver and 100
    // premium, row 8 needs level 90 and gives 180000 and 900. The key uses the row, "level0" to
    // "level8", so renumbering rows would attach old flags to other gifts.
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

// The level is not checked here; the caller has to ask levelRewardOpen first.
bool claimLevelReward(int row) {
    const LevelReward reward = levelRewardOfRow(row);
    if (levelRewardClaimed(reward)) return false;
    auto& settings = engine::SettingsStore::instance();
    settings.setBoolForKey(reward.claimedKey, true);
    if (row == kExtraRewardRow) settings.flush();
    GameData* data = GameData::shareGameData();
    // Both flush the store, which keeps the flag with the new balances.
    data->setMoney(addSaturating(data->money, reward.silver));
    data->setCoin(addSaturating(data->coin, reward.premium));
    return true;
}
