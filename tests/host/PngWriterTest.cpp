#include "engine/sdl/PngWriter.h"
#include "engine/sdl/SdlImageDecoder.h"

#include <gtest/gtest.h>

using namespace engine;

// A screenshot written fast must read back as the same pixels, alpha included, at any size,
// through an ordinary PNG reader.
TEST(PngWriter, FastFilesReadBackAsTheSamePixels) {
    for (const auto& [w, h] : {std::pair{1, 1}, {640, 960}, {33, 7}}) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        Image image{w, h, std::vector<uint8_t>(size_t(w * h) * 4)};
        for (size_t i = 0; i < image.rgba.size(); ++i)
            image.rgba[i] = uint8_t(i * 2654435761u >> 13);
        for (int level : {PngWriter::kFastLevel, 9}) {
            const auto bytes = PngWriter::encode(image, level);
            ASSERT_TRUE(bytes);
            const auto back = SdlImageDecoder::decodeWithSdl(*bytes);
            ASSERT_TRUE(back);
            EXPECT_EQ(back->width, w);
            EXPECT_EQ(back->height, h);
            EXPECT_TRUE(back->rgba == image.rgba);
        }
    }
    EXPECT_FALSE(PngWriter::encode(Image{2, 2, std::vector<uint8_t>(15)})) << "short pixel data";
    EXPECT_FALSE(PngWriter::encode(Image{}));
}
