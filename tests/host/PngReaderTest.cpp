#include "engine/sdl/libdeflate/PngReader.h"
#include "engine/render/PngSize.h"
#include "engine/sdl/SdlImageDecoder.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

using namespace engine;

namespace {

void putBigEndian(std::vector<uint8_t>& out, uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(uint8_t(v >> shift));
}

void putChunk(std::vector<uint8_t>& out, const char* type, const std::vector<uint8_t>& data) {
    putBigEndian(out, uint32_t(data.size()));
    const size_t typeAt = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    putBigEndian(out, uint32_t(crc32(0, out.data() + typeAt, uInt(out.size() - typeAt))));
}

/// A PNG file as an encoder may write it. filters: the filter of each row in turn (5: each row
/// the next of the five); idatParts: the image data cut into that many IDAT chunks.
struct PngShape {
    uint32_t width = 7, height = 5;
    uint8_t depth = 8, colour = 6, interlace = 0;
    int filter = 0;
    int idatParts = 1;
    std::vector<std::pair<std::string, std::vector<uint8_t>>> extraChunks; ///< before the data
};

int channelsOf(uint8_t colour) { return colour == 6 ? 4 : colour == 2 ? 3 : colour == 4 ? 2 : 1; }

uint8_t paethOf(int a, int b, int c) {
    const int p = a + b - c, pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
    return uint8_t(pa <= pb && pa <= pc ? a : pb <= pc ? b : c);
}

std::vector<uint8_t> pngFile(const PngShape& shape) {
    const size_t bpp = size_t(channelsOf(shape.colour)) * shape.depth / 8;
    const size_t rowBytes = shape.width * bpp;
    // Pixels with detail and flat runs both, so every filter has something to do.
    std::vector<uint8_t> image(rowBytes * shape.height);
    for (size_t i = 0; i < image.size(); ++i)
        image[i] = uint8_t((i / 5 % 3 == 0) ? 200 : (i * 2654435761u >> 11));
    std::vector<uint8_t> rows;
    for (size_t y = 0; y < shape.height; ++y) {
        const uint8_t filter = uint8_t(shape.filter == 5 ? y % 5 : shape.filter);
        rows.push_back(filter);
        for (size_t x = 0; x < rowBytes; ++x) {
            const int value = image[y * rowBytes + x];
            const int left = x >= bpp ? image[y * rowBytes + x - bpp] : 0;
            const int up = y > 0 ? image[(y - 1) * rowBytes + x] : 0;
            const int upLeft = y > 0 && x >= bpp ? image[(y - 1) * rowBytes + x - bpp] : 0;
            const int predicted[] = {0, left, up, (left + up) / 2, paethOf(left, up, upLeft)};
            rows.push_back(uint8_t(value - predicted[filter]));
        }
    }
    std::vector<uint8_t> packed(compressBound(uLong(rows.size())));
    uLongf packedSize = uLongf(packed.size());
    compress2(packed.data(), &packedSize, rows.data(), uLong(rows.size()), 9);
    packed.resize(packedSize);

    std::vector<uint8_t> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    std::vector<uint8_t> header;
    putBigEndian(header, shape.width);
    putBigEndian(header, shape.height);
    header.insert(header.end(), {shape.depth, shape.colour, 0, 0, shape.interlace});
    putChunk(out, "IHDR", header);
    for (const auto& [type, data] : shape.extraChunks)
        putChunk(out, type.c_str(), data);
    const size_t part = packed.size() / size_t(shape.idatParts) + 1;
    for (size_t at = 0; at < packed.size(); at += part)
        putChunk(out, "IDAT",
                 std::vector<uint8_t>(packed.begin() + long(at),
                                      packed.begin() + long(std::min(packed.size(), at + part))));
    putChunk(out, "IEND", {});
    return out;
}

/// The file with its header's width and height both changed to side, and the header's CRC made
/// right.
std::vector<uint8_t> withSide(std::vector<uint8_t> bytes, uint32_t side) {
    for (size_t at : {16, 20})
        for (int i = 0; i < 4; ++i)
            bytes[at + size_t(i)] = uint8_t(side >> (24 - 8 * i));
    const uLong crc = crc32(0, bytes.data() + 12, 17);
    for (int i = 0; i < 4; ++i)
        bytes[29 + size_t(i)] = uint8_t(crc >> (24 - 8 * i));
    return bytes;
}

void expectSamePixels(const std::optional<Image>& read, const std::optional<Image>& reference) {
    ASSERT_TRUE(read);
    ASSERT_TRUE(reference);
    EXPECT_EQ(read->width, reference->width);
    EXPECT_EQ(read->height, reference->height);
    EXPECT_TRUE(read->rgba == reference->rgba);
}

} // namespace

// Every picture the game ships takes the fast road, and it gives SDL2_image's pixels.
TEST(PngReader, ReadsEveryPictureOfTheGameAsSdlImageDoes) {
    int pictures = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(CINNABAR_RES_DIR)) {
        if (entry.path().extension() != ".png") continue;
        SCOPED_TRACE(entry.path().filename().string());
        std::ifstream file(entry.path(), std::ios::binary);
        const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(file)), {});
        expectSamePixels(PngReader::read(bytes), SdlImageDecoder::decodeWithSdl(bytes));
        ++pictures;
    }
    EXPECT_GT(pictures, 0);
}

// Each of the five row filters, and all of them mixed, for RGB and RGBA, at sizes where a row is
// one pixel or odd, and with the data split over several chunks; RGB is known to be opaque.
TEST(PngReader, UndoesEveryFilterAsSdlImageDoes) {
    for (uint8_t colour : {uint8_t(2), uint8_t(6)})
        for (int filter = 0; filter <= 5; ++filter)
            for (const auto& [w, h, parts] : {std::tuple{7u, 5u, 1}, {1u, 9u, 1}, {33u, 17u, 3}}) {
                SCOPED_TRACE("colour " + std::to_string(colour) + " filter " + std::to_string(filter) + " " +
                             std::to_string(w) + "x" + std::to_string(h));
                PngShape shape;
                shape.width = w;
                shape.height = h;
                shape.colour = colour;
                shape.filter = filter;
                shape.idatParts = parts;
                shape.extraChunks = {{"tEXt", {'a', 0, 'b'}}};
                const auto bytes = pngFile(shape);
                const auto read = PngReader::read(bytes);
                expectSamePixels(read, SdlImageDecoder::decodeWithSdl(bytes));
                // Said opaque only without an alpha channel: a drawn frame skips what lies under it.
                EXPECT_EQ(read && read->opaque, colour == 2);
            }
}

// What it does not read it leaves to SDL2_image, and the decoder still reads it that way.
TEST(PngReader, LeavesOtherKindsToSdlImage) {
    const auto shape = [](uint8_t colour, uint8_t depth, uint8_t interlace, const char* chunk,
                          std::vector<uint8_t> data) {
        PngShape s;
        s.colour = colour;
        s.depth = depth;
        s.interlace = interlace;
        if (chunk) s.extraChunks = {{chunk, std::move(data)}};
        return s;
    };
    const std::pair<const char*, PngShape> cases[] = {
        {"grey", shape(0, 8, 0, nullptr, {})},
        {"grey and alpha", shape(4, 8, 0, nullptr, {})},
        {"16 bits", shape(6, 16, 0, nullptr, {})},
        {"interlaced", shape(6, 8, 1, nullptr, {})},
        {"transparent colour", shape(2, 8, 0, "tRNS", {0, 200, 0, 200, 0, 200})},
        {"gamma", shape(6, 8, 0, "gAMA", {0, 0, 0xb1, 0x8f})},
    };
    SdlImageDecoder decoder;
    for (const auto& [what, s] : cases) {
        SCOPED_TRACE(what);
        // Interlaced rows are laid out otherwise: only the first pass's pixel is right here, and
        // a 1x1 picture has no other.
        PngShape one = s;
        if (s.interlace) one.width = one.height = 1;
        const auto bytes = pngFile(one);
        EXPECT_FALSE(PngReader::read(bytes));
        expectSamePixels(decoder.decode(bytes), SdlImageDecoder::decodeWithSdl(bytes));
    }
}

// Damaged files are refused without reading past their ends, and a header claiming more pixels
// than its data could hold (16,000 x 16,000 from a few bytes) before that much memory is taken.
TEST(PngReader, RefusesDamagedFiles) {
    const std::vector<uint8_t> good = pngFile({});
    ASSERT_TRUE(PngReader::read(good));
    const auto changed = [&good](size_t at, uint8_t mask) {
        std::vector<uint8_t> bytes = good;
        bytes[at] ^= mask;
        return bytes;
    };
    const std::pair<const char*, std::vector<uint8_t>> cases[] = {
        {"cut in the header", {good.begin(), good.begin() + 20}},
        {"cut in the data", {good.begin(), good.end() - 20}},
        {"no data", {good.begin(), good.begin() + 33}},
        {"bad CRC", changed(29, 1)},
        {"bad data", changed(good.size() - 20, 0x55)},
        {"huge", withSide(good, 16000)},
        {"not a PNG", std::vector<uint8_t>(64, 'x')},
        {"empty", {}},
    };
    for (const auto& [what, bytes] : cases) {
        SCOPED_TRACE(what);
        EXPECT_FALSE(PngReader::read(bytes));
    }
}

// A header over data too short for its size, at any bit depth, is refused before any reader takes
// memory for it (SDL2_image asked for 6 GB for this one), and so is a file cut after a chunk that
// libpng only warns about (SDL2_image read it again for ever); one the data could hold still
// reaches SDL2_image.
TEST(SdlImageDecoder, RefusesAHeaderItsDataCouldNotHoldAndACutFile) {
    SdlImageDecoder decoder;
    const std::vector<uint8_t> huge = withSide(pngFile({}), 40000), small = withSide(pngFile({}), 64);
    EXPECT_FALSE(pngIsWhole(huge));
    EXPECT_FALSE(decoder.decode(huge));
    EXPECT_TRUE(pngIsWhole(small));
    EXPECT_FALSE(decoder.decode(small)) << "too little data for 64 x 64 all the same";

    // Two time chunks, and the file ends after them: SDL2_image handed libpng the second one
    // again and again, a warning each time.
    PngShape timed;
    timed.extraChunks = {{"tIME", {7, 0xe3, 1, 3, 2, 0, 0}}, {"tIME", {7, 0xe3, 1, 3, 2, 0, 1}}};
    std::vector<uint8_t> cut = pngFile(timed);
    EXPECT_TRUE(pngIsWhole(cut));
    cut.resize(33 + 2 * 19);
    EXPECT_FALSE(pngIsWhole(cut));
    EXPECT_FALSE(decoder.decode(cut));
}
