#pragma once

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

namespace engine {

/// The width and height in pixels a PNG file's header gives, read without decoding; empty when
/// the bytes do not start as a PNG file does (or the size is zero or past 2^24).
std::optional<std::pair<int, int>> pngSize(const std::vector<uint8_t>& fileBytes);

} // namespace engine
