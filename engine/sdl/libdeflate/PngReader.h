#pragma once

#include "engine/platform/Image.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace engine {

/// Reads the kind of PNG file the game ships (8 bits a channel, RGB or RGBA, not interlaced)
/// several times faster than SDL2_image: libdeflate inflates the whole image data in one call and
/// the rows are unfiltered where they were inflated. Built only where the build has libdeflate;
/// SdlImageDecoder is its one user and reads every other file itself.
class PngReader {
public:
    /// The pixels; none when the bytes are not a file of that kind (a palette, a transparent
    /// colour, 16 bits, interlacing, a chunk that could change the pixels) or do not decode.
    static std::optional<Image> read(const std::vector<uint8_t>& fileBytes);
};

} // namespace engine
