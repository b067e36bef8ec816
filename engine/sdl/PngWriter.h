#pragma once

#include "engine/platform/Image.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace engine {

/// Encodes RGBA pixels as a PNG file (8 bits a channel, no filtering, one IDAT chunk), row by row.
class PngWriter {
public:
    /// zlib's fastest level: screenshots of 640x960 compress some 20 times faster than at its
    /// default 6, for files about a third larger.
    static constexpr int kFastLevel = 1;

    /// The file's bytes at a zlib level of 0 to 9; none for an empty or short image.
    static std::optional<std::vector<uint8_t>> encode(const Image& image, int zlibLevel = kFastLevel);
};

} // namespace engine
