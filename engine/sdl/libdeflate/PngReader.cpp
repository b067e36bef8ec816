#include "engine/sdl/libdeflate/PngReader.h"

#include "engine/render/PngSize.h"

#include <libdeflate.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string_view>

namespace engine {

namespace {
constexpr uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
constexpr uint8_t kTrueColour = 2, kTrueColourAlpha = 6;
constexpr size_t kMostPixels = size_t(1) << 28;
// Chunks that never change what a reader without colour management shows.
constexpr std::string_view kIgnoredChunks[] = {"tEXt", "zTXt", "iTXt", "tIME", "pHYs"};

uint32_t bigEndianAt(const uint8_t* at) {
    return uint32_t(at[0]) << 24 | uint32_t(at[1]) << 16 | uint32_t(at[2]) << 8 | uint32_t(at[3]);
}

struct Header {
    uint32_t width = 0, height = 0;
    int channels = 0;
};

std::optional<Header> headerOf(const uint8_t* data, uint32_t length) {
    if (length != 13) return std::nullopt;
    Header header{bigEndianAt(data), bigEndianAt(data + 4), 0};
    const uint8_t depth = data[8], colour = data[9], compression = data[10], filter = data[11],
                  interlace = data[12];
    if (depth != 8 || compression != 0 || filter != 0 || interlace != 0) return std::nullopt;
    if (colour != kTrueColour && colour != kTrueColourAlpha) return std::nullopt;
    header.channels = colour == kTrueColourAlpha ? 4 : 3;
    if (header.width == 0 || header.height == 0 || size_t(header.width) * header.height > kMostPixels)
        return std::nullopt;
    return header;
}

uint8_t paeth(int left, int up, int upLeft) {
    const int estimate = left + up - upLeft;
    const int toLeft = std::abs(estimate - left), toUp = std::abs(estimate - up),
              toUpLeft = std::abs(estimate - upLeft);
    if (toLeft <= toUp && toLeft <= toUpLeft) return uint8_t(left);
    return uint8_t(toUp <= toUpLeft ? up : upLeft);
}

/// One row's filter undone: src is the filtered row (a copy), up the row above (zeros for the
/// first), bpp the bytes of a pixel.
bool unfilterRow(uint8_t filter, const uint8_t* __restrict src, const uint8_t* __restrict up,
                 uint8_t* __restrict dst, size_t rowBytes, size_t bpp) {
    switch (filter) {
    case 0:
        std::memcpy(dst, src, rowBytes);
        return true;
    case 1:
        std::memcpy(dst, src, bpp);
        for (size_t i = bpp; i < rowBytes; ++i)
            dst[i] = uint8_t(src[i] + dst[i - bpp]);
        return true;
    case 2:
        for (size_t i = 0; i < rowBytes; ++i)
            dst[i] = uint8_t(src[i] + up[i]);
        return true;
    case 3:
        for (size_t i = 0; i < bpp; ++i)
            dst[i] = uint8_t(src[i] + (up[i] >> 1));
        for (size_t i = bpp; i < rowBytes; ++i)
            dst[i] = uint8_t(src[i] + ((dst[i - bpp] + up[i]) >> 1));
        return true;
    case 4:
        for (size_t i = 0; i < bpp; ++i)
            dst[i] = uint8_t(src[i] + up[i]);
        for (size_t i = bpp; i < rowBytes; ++i)
            dst[i] = uint8_t(src[i] + paeth(dst[i - bpp], up[i], up[i - bpp]));
        return true;
    default:
        return false;
    }
}

/// Undoes the filters of the inflated rows (a filter byte, then the row), which sit at the end of
/// pixels, and puts each row as RGBA at the start, where it belongs: a row is only ever written
/// over rows already read. An RGB row is unfiltered beside the image, against the RGB row above,
/// and then given its alpha.
bool unfilterIntoPlace(std::vector<uint8_t>& pixels, size_t rowsAt, size_t width, size_t height, size_t bpp) {
    const size_t rowBytes = width * bpp, outRowBytes = width * 4;
    std::vector<uint8_t> filtered(rowBytes), above(rowBytes, 0), row(bpp == 4 ? 0 : rowBytes);
    for (size_t y = 0; y < height; ++y) {
        const uint8_t* inflated = pixels.data() + rowsAt + y * (rowBytes + 1);
        const uint8_t filter = inflated[0];
        std::memcpy(filtered.data(), inflated + 1, rowBytes);
        uint8_t* out = pixels.data() + y * outRowBytes;
        if (bpp == 4) {
            const uint8_t* up = y == 0 ? above.data() : out - outRowBytes;
            if (!unfilterRow(filter, filtered.data(), up, out, rowBytes, bpp)) return false;
            continue;
        }
        if (!unfilterRow(filter, filtered.data(), above.data(), row.data(), rowBytes, bpp)) return false;
        for (size_t x = 0; x < width; ++x) {
            std::memcpy(out + x * 4, &row[x * 3], 3);
            out[x * 4 + 3] = 255;
        }
        row.swap(above);
    }
    pixels.resize(outRowBytes * height);
    return true;
}
} // namespace

std::optional<Image> PngReader::read(const std::vector<uint8_t>& fileBytes) {
    if (fileBytes.size() < 8 || std::memcmp(fileBytes.data(), kSignature, 8) != 0) return std::nullopt;
    std::optional<Header> header;
    // The image data: the one IDAT chunk in place, or several joined.
    const uint8_t* data = nullptr;
    size_t dataSize = 0;
    std::vector<uint8_t> joined;
    bool dataEnded = false;
    for (size_t at = 8; at + 12 <= fileBytes.size();) {
        const uint8_t* chunk = fileBytes.data() + at;
        const uint32_t length = bigEndianAt(chunk);
        if (length > fileBytes.size() - at - 12) return std::nullopt;
        const std::string_view type(reinterpret_cast<const char*>(chunk + 4), 4);
        const uint8_t* body = chunk + 8;
        at += size_t(length) + 12;
        const bool critical = (type[0] & 0x20) == 0;
        if (critical && libdeflate_crc32(0, chunk + 4, size_t(length) + 4) != bigEndianAt(body + length))
            return std::nullopt;
        if (!header) {
            if (type != "IHDR" || !(header = headerOf(body, length))) return std::nullopt;
        } else if (type == "IDAT") {
            if (dataEnded) return std::nullopt;
            if (!data) {
                data = body;
                dataSize = length;
            } else {
                if (joined.empty()) joined.assign(data, data + dataSize);
                joined.insert(joined.end(), body, body + length);
                data = joined.data();
                dataSize = joined.size();
            }
        } else if (type == "IEND") {
            break;
        } else if (std::find(std::begin(kIgnoredChunks), std::end(kIgnoredChunks), type) !=
                   std::end(kIgnoredChunks)) {
            dataEnded = data != nullptr;
        } else {
            return std::nullopt;
        }
    }
    if (!header || !data) return std::nullopt;

    const size_t bpp = size_t(header->channels), width = header->width, height = header->height;
    const size_t rowBytes = width * bpp, inflated = (rowBytes + 1) * height;
    // Refused before anything that size is allocated: the data could not hold it.
    if (inflated / kMostInflatedPerByte > dataSize) return std::nullopt;
    std::unique_ptr<libdeflate_decompressor, void (*)(libdeflate_decompressor*)> inflater(
        libdeflate_alloc_decompressor(), libdeflate_free_decompressor);
    if (!inflater) return std::nullopt;
    // One buffer for the inflated rows and the pixels: an RGBA image's rows take a byte more a
    // row than its pixels, an RGB one's less.
    std::vector<uint8_t> pixels(std::max(inflated, width * height * 4));
    const size_t rowsAt = pixels.size() - inflated;
    size_t written = 0;
    if (libdeflate_zlib_decompress(inflater.get(), data, dataSize, pixels.data() + rowsAt, inflated,
                                   &written) != LIBDEFLATE_SUCCESS ||
        written != inflated)
        return std::nullopt;
    if (!unfilterIntoPlace(pixels, rowsAt, width, height, bpp)) return std::nullopt;
    return Image{int(width), int(height), std::move(pixels), bpp == 3};
}

} // namespace engine
