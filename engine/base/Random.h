#pragma once

#include <cstdint>

namespace engine {

/// A 32-bit random number (the game reduces it with modulo).
uint32_t random32();
/// What the next random32() will return, without drawing it (for work done ahead of that draw).
uint32_t peekRandom32();
/// A non-negative random number below 2^31.
int32_t random31();
/// Seeds both generators, for reproducible runs.
void seedRandom(uint32_t seed);

} // namespace engine
