/*
 * Trades premium for silver, testing both balances before the save operation opens and either
 * setter runs.
 */
#include "rules/Exchange.h"

#include "core/GameData.h"
#include "core/IntMath.h"
#include "core/SaveOperation.h"

Exchange::Outcome Exchange::exchange() {
    GameData* data = GameData::shareGameData();
    if (data->coin < kCost) return Outcome::NoPremium;
    // Summed in 64 bits, so a balance above 2147463647 is caught by the clamp instead of
    // overflowing.
    const int64_t silver = int64_t(data->money) + kSilver;
    if (silver != clampToInt(silver)) return Outcome::SilverFull;
    SaveOperation op({GameData::kSettings});
    if (op.refused()) return Outcome::Refused;
    data->setCoin(data->coin - kCost);
    data->setMoney(int(silver));
    return Outcome::Exchanged;
}
