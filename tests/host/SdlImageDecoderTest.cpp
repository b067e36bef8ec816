#include "tests/support/EngineFixture.h"

#include "engine/base/FileUtils.h"
#include "engine/render/TextureCache.h"
#include "engine/sdl/SdlImageDecoder.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

using namespace engine;

namespace {

constexpr int kWidth = 48, kHeight = 32;

/// The colour of palette entry `entry` in the picture of `seed`.
SDL_Color paletteColour(int seed, int entry) {
    return {Uint8(seed * 37 + entry * 60), Uint8(seed * 11), Uint8(255 - entry * 50), 255};
}

/// A PNG file of a palette picture, a kind that SDL2_image reads (not the game's own kind), with
/// its own colours and pattern.
std::vector<uint8_t> palettePng(int seed) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 8, SDL_PIXELFORMAT_INDEX8);
    SDL_Color colours[4];
    for (int entry = 0; entry < 4; ++entry)
        colours[entry] = paletteColour(seed, entry);
    SDL_SetPaletteColors(surface->format->palette, colours, 0, 4);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            static_cast<Uint8*>(surface->pixels)[y * surface->pitch + x] = Uint8((x / 3 + y + seed) % 4);
    std::vector<uint8_t> bytes(size_t(64) << 10);
    SDL_RWops* out = SDL_RWFromMem(bytes.data(), int(bytes.size()));
    const bool saved = IMG_SavePNG_RW(surface, out, 0) == 0;
    bytes.resize(saved ? size_t(SDL_RWtell(out)) : 0);
    SDL_RWclose(out);
    SDL_FreeSurface(surface);
    return bytes;
}

std::string pictureName(int seed) { return "palette" + std::to_string(seed) + ".png"; }

class SdlImageDecoderTest : public EngineFixture {};

} // namespace

// A page's pictures decode on threads of their own, side by side: those that go to SDL2_image come
// out as each decodes alone, and those whose data is damaged (their failures set SDL's error text
// on those threads) are transparent in the size their headers gave.
TEST_F(SdlImageDecoderTest, PicturesOfSdlImageDecodedAtOnceComeOutAsEachAlone) {
    constexpr int kPictures = 24;
    const auto isDamaged = [](int seed) { return seed % 4 == 3; };
    const std::string dir = FileUtils::instance().getWritablePath();
    FileUtils::instance().addSearchPath(dir);
    std::vector<std::vector<uint8_t>> files;
    for (int seed = 0; seed < kPictures; ++seed) {
        std::vector<uint8_t> bytes = palettePng(seed);
        ASSERT_FALSE(bytes.empty());
        if (isDamaged(seed)) bytes[bytes.size() - 20] ^= 0x55; // in the image data: its CRC fails
        std::ofstream(dir + pictureName(seed), std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        files.push_back(std::move(bytes));
    }

    std::vector<RefPtr<Texture>> textures;
    for (int seed = 0; seed < kPictures; ++seed)
        textures.push_back(TextureCache::instance().addImage(pictureName(seed)));

    for (int seed = 0; seed < kPictures; ++seed) {
        SCOPED_TRACE(pictureName(seed));
        ASSERT_TRUE(textures[size_t(seed)]);
        const Image& together = textures[size_t(seed)]->image();
        ASSERT_EQ(together.width, kWidth);
        ASSERT_EQ(together.height, kHeight);
        const std::optional<Image> alone = SdlImageDecoder::decodeWithSdl(files[size_t(seed)]);
        if (isDamaged(seed)) {
            EXPECT_FALSE(alone);
            EXPECT_TRUE(
                std::all_of(together.rgba.begin(), together.rgba.end(), [](uint8_t v) { return v == 0; }));
            continue;
        }
        ASSERT_TRUE(alone);
        EXPECT_TRUE(together.rgba == alone->rgba);
        const SDL_Color first = paletteColour(seed, seed % 4);
        EXPECT_EQ(std::vector<uint8_t>(together.rgba.begin(), together.rgba.begin() + 4),
                  (std::vector<uint8_t>{first.r, first.g, first.b, first.a}));
    }
}
