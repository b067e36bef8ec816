#pragma once

#include "core/ProfileValue.h"

/// The campaign's gates: the level each stage-mode city opens at, the conquest flags of the
/// country and three-country modes, and the opening of the three-country mode.
class Conquest {
public:
    /// The conquest flags' keys in the settings store, for city N: "countrylevelN", "threelevelN".
    static constexpr const char* kCountryKey = profile::kCountryConquestKey;
    static constexpr const char* kThreeCountryKey = profile::kThreeCountryConquestKey;

    /// The player level that opens the stage list of a stage-mode city.
    static int requiredLevel(int city);
    /// Whether the city is conquered in the mode whose key is given (kCountryKey, kThreeCountryKey).
    static bool conquered(const char* keyFormat, int city);
    /// The number of cities conquered in the country mode.
    static int countryConquests();
    /// Past 19 conquered country-mode cities, opens the three-country mode for good.
    static void noteCountryConquests();
    static bool threeCountryOpen();
};
