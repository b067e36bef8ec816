/*
 * Serves random numbers from two process-wide Mersenne Twisters, seeded from the random device on
 * first use.
 */
#include "engine/base/Random.h"

#include <random>

namespace engine {

namespace {
// Two independent streams, so drawing from one never shifts the other.
struct Generators {
    std::mt19937 wide;
    std::mt19937 narrow;
    Generators() {
        std::random_device device;
        wide.seed(device());
        narrow.seed(device());
    }
};
Generators& generators() {
    static Generators g;
    return g;
}
} // namespace

uint32_t random32() { return uint32_t(generators().wide()); }

uint32_t peekRandom32() {
    // Advancing a copy leaves the shared engine's state untouched.
    std::mt19937 copy = generators().wide;
    return uint32_t(copy());
}

// Dropping the lowest bit keeps the result non-negative: 0xFFFFFFFF gives 2147483647.
int32_t random31() { return int32_t(generators().narrow() >> 1); }

void seedRandom(uint32_t seed) {
    generators().wide.seed(seed);
    generators().narrow.seed(seed ^ 0x9e3779b9u);
}

} // namespace engine
