#pragma once

#include <optional>

/// Which stages of the stage mode the player has won, kept in the settings store
/// ("stagewon%d_%d": city index, stage index), and where to go next.
namespace StageProgress {

bool won(int city, int stage);
/// Notes a won stage for good.
void markWon(int city, int stage);
/// The first stage of the city not won yet, among its first stageCount; none when all are won.
std::optional<int> nextStage(int city, int stageCount);
/// The first city open at the player level (Conquest::requiredLevel) that has a stage not
/// won yet; none when every open city is won. Reads the stage files of the cities before it.
std::optional<int> nextCity(int playerLevel);

} // namespace StageProgress
