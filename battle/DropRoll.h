#pragma once

#include <cstdint>
#include <functional>

/// The drop rolls of a victory: a hero card one time in 20, an equipment item one time in 10.
struct DropRoll {
    /// A source of 32-bit random numbers (the engine's by default; tests inject their own).
    using Draw = std::function<uint32_t()>;

    /// Rolls both drops and adds what dropped to the player's roster and inventory. A failed
    /// roll sets its value to −1; a random-card value (108, 109) becomes the drawn hero type.
    static void roll(int& cardValue, int& equipmentValue, const Draw& draw = {});
};
