/*
 * Derives the campaign's gates from a level formula and from flags in the settings store.
 * Conquests are counted afresh from the per-city flags, and passing the threshold writes a
 * separate opening flag, the one threeCountryOpen reads.
 */
#include "rules/Conquest.h"

#include "core/CityNames.h"
#include "core/Formatted.h"
#include "core/SaveOperation.h"

#include "engine/base/SettingsStore.h"

namespace {
// Twenty conquered country cities open the three-country mode (the count must exceed this).
constexpr int kCountryCitiesBeforeThreeOpens = 19;
constexpr const char* kThreeCountryOpenKey = "country30";
} // namespace

// City 3 opens at level 5 and city 2 at 0; lower numbers give a negative level.
int Conquest::requiredLevel(int city) { return 5 * city - 10; }

bool Conquest::conquered(const char* keyFormat, int city) {
    return engine::SettingsStore::instance().getBoolForKey(formatted(keyFormat, city), false);
}

int Conquest::countryConquests() {
    int count = 0;
    for (int city = 0; city < kCityCount; ++city)
        count += conquered(kCountryKey, city) ? 1 : 0;
    return count;
}

void Conquest::noteCountryConquests() {
    if (countryConquests() <= kCountryCitiesBeforeThreeOpens) return;
    engine::SettingsStore::instance().setBoolForKey(kThreeCountryOpenKey, true);
    saveSettingsStore();
}

bool Conquest::threeCountryOpen() {
    return engine::SettingsStore::instance().getBoolForKey(kThreeCountryOpenKey, false);
}
