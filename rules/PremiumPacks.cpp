#include "rules/PremiumPacks.h"

#include "core/GameData.h"
#include "core/ProfileValue.h"
#include "core/SaveOperation.h"

#include <algorithm>
#include <cstdint>
#include <limits>

bool PremiumPacks::credit(int pack) {
    if (pack < 0 || pack >= kPackCount) return false;
    // Refused while the settings file could not be read (the player is told): the host must keep
    // the payment rather than count it delivered.
    SaveOperation op({GameData::kSettings});
    if (op.refused()) return false;
    const int64_t balance = int64_t(profile::kCoin.read()) + kPacks[pack].amount;
    GameData::shareGameData()->setCoin(int(std::min<int64_t>(balance, std::numeric_limits<int>::max())));
    return true;
}
