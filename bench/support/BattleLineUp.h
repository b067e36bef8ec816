#pragma once

// The six heroes and six enemies the battle benches set against each other: catalogue entries
// from a given one on, so that different line-ups bring different hit animations.
#include "headless/CampaignFiles.h"

#include "engine/base/JsonValue.h"

#include <string>
#include <vector>

namespace bench {

constexpr int kHeroLevel = 10;  // the six cards' level
constexpr int kStageLevel = 16; // the enemies' "chalevel"

/// The types of six entries of a catalogue file from entry `first` on, wrapping round.
inline std::vector<int> sixTypes(const std::string& file, size_t first) {
    std::vector<int> types;
    const auto text = CampaignFiles::readText(std::string(CINNABAR_RES_DIR) + "/" + file);
    const auto json = text ? engine::JsonValue::parse(*text) : std::nullopt;
    if (!json) return types;
    const engine::JsonValue& data = (*json)["data"];
    for (size_t k = 0; k < data.size() && types.size() < 6; ++k)
        types.push_back(data[(first + k) % data.size()]["type"].asInt());
    return types;
}

/// A "myhero.json" of six cards, the heroes from catalogue entry `first` on.
inline std::string sixCardRoster(size_t first) {
    engine::JsonValue roster = engine::JsonValue::array();
    const std::vector<int> heroes = sixTypes("hero.json", first);
    for (size_t k = 0; k < heroes.size(); ++k) {
        engine::JsonValue card = engine::JsonValue::object();
        card.set("type", heroes[k]);
        card.set("level", kHeroLevel);
        card.set("pos", int(k) + 1);
        card.set("index", int(k));
        roster.append(card);
    }
    return roster.toCompactString();
}

/// A stage record of six enemies, from catalogue entry `first` on.
inline engine::JsonValue sixEnemyStage(size_t first) {
    engine::JsonValue slots = engine::JsonValue::object();
    const std::vector<int> enemies = sixTypes("enemy.json", first);
    for (size_t k = 0; k < enemies.size(); ++k)
        slots.set("chaPos" + std::to_string(k + 1), enemies[k] + 200);
    engine::JsonValue stage = engine::JsonValue::object();
    stage.set("chalevel", kStageLevel);
    stage.set("card", -1);
    stage.set("sword", -1);
    stage.set("startData", slots);
    return stage;
}

} // namespace bench
