#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

// Numbers in save files and catalogues are outside input: arithmetic on them is done wide and
// brought back to 32 bits saturating, so every result that fits is exact and none is undefined.

/// v brought into the 32-bit range, saturating.
inline int clampToInt(int64_t v) {
    if (v > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (v < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return int(v);
}

/// a + b, saturating.
inline int addSaturating(int a, int64_t b) { return clampToInt(int64_t(a) + b); }

/// A value truncated toward zero and saturated to 32 bits; NaN gives 0.
inline int truncateToInt(double v) {
    if (std::isnan(v)) return 0;
    if (v >= 2147483647.0) return std::numeric_limits<int>::max();
    if (v <= -2147483648.0) return std::numeric_limits<int>::min();
    return int(v);
}

/// Level scaling of an item or card value: v + L × v / 10 in whole numbers.
inline int64_t scaleByLevelWide(int v, int level) { return int64_t(v) + int64_t(level) * v / 10; }
inline int scaleByLevel(int v, int level) { return clampToInt(scaleByLevelWide(v, level)); }
