#pragma once

#include <cstdint>
#include <vector>

namespace engine {

/// Decoded pixels, 8-bit RGBA, rows from the top, straight (not premultiplied) alpha.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;
    /// Every alpha is 255 because the file has no alpha at all, as its decoder knew; false when
    /// not known (the pixels tell).
    bool opaque = false;
};

} // namespace engine
