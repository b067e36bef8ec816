#include "engine/sdl/PngWriter.h"

#include <zlib.h>

#include <algorithm>
#include <cstring>
#include <string_view>

namespace engine {

namespace {
void putBigEndian(std::vector<uint8_t>& out, uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(uint8_t(v >> shift));
}

// Length, type, data and the CRC of type and data.
void putChunk(std::vector<uint8_t>& out, std::string_view type, const uint8_t* data, size_t size) {
    putBigEndian(out, uint32_t(size));
    const size_t typeAt = out.size();
    out.insert(out.end(), type.begin(), type.end());
    out.insert(out.end(), data, data + size);
    const uLong crc = crc32(0, out.data() + typeAt, uInt(out.size() - typeAt));
    putBigEndian(out, uint32_t(crc));
}
} // namespace

std::optional<std::vector<uint8_t>> PngWriter::encode(const Image& image, int zlibLevel) {
    const size_t w = size_t(std::max(0, image.width)), h = size_t(std::max(0, image.height));
    if (w == 0 || h == 0 || image.rgba.size() < w * h * 4) return std::nullopt;
    // Each row is its filter byte (0: none) and its pixels.
    const size_t rowBytes = w * 4 + 1;
    std::vector<uint8_t> raw(rowBytes * h);
    for (size_t y = 0; y < h; ++y) {
        raw[y * rowBytes] = 0;
        std::memcpy(&raw[y * rowBytes + 1], &image.rgba[y * w * 4], w * 4);
    }
    uLongf packedSize = compressBound(uLong(raw.size()));
    std::vector<uint8_t> packed(packedSize);
    if (compress2(packed.data(), &packedSize, raw.data(), uLong(raw.size()), std::clamp(zlibLevel, 0, 9)) !=
        Z_OK)
        return std::nullopt;

    std::vector<uint8_t> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    out.reserve(out.size() + packedSize + 64);
    std::vector<uint8_t> header;
    putBigEndian(header, uint32_t(w));
    putBigEndian(header, uint32_t(h));
    header.insert(header.end(), {8, 6, 0, 0, 0}); // 8 bits, RGBA, deflate, no filter set, no interlace
    putChunk(out, "IHDR", header.data(), header.size());
    putChunk(out, "IDAT", packed.data(), packedSize);
    putChunk(out, "IEND", nullptr, 0);
    return out;
}

} // namespace engine
