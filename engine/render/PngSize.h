#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

namespace engine {

/// The width and height in pixels a PNG file's header gives, read without decoding; empty when
/// the bytes do not start as a PNG file does (or the size is zero or past 2^24).
std::optional<std::pair<int, int>> pngSize(const std::vector<uint8_t>& fileBytes);

/// Deflate makes at most this many bytes of one.
inline constexpr size_t kMostInflatedPerByte = 1032;

/// False when a PNG file is cut short (a chunk runs past its end, or no IEND chunk comes) or is
/// too short to hold the pixels its header claims, even at one bit a pixel: a reader would take
/// memory for that size before finding out, and SDL2_image's reads past the end of a file leave
/// libpng reading the last chunk again for ever. True for bytes that are no PNG file (not for
/// this to judge).
bool pngIsWhole(const std::vector<uint8_t>& fileBytes);

} // namespace engine
