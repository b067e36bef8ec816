#include "rules/IdleAllowance.h"

#include "core/GameData.h"
#include "core/IntMath.h"
#include "core/SaveOperation.h"

#include "engine/base/SettingsStore.h"
#include "engine/base/WallClock.h"

#include <climits>
#include <ctime>

namespace {
constexpr float kSilverPerMinute = 20.0f;
constexpr float kMinutesPerPremium = 5.0f;
constexpr int kSilverCap = 20000;
constexpr int kPremiumCap = 200;

/// The local time of the last claim, field by field as the C library breaks it down.
struct ClaimKey {
    const char* key;
    int std::tm::*field;
};
constexpr ClaimKey kClaimKeys[] = {{"year", &std::tm::tm_year}, {"month", &std::tm::tm_mon},
                                   {"day", &std::tm::tm_mday},  {"wday", &std::tm::tm_wday},
                                   {"yday", &std::tm::tm_yday}, {"hour", &std::tm::tm_hour},
                                   {"minute", &std::tm::tm_min}};

/// Calendar time of a broken-down time counted in whole minutes, daylight saving ignored on both
/// sides of a difference.
std::time_t wholeMinutes(std::tm t) {
    t.tm_sec = 0;
    t.tm_isdst = 0;
    return engine::makeCalendarTime(t);
}

std::tm storedClaimTime() {
    std::tm t{};
    for (const ClaimKey& k : kClaimKeys)
        t.*k.field = engine::SettingsStore::instance().getIntegerForKey(k.key, 0);
    return t;
}

void storeClaimTime(const std::tm& t) {
    for (const ClaimKey& k : kClaimKeys)
        engine::SettingsStore::instance().setIntegerForKey(k.key, t.*k.field);
}

/// The caps together once either is passed (minutes is never negative).
Allowance allowanceFor(double minutes) {
    const Allowance paid{truncateToInt(minutes * kSilverPerMinute),
                         truncateToInt(minutes / kMinutesPerPremium)};
    if (paid.premium > kPremiumCap || paid.silver > kSilverCap) return {kSilverCap, kPremiumCap};
    return paid;
}

/// Seconds since the last claim in whole minutes; negative when the clock was set back.
float secondsSinceClaim(const std::tm& now) {
    return float(std::difftime(wholeMinutes(now), wholeMinutes(storedClaimTime())));
}
} // namespace

bool idleAllowanceAtCap() {
    const float seconds = secondsSinceClaim(engine::localNow());
    if (seconds < 0) return false;
    const Allowance due = allowanceFor(seconds / 60.0);
    return due.silver == kSilverCap && due.premium == kPremiumCap;
}

bool idleAllowanceClaimedOnce() {
    return engine::SettingsStore::instance().getIntegerForKey(kClaimKeys[0].key, INT_MIN) != INT_MIN;
}

Allowance claimIdleAllowance() {
    const std::tm now = engine::localNow();
    const float seconds = secondsSinceClaim(now);
    // A clock set back pays nothing and keeps the later claim time: storing the earlier one would
    // let the minutes between the two be paid again.
    const bool clockWentBack = seconds < 0;
    const Allowance paid = clockWentBack ? Allowance{} : allowanceFor(seconds / 60.0);

    // The claim time and both balances in one commit: a restart never pays the same minutes twice.
    SaveOperation op({GameData::kSettings});
    if (op.refused()) return {};
    if (!clockWentBack) storeClaimTime(now);
    GameData* data = GameData::shareGameData();
    data->setMoney(addSaturating(data->money, paid.silver));
    data->setCoin(addSaturating(data->coin, paid.premium));
    return paid;
}
