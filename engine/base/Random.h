#pragma once

#include <cstdint>

namespace engine {

/// A 32-bit random number (the game reduces it with modulo).
uint32_t random32();
/// A non-negative random number below 2^31.
int32_t random31();
/// Seeds both generators, for reproducible runs.
void seedRandom(uint32_t seed);

} // namespace engine
