// A long session of varied battles in one process, as a player who fights city after city: after
// each battle, the texture cache's bytes and the resident memory. The pictures decode for real
// (not only their sizes) and the cache has the game's limit, not the simulator's lifted one, so
// what battles leave behind shows. Goal: the cache within its limit (8 MiB) after every battle.
#include "bench/support/BattleLineUp.h"
#include "bench/support/ResidentParts.h"
#include "engine/platform/Platform.h"
#include "engine/render/TextureCache.h"
#include "engine/sdl/SdlImageDecoder.h"
#include "headless/HeadlessBattle.h"

#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {
constexpr double kMaxSeconds = 900;
constexpr int kDefaultBattles = 18;
constexpr double kMiB = 1024.0 * 1024.0;

long residentKiB() {
    const bench::ResidentParts parts = bench::residentParts();
    return parts.code + parts.fonts + parts.heap + parts.anonymous + parts.other;
}
} // namespace

int main(int argc, char** argv) {
    const int battles = argc > 1 ? std::max(1, std::atoi(argv[1])) : kDefaultBattles;
    HeadlessBattle runner(CINNABAR_RES_DIR);
    engine::Platform::instance().setImageDecoder(std::make_unique<engine::SdlImageDecoder>());
    auto& cache = engine::TextureCache::instance();
    cache.setByteLimit(engine::TextureCache::kDefaultByteLimit);
    std::printf("%6s %10s %12s %12s\n", "battle", "won", "cache MiB", "resident MiB");
    for (int k = 0; k < battles; ++k) {
        // Six new heroes and six new enemies each time: other attacks, other hit sheets.
        runner.setRoster(bench::sixCardRoster(size_t(k) * 6));
        const BattleOutcome outcome =
            runner.run(bench::sixEnemyStage(size_t(k) * 6), uint32_t(k + 1), kMaxSeconds);
        runner.prepare(uint32_t(k + 1)); // the battle's scene gone, as when the player leaves it
        // The cache's rule as the next picture asked for would apply it: what stays over the
        // limit is held by something.
        cache.setByteLimit(engine::TextureCache::kDefaultByteLimit);
        std::printf("%6d %10s %12.1f %12.1f\n", k + 1, outcome.victory ? "yes" : "no",
                    double(cache.bytes()) / kMiB, double(residentKiB()) / 1024.0);
    }
    // Whatever nobody holds goes: what stays is held outside the cache's reach.
    cache.setByteLimit(0);
    std::printf("held after the session, with a limit of 0: %.1f MiB\n", double(cache.bytes()) / kMiB);
    return 0;
}
