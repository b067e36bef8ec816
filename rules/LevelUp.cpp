#include "rules/LevelUp.h"

#include "core/GameData.h"
#include "core/GrowthCurve.h"
#include "core/IntMath.h"
#include "core/ProfileValue.h"

#include <algorithm>

namespace {
constexpr int kPricePerLevel = 80;
constexpr int kTopLevel = 100;
} // namespace

// A level below 0 (a damaged save) costs what level 0 costs, so no step ever pays the player.
int levelUpPrice(int start, int level) {
    const int steps = std::max(level, 0);
    return clampToInt(int64_t(growthCurve(start, kGrowth, steps)) + int64_t(kPricePerLevel) * steps);
}

LevelUpStep payLevelUpStep(int start, int level) {
    const int silver = profile::kSilver.read();
    GameData* data = GameData::shareGameData();
    const int cost = levelUpPrice(start, level);
    if (level >= data->level || level >= kTopLevel) return {LevelUpStep::Outcome::Capped, cost};
    if (silver < cost) return {LevelUpStep::Outcome::NoSilver, cost};
    data->setMoney(silver - cost);
    return {LevelUpStep::Outcome::Paid, cost};
}
