// A settings file of N keys read, every key looked up, and written back. Goal: time grows near
// linearly with N (100,000 keys well under a second), where a scan per key made it quadratic.
#include "engine/base/JsonValue.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

std::string settingsText(int keys) {
    engine::JsonValue settings = engine::JsonValue::object();
    for (int k = 0; k < keys; ++k)
        settings.set("countrylevel" + std::to_string(k), k % 2 == 0);
    return settings.toCompactString();
}

void ReadLookUpAndWrite(benchmark::State& state) {
    const std::string text = settingsText(int(state.range(0)));
    for (auto _ : state) {
        auto doc = engine::JsonValue::parse(text);
        int found = 0;
        for (const std::string& key : doc->memberNames())
            found += (*doc)[key].isBool();
        benchmark::DoNotOptimize(found);
        benchmark::DoNotOptimize(doc->toCompactString());
    }
    state.SetComplexityN(state.range(0));
}

} // namespace

BENCHMARK(ReadLookUpAndWrite)
    ->RangeMultiplier(10)
    ->Range(100, 100000)
    ->Complexity()
    ->Unit(benchmark::kMillisecond);
