#include "engine/render/PngSize.h"

#include <cstring>

namespace engine {

namespace {
constexpr uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
constexpr uint32_t kMaxSide = 1u << 24;

uint32_t bigEndianAt(const std::vector<uint8_t>& bytes, size_t at) {
    return uint32_t(bytes[at]) << 24 | uint32_t(bytes[at + 1]) << 16 | uint32_t(bytes[at + 2]) << 8 |
           uint32_t(bytes[at + 3]);
}
} // namespace

std::optional<std::pair<int, int>> pngSize(const std::vector<uint8_t>& fileBytes) {
    // The signature, then the first chunk, which must be IHDR: length, type, width, height.
    if (fileBytes.size() < 24 || std::memcmp(fileBytes.data(), kSignature, 8) != 0 ||
        std::memcmp(fileBytes.data() + 12, "IHDR", 4) != 0)
        return std::nullopt;
    const uint32_t width = bigEndianAt(fileBytes, 16), height = bigEndianAt(fileBytes, 20);
    if (width == 0 || height == 0 || width > kMaxSide || height > kMaxSide) return std::nullopt;
    return std::pair{int(width), int(height)};
}

bool pngIsWhole(const std::vector<uint8_t>& fileBytes) {
    if (fileBytes.size() < 8 || std::memcmp(fileBytes.data(), kSignature, 8) != 0) return true;
    const auto size = pngSize(fileBytes);
    if (!size) return false;
    // The least data a picture has: a bit a pixel and a filter byte a row.
    const uint64_t fewest = (uint64_t(size->first) / 8 + 1) * uint64_t(size->second);
    if (fewest / kMostInflatedPerByte > fileBytes.size()) return false;
    for (size_t at = 8; at + 12 <= fileBytes.size();) {
        const uint32_t length = bigEndianAt(fileBytes, at);
        if (length > fileBytes.size() - at - 12) return false;
        if (std::memcmp(fileBytes.data() + at + 4, "IEND", 4) == 0) return true;
        at += size_t(length) + 12;
    }
    return false;
}

} // namespace engine
