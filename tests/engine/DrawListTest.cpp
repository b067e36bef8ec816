/*
 * Checks when DrawList throws away earlier commands because a later one covers the whole screen.
 * Small helpers build textures of known alpha, quads, fills and clip commands; the tests add them
 * in order and read back size and hiddenCount. The screen given to clear is what a cover is
 * measured against.
 */
#include "engine/render/DrawList.h"

#include <gtest/gtest.h>

#include <string>

using namespace engine;

namespace {
// 64 bytes are 4 x 4 pixels of four channels, all set to the same value, the colours included.
RefPtr<Texture> plainTexture(uint8_t alpha) {
    return makeRef<Texture>(Image{4, 4, std::vector<uint8_t>(64, alpha)}, "alpha " + std::to_string(alpha));
}

/// 100 x 10 opaque pixels, but for the pixel at index (if any), of that alpha.
RefPtr<Texture> pictureWithOnePixel(size_t index, uint8_t alpha) {
    // 4000 bytes are 1000 pixels of four. Alpha is the fourth byte of each, so index 999 changes
    // byte 3999, the very last; index 1000 is past the end and leaves the picture fully opaque.
    Image image{100, 10, std::vector<uint8_t>(4000, 255)};
    if (index < 1000) image.rgba[index * 4 + 3] = alpha;
    return makeRef<Texture>(std::move(image), "one pixel");
}

// A null texture makes a fill. The source stays 4 x 4 even for the 100 x 10 pictures, so the odd
// pixels at 500 and 999 lie outside it, and the cases below still expect them to stop the hiding.
DrawCommand quadOf(const Texture* texture, Rect local, AffineTransform t = {}, uint8_t opacity = 255) {
    DrawCommand c;
    c.kind = texture ? DrawCommand::Kind::Quad : DrawCommand::Kind::Fill;
    c.texture = texture;
    c.source = Rect(0, 0, 4, 4);
    c.local = local;
    c.transform = t;
    c.color.a = opacity;
    return c;
}

DrawCommand clipCommand(DrawCommand::Kind kind) {
    DrawCommand c;
    c.kind = kind;
    c.clip = Rect(0, 0, 100, 100);
    return c;
}
} // namespace

// What an opaque, upright, full-screen quad or fill hides is dropped as it arrives; anything that
// lets a pixel of the earlier commands through keeps them.
TEST(DrawList, AnOpaqueFullScreenCommandDropsWhatItHides) {
    const auto opaque = plainTexture(255), translucent = plainTexture(254);
    // Pixels are looked at a block of 64 at a time: the last of 1,000 is in a block of 40.
    const auto wide = pictureWithOnePixel(1000, 0), lastClear = pictureWithOnePixel(999, 0),
               middleTranslucent = pictureWithOnePixel(500, 254);
    // Stretches the 100 x 10 picture to the screen exactly: 100 x 6.4 is 640 and 10 x 96 is 960.
    const AffineTransform toScreen{6.4f, 0, 0, 96, 0, 0};
    const Rect screen(0, 0, 640, 960);
    // A turn of about one degree. The turned case uses a quad with a margin of 100 on every side,
    // so it does cover the screen, yet it is expected to hide nothing because it is not upright.
    const AffineTransform turned{0.9998f, -0.0175f, 0.0175f, 0.9998f, 0, 0};
    struct Case {
        const char* what;
        DrawCommand cover;
        bool insideClip;
        bool hides;
    } cases[] = {
        {"opaque picture", quadOf(opaque.get(), screen), false, true},
        {"opaque fill", quadOf(nullptr, screen), false, true},
        {"larger than the screen", quadOf(opaque.get(), Rect(-5, -5, 650, 970)), false, true},
        {"scaled up to the screen", quadOf(opaque.get(), Rect(0, 0, 320, 480), {2, 0, 0, 2, 0, 0}), false,
         true},
        {"mirrored", quadOf(opaque.get(), screen, {-1, 0, 0, 1, 640, 0}), false, true},
        {"one pixel short", quadOf(opaque.get(), Rect(0, 0, 639, 960)), false, false},
        {"translucent picture", quadOf(translucent.get(), screen), false, false},
        {"opaque 100 x 10 picture", quadOf(wide.get(), Rect(0, 0, 100, 10), toScreen), false, true},
        {"its last pixel clear", quadOf(lastClear.get(), Rect(0, 0, 100, 10), toScreen), false, false},
        {"one pixel translucent", quadOf(middleTranslucent.get(), Rect(0, 0, 100, 10), toScreen), false,
         false},
        {"not fully opaque", quadOf(opaque.get(), screen, {}, 254), false, false},
        {"turned", quadOf(opaque.get(), Rect(-100, -100, 840, 1160), turned), false, false},
        {"inside a clip", quadOf(opaque.get(), screen), true, false},
    };
    // The cover arrives either after the clip is popped or while it is still pushed; the number of
    // commands is the same in both, so the counts can be compared.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DrawList list;
        list.clear(screen);
        list.add(quadOf(nullptr, Rect(10, 10, 50, 50)));
        list.add(clipCommand(DrawCommand::Kind::PushClip));
        list.add(quadOf(opaque.get(), Rect(0, 0, 10, 10)));
        if (!c.insideClip) list.add(clipCommand(DrawCommand::Kind::PopClip));
        list.add(c.cover);
        if (c.insideClip) list.add(clipCommand(DrawCommand::Kind::PopClip));
        list.add(quadOf(opaque.get(), Rect(0, 0, 10, 10))); // drawn above: stays
        // Four commands come before the cover: the fill, the push, the small quad and the pop.
        // When hidden they leave the cover and the quad above it; otherwise all six stay.
        EXPECT_EQ(list.hiddenCount(), c.hides ? 4u : 0u);
        EXPECT_EQ(list.size(), c.hides ? 2u : 6u);
        if (c.hides) {
            // The surviving first command must be the cover itself, not one of the commands it
            // hid.
            EXPECT_EQ(list.commands().front().local, c.cover.local);
        }
    }
}

TEST(DrawList, NothingCountsAsCoveringWithoutAScreenOrWhenSwitchedOff) {
    const auto opaque = plainTexture(255);
    DrawList list;
    list.clear();
    list.add(quadOf(nullptr, Rect(0, 0, 5, 5)));
    list.add(quadOf(opaque.get(), Rect(0, 0, 640, 960)));
    EXPECT_EQ(list.size(), 2u) << "no screen given";
    list.clear(Rect(0, 0, 640, 960));
    // The same pair follows with a screen set, so only the switch can be what keeps the fill.
    list.setSkipsHidden(false);
    list.add(quadOf(nullptr, Rect(0, 0, 5, 5)));
    list.add(quadOf(opaque.get(), Rect(0, 0, 640, 960)));
    EXPECT_EQ(list.size(), 2u) << "switched off";
    EXPECT_EQ(list.hiddenCount(), 0u);
}
