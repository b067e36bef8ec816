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
// Feeds bytes to deflate and appends what comes out; with Z_FINISH, up to the stream's end.
bool deflateInto(z_stream& z, const uint8_t* data, size_t size, int flush, std::vector<uint8_t>& out) {
    z.next_in = const_cast<Bytef*>(data);
    z.avail_in = uInt(size);
    uint8_t buffer[16 * 1024];
    int result = Z_OK;
    do {
        z.next_out = buffer;
        z.avail_out = sizeof buffer;
        result = deflate(&z, flush);
        if (result == Z_STREAM_ERROR) return false;
        out.insert(out.end(), buffer, buffer + (sizeof buffer - z.avail_out));
    } while (z.avail_out == 0);
    return flush != Z_FINISH || result == Z_STREAM_END;
}
} // namespace

std::optional<std::vector<uint8_t>> PngWriter::encode(const Image& image, int zlibLevel) {
    const size_t w = size_t(std::max(0, image.width)), h = size_t(std::max(0, image.height));
    if (w == 0 || h == 0 || image.rgba.size() < w * h * 4) return std::nullopt;
    // Rows go through deflate one at a time, each after its filter byte (0: none), so that no
    // second copy of the frame is made.
    z_stream z{};
    if (deflateInit(&z, std::clamp(zlibLevel, 0, 9)) != Z_OK) return std::nullopt;
    std::vector<uint8_t> packed;
    const uint8_t filter = 0;
    bool ok = true;
    for (size_t y = 0; y < h && ok; ++y)
        ok = deflateInto(z, &filter, 1, Z_NO_FLUSH, packed) &&
             deflateInto(z, &image.rgba[y * w * 4], w * 4, Z_NO_FLUSH, packed);
    ok = ok && deflateInto(z, nullptr, 0, Z_FINISH, packed);
    deflateEnd(&z);
    if (!ok) return std::nullopt;

    std::vector<uint8_t> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    out.reserve(out.size() + packed.size() + 64);
    std::vector<uint8_t> header;
    putBigEndian(header, uint32_t(w));
    putBigEndian(header, uint32_t(h));
    header.insert(header.end(), {8, 6, 0, 0, 0}); // 8 bits, RGBA, deflate, no filter set, no interlace
    putChunk(out, "IHDR", header.data(), header.size());
    putChunk(out, "IDAT", packed.data(), packed.size());
    putChunk(out, "IEND", nullptr, 0);
    return out;
}

} // namespace engine
