// One whole battle of six heroes against six enemies, simulated headless until one side is
// empty. Goal: at least 10,000 simulated seconds per wall-clock second.
#include "headless/CampaignFiles.h"
#include "headless/HeadlessBattle.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

namespace {
// Builds a roster and a stage as JSON from the first entries of the hero and enemy catalogues,
// then times battles between them. One HeadlessBattle gets the roster once and the same stage for
// each battle, so the seed is the only input that changes. An untimed battle runs first, and each
// timed one is a prepare followed by a play.
constexpr int kHeroLevel = 10;  // the six cards' level
constexpr int kStageLevel = 16; // the enemies' "chalevel"
constexpr double kMaxSeconds = 900;

// The types of the first six entries of a catalogue file.
std::vector<int> firstSixTypes(const std::string& file) {
    // Stays empty when the file cannot be read or parsed, and is shorter than six when the
    // catalogue is; WholeBattle catches both by its head count.
    std::vector<int> types;
    const auto text = CampaignFiles::readText(std::string(CINNABAR_RES_DIR) + "/" + file);
    const auto json = text ? engine::JsonValue::parse(*text) : std::nullopt;
    if (!json) return types;
    const engine::JsonValue& data = (*json)["data"];
    for (size_t k = 0; k < data.size() && types.size() < 6; ++k)
        types.push_back(data[k]["type"].asInt());
    return types;
}

std::string sixCardRoster() {
    engine::JsonValue roster = engine::JsonValue::array();
    const std::vector<int> heroes = firstSixTypes("hero.json");
    for (size_t k = 0; k < heroes.size(); ++k) {
        engine::JsonValue card = engine::JsonValue::object();
        card.set("type", heroes[k]);
        card.set("level", kHeroLevel);
        // Positions count from 1 and indices from 0: the first card has pos 1 and index 0.
        card.set("pos", int(k) + 1);
        card.set("index", int(k));
        roster.append(card);
    }
    return roster.toCompactString();
}

engine::JsonValue sixEnemyStage() {
    engine::JsonValue slots = engine::JsonValue::object();
    const std::vector<int> enemies = firstSixTypes("enemy.json");
    // Slot names count from 1 and the type is shifted by 200: a first entry of type 5 gives
    // chaPos1 = 205.
    for (size_t k = 0; k < enemies.size(); ++k)
        slots.set("chaPos" + std::to_string(k + 1), enemies[k] + 200);
    engine::JsonValue stage = engine::JsonValue::object();
    stage.set("chalevel", kStageLevel);
    stage.set("card", -1);
    stage.set("sword", -1);
    stage.set("startData", slots);
    return stage;
}

void WholeBattle(benchmark::State& state) {
    HeadlessBattle runner(CINNABAR_RES_DIR);
    runner.setRoster(sixCardRoster());
    const engine::JsonValue stage = sixEnemyStage();
    const BattleOutcome first = runner.run(stage, 1, kMaxSeconds); // loads pictures, sheets and fonts
    if (first.team != 6 || first.enemies != 6) {
        state.SkipWithError("the catalogue does not give six heroes and six enemies");
        return;
    }
    double simulated = 0;
    int won = 0;
    // Restarts at 1 on each call, so runs of equal iteration count use the same seeds.
    uint32_t seed = 1;
    for (auto _ : state) {
        // Keeps prepare out of the measured time, and so out of the rate below.
        state.PauseTiming();
        runner.prepare(seed++);
        state.ResumeTiming();
        const BattleOutcome outcome = runner.play(stage, kMaxSeconds);
        simulated += outcome.seconds;
        won += outcome.victory ? 1 : 0;
    }
    const double battles = double(state.iterations());
    state.counters["battle_s"] = benchmark::Counter(simulated / battles);
    state.counters["won_percent"] = benchmark::Counter(100.0 * won / battles);
    // kIsRate divides by the measured time, which UseRealTime makes wall-clock: 30,000 simulated
    // seconds in 2 s give 15,000.
    state.counters["sim_s_per_wall_s"] = benchmark::Counter(simulated, benchmark::Counter::kIsRate);
}
BENCHMARK(WholeBattle)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
} // namespace

BENCHMARK_MAIN();
