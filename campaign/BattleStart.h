#pragma once

#include "engine/base/JsonValue.h"

class BattleScene;

/// Starts the battle of a stage record over the running scene (z-order 10) and hides the bottom
/// menu; the battle result shows the menu again. mapMode: 0 stage list, 1 country, 2 three-country.
/// Returns the battle, or null when no scene runs.
BattleScene* startBattle(const engine::JsonValue& record, int mapMode);
