/*
 * Keeps one won flag per stage in the settings store and scans those flags in index order to find
 * the next stage or city to play.
 */
#include "campaign/StageProgress.h"

#include "campaign/StageRecords.h"
#include "core/CityNames.h"
#include "core/Formatted.h"
#include "core/SaveOperation.h"
#include "rules/Conquest.h"

#include "engine/base/SettingsStore.h"

namespace StageProgress {
namespace {
constexpr const char* kWonKey = "stagewon%d_%d";
} // namespace

bool won(int city, int stage) {
    return engine::SettingsStore::instance().getBoolForKey(formatted(kWonKey, city, stage), false);
}

void markWon(int city, int stage) {
    engine::SettingsStore::instance().setBoolForKey(formatted(kWonKey, city, stage), true);
    saveSettingsStore(); // inside the victory's operation: with its rewards, in one commit
}

std::optional<int> nextStage(int city, int stageCount) {
    // A gap comes first: with three stages of which 0 and 2 are won, this returns 1.
    for (int stage = 0; stage < stageCount; ++stage)
        if (!won(city, stage)) return stage;
    return std::nullopt;
}

std::optional<int> nextCity(int playerLevel) {
    // The level test is part of the loop condition, so the first city above the player's level
    // ends the search.
    for (int city = 0; city < kCityCount && Conquest::requiredLevel(city) <= playerLevel; ++city) {
        const int stages = int(readStageRecords(formatted("map_%d.json", city)).size());
        if (nextStage(city, stages)) return city;
    }
    return std::nullopt;
}

} // namespace StageProgress
