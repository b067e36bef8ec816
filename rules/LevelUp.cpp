/*
 * Sells level-ups of cards and items for silver. levelUpCard and levelUpItem open the save
 * operation, look up the owned entry and let payLevelUpStep take the price; only a Paid outcome
 * goes on to raise the level. payLevelUpStep opens no save operation of its own, so the payment
 * belongs to the caller's.
 */
#include "rules/LevelUp.h"

#include "core/GameData.h"
#include "core/GrowthCurve.h"
#include "core/IntMath.h"
#include "core/ProfileValue.h"
#include "core/SaveOperation.h"

#include <algorithm>

namespace {
constexpr int kPricePerLevel = 80;
constexpr int kTopLevel = 100;
} // namespace

// A level below 0 (a damaged save) costs what level 0 costs, so no step ever pays the player.
int levelUpPrice(int start, int level) {
    const int steps = std::max(level, 0);
    // Level 5 adds 400 to the curve's value; the 64-bit sum can pass the int range before it is
    // clamped.
    return clampToInt(int64_t(growthCurve(start, kGrowth, steps)) + int64_t(kPricePerLevel) * steps);
}

LevelUpStep payLevelUpStep(int start, int level) {
    const int silver = profile::kSilver.read();
    GameData* data = GameData::shareGameData();
    const int cost = levelUpPrice(start, level);
    // The cap is tested before the silver: with the player at level 30, a card at 30 is Capped
    // even when silver is short, while one at 29 can still be paid for.
    if (level >= data->level || level >= kTopLevel) return {LevelUpStep::Outcome::Capped, cost};
    if (silver < cost) return {LevelUpStep::Outcome::NoSilver, cost};
    data->setMoney(silver - cost);
    return {LevelUpStep::Outcome::Paid, cost};
}

std::optional<LevelUpResult> levelUpCard(int id) {
    GameData* data = GameData::shareGameData();
    SaveOperation op({GameData::kSettings, GameData::kRoster}); // the silver and the level together
    if (op.refused()) return std::nullopt;
    const std::optional<HeroType> card = data->heroWithId(id);
    if (!card) return std::nullopt;
    // Keeps the level from before the raise, which is also the level the price was worked out
    // from.
    const LevelUpResult result{payLevelUpStep(kHeroPriceStart, card->level), card->level};
    if (result.step.outcome == LevelUpStep::Outcome::Paid) data->setHero(*card);
    return result;
}

std::optional<LevelUpResult> levelUpItem(int id) {
    GameData* data = GameData::shareGameData();
    // The silver, the item's level and its wearer's slot together.
    SaveOperation op({GameData::kSettings, GameData::kRoster, GameData::kEquipment});
    if (op.refused()) return std::nullopt;
    const std::optional<ZhuangBeiType> item = data->zhuangBeiWithId(id);
    if (!item) return std::nullopt;
    const LevelUpResult result{payLevelUpStep(kItemPriceStart, item->level), item->level};
    if (result.step.outcome == LevelUpStep::Outcome::Paid) data->updateZhuang(*item);
    return result;
}
