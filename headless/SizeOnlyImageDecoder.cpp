/*
 * Checks the signature and the first chunk's name, reads the size from bytes 16 to 23, and leaves
 * every other input, and all saving, to the wrapped decoder.
 */
#include "headless/SizeOnlyImageDecoder.h"

#include <cstring>

namespace {
constexpr uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
constexpr uint32_t kLargestSide = 1 << 14; // beyond this, let the full decoder judge the file

// The caller makes sure that at + 3 is inside the buffer. Bytes 00 00 02 80 give 640.
uint32_t bigEndianAt(const std::vector<uint8_t>& b, size_t at) {
    return uint32_t(b[at]) << 24 | uint32_t(b[at + 1]) << 16 | uint32_t(b[at + 2]) << 8 | uint32_t(b[at + 3]);
}
} // namespace

std::optional<engine::Image> SizeOnlyImageDecoder::decode(const std::vector<uint8_t>& fileBytes) {
    // Signature, then the IHDR chunk: length 13, "IHDR", width, height.
    if (fileBytes.size() >= 24 && std::memcmp(fileBytes.data(), kSignature, 8) == 0 &&
        std::memcmp(&fileBytes[12], "IHDR", 4) == 0) {
        const uint32_t w = bigEndianAt(fileBytes, 16), h = bigEndianAt(fileBytes, 20);
        // A zero or oversized side falls through to the full decoder; the limit also keeps the int
        // casts in range.
        if (w > 0 && h > 0 && w <= kLargestSide && h <= kLargestSide)
            return engine::Image{int(w), int(h), {}};
    }
    return m_full ? m_full->decode(fileBytes) : std::nullopt;
}

bool SizeOnlyImageDecoder::savePng(const engine::Image& image, const std::string& path) {
    return m_full && m_full->savePng(image, path);
}
