// One whole battle of six heroes against six enemies, simulated headless until one side is
// empty. Goal: at least 10,000 simulated seconds per wall-clock second.
#include "bench/support/BattleLineUp.h"
#include "headless/HeadlessBattle.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

namespace {
constexpr double kMaxSeconds = 900;

void WholeBattle(benchmark::State& state) {
    HeadlessBattle runner(CINNABAR_RES_DIR);
    runner.setRoster(bench::sixCardRoster(0));
    const engine::JsonValue stage = bench::sixEnemyStage(0);
    const BattleOutcome first = runner.run(stage, 1, kMaxSeconds); // loads pictures, sheets and fonts
    if (first.team != 6 || first.enemies != 6) {
        state.SkipWithError("the catalogue does not give six heroes and six enemies");
        return;
    }
    double simulated = 0;
    int won = 0;
    uint32_t seed = 1;
    for (auto _ : state) {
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
    state.counters["sim_s_per_wall_s"] = benchmark::Counter(simulated, benchmark::Counter::kIsRate);
}
BENCHMARK(WholeBattle)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
} // namespace

BENCHMARK_MAIN();
