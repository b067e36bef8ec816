#include "engine/sdl/SdlRenderBackend.h"
#include "engine/base/FileUtils.h"
#include "engine/platform/Platform.h"
#include "engine/render/DrawList.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"
#include "engine/sdl/SdlImageDecoder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <vector>

using namespace engine;

namespace {

// Four cells of a 2x2 image: red top-left, green top-right, blue bottom-left, white bottom-right.
RefPtr<Texture> quadrants(int cell) {
    Image image;
    image.width = image.height = 2 * cell;
    image.rgba.resize(size_t(4 * cell * cell) * 4);
    for (int y = 0; y < 2 * cell; ++y)
        for (int x = 0; x < 2 * cell; ++x) {
            static const uint8_t colours[4][3] = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {255, 255, 255}};
            const uint8_t* c = colours[(y >= cell ? 2 : 0) + (x >= cell ? 1 : 0)];
            uint8_t* p = &image.rgba[size_t(y * 2 * cell + x) * 4];
            p[0] = c[0], p[1] = c[1], p[2] = c[2], p[3] = 255;
        }
    return makeRef<Texture>(image, "quadrants");
}

DrawCommand quad(const Texture& t, Rect local, AffineTransform transform = {}) {
    DrawCommand c;
    c.kind = DrawCommand::Kind::Quad;
    c.texture = &t;
    c.source = Rect(0, 0, float(t.pixelsWide()), float(t.pixelsHigh()));
    c.local = local;
    c.transform = transform;
    return c;
}

DrawCommand fill(Rect local, Color4B color) {
    DrawCommand c;
    c.kind = DrawCommand::Kind::Fill;
    c.local = local;
    c.color = color;
    return c;
}

AffineTransform rotatedAbout(Vec2 centre, float clockwiseDegrees) {
    const float r = -clockwiseDegrees * 3.14159265f / 180;
    const AffineTransform rotate{std::cos(r), std::sin(r), -std::sin(r), std::cos(r), 0, 0};
    const AffineTransform to{1, 0, 0, 1, centre.x, centre.y}, back{1, 0, 0, 1, -centre.x, -centre.y};
    return to.concat(rotate).concat(back);
}

struct Rgb {
    int r, g, b;
};

// The pixel at design point p of a frame whose design size equals it (y up).
Rgb at(const Image& image, Vec2 p) {
    const int x = int(p.x), y = image.height - 1 - int(p.y);
    const uint8_t* px = &image.rgba[size_t(y * image.width + x) * 4];
    return {px[0], px[1], px[2]};
}

void expectColour(const Image& image, Vec2 p, Rgb want, const char* what) {
    const Rgb got = at(image, p);
    EXPECT_TRUE(std::abs(got.r - want.r) <= 8 && std::abs(got.g - want.g) <= 8 &&
                std::abs(got.b - want.b) <= 8)
        << what << " at (" << p.x << ", " << p.y << "): got " << got.r << "," << got.g << "," << got.b
        << " want " << want.r << "," << want.g << "," << want.b;
}

class SdlRenderBackendTest : public ::testing::Test {
protected:
    std::unique_ptr<SdlRenderBackend> backend = SdlRenderBackend::createOffscreen(Size(100, 100));
    DrawList list;

    Image draw() {
        backend->render(list);
        return backend->readPixels();
    }
};

} // namespace

TEST_F(SdlRenderBackendTest, QuadsLandWithYUpAndKeepTheirOrientationUnderEveryTransform) {
    ASSERT_TRUE(backend);
    auto t = quadrants(4);
    struct Case {
        const char* what;
        AffineTransform transform;
        bool rotatedSheet;
        Vec2 red, green, blue, white; // where each cell shows
        Rect local = Rect(30, 30, 40, 40);
        Vec2 blank = {5, 5}; // a point the quad leaves black
    };
    const Vec2 tl(40, 60), tr(60, 60), bl(40, 40), br(60, 40);
    const Case cases[] = {
        {"upright", {}, false, tl, tr, bl, br},
        {"mirrored", {-1, 0, 0, 1, 100, 0}, false, tr, tl, br, bl},
        {"turned 90 clockwise", rotatedAbout({50, 50}, 90), false, tr, br, tl, bl},
        {"turned 90 anticlockwise", rotatedAbout({50, 50}, -90), false, bl, tl, br, tr},
        {"turned 180", rotatedAbout({50, 50}, 180), false, br, bl, tr, tl},
        {"mirrored, then turned 90 clockwise", rotatedAbout({50, 50}, 90).concat({-1, 0, 0, 1, 100, 0}),
         false, br, tr, bl, tl},
        // A quad twice as wide as high, turned upright: its sides swap.
        {"wide quad turned 90 anticlockwise",
         rotatedAbout({50, 50}, -90),
         false,
         {45, 40},
         {45, 60},
         {55, 40},
         {55, 60},
         Rect(30, 40, 40, 20),
         {35, 50}},
        {"turned 45", rotatedAbout({50, 50}, 45), false, {50, 63}, {63, 50}, {37, 50}, {50, 37}},
        // The same image stored turned clockwise in a sheet shows upright.
        {"sheet frame stored turned", {}, true, tl, tr, bl, br},
        {"sheet frame stored turned, turned 90 anticlockwise", rotatedAbout({50, 50}, -90), true, bl, tl, br,
         tr},
    };
    for (const Case& c : cases) {
        list.clear();
        DrawCommand q = quad(*t, c.local, c.transform);
        Texture* stored = nullptr;
        RefPtr<Texture> turned;
        if (c.rotatedSheet) {
            // Turn the quadrants clockwise: bottom-left (blue) goes to the top-left, and so on.
            Image image = t->image();
            const int n = image.width;
            Image out = image;
            for (int y = 0; y < n; ++y)
                for (int x = 0; x < n; ++x)
                    std::copy_n(&image.rgba[size_t(y * n + x) * 4], 4,
                                &out.rgba[size_t(x * n + (n - 1 - y)) * 4]);
            turned = makeRef<Texture>(out, "turned");
            stored = turned.get();
            q.texture = stored;
            q.sourceRotated = true;
        }
        list.add(q);
        const Image frame = draw();
        expectColour(frame, c.red, {255, 0, 0}, c.what);
        expectColour(frame, c.green, {0, 255, 0}, c.what);
        expectColour(frame, c.blue, {0, 0, 255}, c.what);
        expectColour(frame, c.white, {255, 255, 255}, c.what);
        expectColour(frame, c.blank, {0, 0, 0}, c.what);
    }
}

TEST_F(SdlRenderBackendTest, TintAndOpacityBlendOverWhatIsBelow) {
    auto t = quadrants(8);
    list.add(fill(Rect(0, 0, 100, 100), {0, 0, 255, 255}));
    DrawCommand tinted = quad(*t, Rect(0, 0, 100, 100));
    tinted.color = {255, 0, 0, 128}; // red tint at half opacity
    list.add(tinted);
    DrawCommand rotated = tinted;
    rotated.transform = rotatedAbout({25, 75}, 30); // the geometry path must tint the same way
    rotated.local = Rect(15, 65, 20, 20);
    list.add(rotated);
    const Image frame = draw();
    expectColour(frame, {90, 10}, {128, 0, 127}, "white cell tinted red, half over blue");
    expectColour(frame, {10, 90}, {128, 0, 127}, "red cell, half over blue");
    expectColour(frame, {90, 90}, {0, 0, 127}, "green cell tinted red is black, half over blue");
    expectColour(frame, {23, 82}, {191, 0, 64}, "turned copy's red cell, half over the first");
}

TEST_F(SdlRenderBackendTest, ClipsNestAndPopAndInvisibleCommandsCostNoDraw) {
    DrawCommand push;
    push.kind = DrawCommand::Kind::PushClip;
    push.clip = Rect(0, 0, 50, 100);
    list.add(push);
    DrawCommand pop;
    pop.kind = DrawCommand::Kind::PopClip;
    push.clip = Rect(0, 50, 100, 50); // intersected with the outer clip: the upper-left square
    list.add(push);
    list.add(fill(Rect(0, 0, 100, 100), {255, 0, 0, 255}));
    list.add(pop);
    list.add(fill(Rect(0, 0, 100, 25), {0, 255, 0, 255})); // left half only
    list.add(pop);
    list.add(pop);                                                // unmatched: harmless
    list.add(fill(Rect(200, 200, 10, 10), {255, 255, 255, 255})); // off-screen
    list.add(fill(Rect(0, 0, 100, 100), {255, 255, 255, 0}));     // transparent
    DrawCommand line;
    line.kind = DrawCommand::Kind::Line;
    line.from = {60, 90};
    line.to = {90, 90};
    line.lineWidth = 4;
    line.color = {0, 0, 255, 255};
    list.add(line);
    const Image frame = draw();
    expectColour(frame, {25, 75}, {255, 0, 0}, "inside both clips");
    expectColour(frame, {75, 75}, {0, 0, 0}, "outside the outer clip");
    expectColour(frame, {25, 40}, {0, 0, 0}, "outside the inner clip");
    expectColour(frame, {25, 10}, {0, 255, 0}, "after one pop");
    expectColour(frame, {75, 10}, {0, 0, 0}, "still in the outer clip");
    expectColour(frame, {75, 90}, {0, 0, 255}, "line after the clips are gone");
    EXPECT_EQ(backend->lastDrawCalls(), 3u);
}

TEST(SdlRenderBackendLetterbox, DesignAreaFitsTheFrameWithBarsAndMapsBack) {
    auto backend = SdlRenderBackend::createOffscreen(Size(200, 100));
    ASSERT_TRUE(backend);
    backend->setDesignSize(Size(100, 100)); // shown 100x100 in the middle of the 200x100 frame
    DrawList list;
    list.add(fill(Rect(-50, 0, 300, 100), {255, 255, 255, 255})); // wider than the design area
    backend->render(list);
    const Image frame = backend->readPixels();
    ASSERT_EQ(frame.width, 200);
    ASSERT_EQ(frame.height, 100);
    expectColour(frame, {100, 50}, {255, 255, 255}, "design area");
    expectColour(frame, {20, 50}, {0, 0, 0}, "left bar");
    expectColour(frame, {180, 50}, {0, 0, 0}, "right bar");
    const Vec2 corner = backend->designToOutput().apply({0, 100});
    EXPECT_FLOAT_EQ(corner.x, 50);
    EXPECT_FLOAT_EQ(corner.y, 0);
}

// The phone's frame is copied into the host's rows: the same bytes as the screenshot, row by row
// at the caller's pitch, and nothing written into the padding after each row.
TEST_F(SdlRenderBackendTest, PixelsIntoACallersBufferAreTheScreenshotsRows) {
    auto texture = quadrants(25);
    list.add(quad(*texture, Rect(10, 10, 50, 50), rotatedAbout({35, 35}, 30)));
    list.add(fill(Rect(60, 0, 40, 100), {40, 80, 120, 200}));
    const Image shot = draw();
    const int pitch = shot.width * 4 + 12;
    std::vector<uint8_t> rows(size_t(pitch) * shot.height, 0xAB);
    ASSERT_TRUE(backend->readPixelsInto(rows.data(), pitch));
    for (int y = 0; y < shot.height; ++y) {
        const uint8_t* row = rows.data() + size_t(y) * pitch;
        ASSERT_TRUE(std::equal(row, row + shot.width * 4, shot.rgba.data() + size_t(y) * shot.width * 4))
            << "row " << y;
        EXPECT_TRUE(std::all_of(row + shot.width * 4, row + pitch, [](uint8_t b) { return b == 0xAB; }));
    }
}

TEST_F(SdlRenderBackendTest, TexturesUploadOnceAndGoWhenForgottenOrInvalidated) {
    auto a = quadrants(2), b = quadrants(2);
    for (int frame = 0; frame < 3; ++frame) {
        list.clear();
        list.add(quad(*a, Rect(0, 0, 10, 10)));
        list.add(quad(*a, Rect(20, 0, 10, 10)));
        list.add(quad(*b, Rect(40, 0, 10, 10)));
        backend->render(list);
    }
    EXPECT_EQ(backend->uploadedTextures(), 2u);
    backend->forgetTexture(a->id());
    EXPECT_EQ(backend->uploadedTextures(), 1u);
    backend->invalidateTextures();
    EXPECT_EQ(backend->uploadedTextures(), 0u);
    backend->render(list); // uploaded again on the next draw
    EXPECT_EQ(backend->uploadedTextures(), 2u);
}

namespace {
// A picture with a gradient and soft, transparent edges, so that stretching and blending show.
RefPtr<Texture> softPicture(int w, int h, bool opaque) {
    Image image{w, h, std::vector<uint8_t>(size_t(w * h) * 4)};
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint8_t* p = &image.rgba[size_t(y * w + x) * 4];
            const int edge = std::min({x, y, w - 1 - x, h - 1 - y});
            p[0] = uint8_t(x * 255 / w), p[1] = uint8_t(y * 255 / h), p[2] = uint8_t((x ^ y) * 7);
            p[3] = opaque ? 255 : uint8_t(std::min(255, 40 + edge * 30));
        }
    return makeRef<Texture>(image, "soft");
}

AffineTransform scaledAt(Vec2 at, float sx, float sy) { return {sx, 0, 0, sy, at.x, at.y}; }

// A page under a full-screen backdrop, then cards at 0.7 (one mirrored, one half off-screen, one
// tinted and translucent), a picture at 1.6 and one at its own size half off-screen, in design
// units of 640x960.
// Without the backdrop, the fill under it is the cover.
void battleLikeFrame(DrawList& list, const Texture* backdrop, const Texture& card, const Texture& page) {
    list.add(fill(Rect(0, 0, 640, 960), {30, 90, 200, 255}));
    list.add(quad(page, Rect(0, 0, 200, 300), scaledAt({50, 400}, 1.3f, 1.3f)));
    if (backdrop) list.add(quad(*backdrop, Rect(0, 0, 640, 960)));
    list.add(quad(card, Rect(0, 0, 200, 280), scaledAt({30, 500}, 0.7f, 0.7f)));
    list.add(quad(card, Rect(0, 0, 200, 280), scaledAt({400, 500}, -0.7f, 0.7f)));
    list.add(quad(card, Rect(0, 0, 200, 280), scaledAt({560, 60}, 0.7f, 0.7f)));
    DrawCommand tinted = quad(card, Rect(0, 0, 200, 280), scaledAt({200, 100}, 0.7f, 0.7f));
    tinted.color = {255, 120, 60, 170};
    list.add(tinted);
    list.add(quad(page, Rect(0, 0, 200, 300), scaledAt({180, 320}, 1.6f, 1.6f)));
    list.add(quad(page, Rect(0, 0, 200, 300), scaledAt({540.5f, 700.25f}, 1, 1))); // its own size, cut
}
} // namespace

// Dropping what the backdrop hides, skipping the clear and the blending under a cover, and
// drawing steady scaled quads from copies must give the very pixels of drawing everything and
// stretching each quad every frame, at every frame size, whether a picture or a fill covers.
TEST(SdlRenderBackendShortcuts, SkippingHiddenCommandsAndScaledCopiesChangeNoPixel) {
    const auto backdrop = softPicture(640, 960, true), card = softPicture(200, 280, false),
               page = softPicture(200, 300, false);
    for (const Texture* cover :
         {static_cast<const Texture*>(backdrop.get()), static_cast<const Texture*>(nullptr)})
        for (const Size frame : {Size(640, 960), Size(1080, 1920), Size(768, 1024), Size(100, 100)}) {
            SCOPED_TRACE(std::to_string(int(frame.width)) + "x" + std::to_string(int(frame.height)) +
                         (cover ? " backdrop" : " fill"));
            auto fast = SdlRenderBackend::createOffscreen(frame),
                 plain = SdlRenderBackend::createOffscreen(frame);
            ASSERT_TRUE(fast && plain);
            fast->setDesignSize(Size(640, 960));
            plain->setDesignSize(Size(640, 960));
            plain->setFastCopies(false);
            DrawList skipping, everything;
            everything.setSkipsHidden(false);
            // White left over from an earlier frame shows wherever a skipped clear was needed.
            everything.clear(Rect(0, 0, 640, 960));
            everything.add(fill(Rect(-100, -100, 900, 1200), {255, 255, 255, 255}));
            fast->render(everything);
            for (int k = 0; k < 4; ++k) { // copies are made after two frames and drawn from the third
                skipping.clear(Rect(0, 0, 640, 960));
                everything.clear(Rect(0, 0, 640, 960));
                battleLikeFrame(skipping, cover, *card, *page);
                battleLikeFrame(everything, cover, *card, *page);
                fast->render(skipping);
                plain->render(everything);
                const Image a = fast->readPixels(), b = plain->readPixels();
                EXPECT_TRUE(a.rgba == b.rgba) << "frame " << k;
                for (size_t i = 0; i < a.rgba.size(); ++i)
                    if (a.rgba[i] != b.rgba[i]) {
                        std::printf("DIFF at x %zu y %zu: %d vs %d\n", (i / 4) % size_t(a.width),
                                    (i / 4) / size_t(a.width), a.rgba[i], b.rgba[i]);
                        break;
                    }
            }
            EXPECT_EQ(skipping.hiddenCount(), cover ? 2u : 0u);
            EXPECT_TRUE(skipping.startsWithCover());
            EXPECT_GT(fast->scaledCopies(), 0u);
            EXPECT_EQ(plain->scaledCopies(), 0u);
        }
}

// Counted in the SDL calls: a list that starts with a cover of the whole output is drawn without
// the clear and its cover without blending; a letterbox keeps the clear for its bars, and a
// list whose first command is no cover (or that keeps everything) blends all.
TEST(SdlRenderBackendShortcuts, ACoverOfTheWholeOutputNeedsNoClearNorBlendingUnderIt) {
    const auto backdrop = softPicture(640, 960, true), card = softPicture(200, 280, false);
    struct Case {
        Size frame;
        bool skips, cardFirst;
        bool clears, coverUnblended;
    } cases[] = {
        {Size(640, 960), true, false, false, true}, {Size(1280, 1920), true, false, false, true},
        {Size(768, 1024), true, false, true, true}, {Size(640, 960), false, false, true, false},
        {Size(640, 960), true, true, false, true}, // the card is hidden: the backdrop comes first
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(int(c.frame.width)) + "x" + std::to_string(int(c.frame.height)) +
                     (c.skips ? "" : " keeping all") + (c.cardFirst ? " card first" : ""));
        auto backend = SdlRenderBackend::createOffscreen(c.frame);
        ASSERT_TRUE(backend);
        backend->setDesignSize(Size(640, 960));
        std::vector<SdlCall> calls;
        backend->setCallLog(&calls);
        DrawList list;
        list.setSkipsHidden(c.skips);
        list.clear(Rect(0, 0, 640, 960));
        if (c.cardFirst) list.add(quad(*card, Rect(0, 0, 200, 280)));
        list.add(quad(*backdrop, Rect(0, 0, 640, 960)));
        list.add(quad(*card, Rect(0, 0, 200, 280), scaledAt({30, 500}, 0.7f, 0.7f)));
        backend->render(list);
        EXPECT_EQ(std::count_if(calls.begin(), calls.end(),
                                [](const SdlCall& k) { return k.kind == SdlCall::Kind::Clear; }),
                  c.clears ? 1 : 0);
        std::vector<SDL_BlendMode> draws;
        for (const SdlCall& k : calls)
            if (k.kind == SdlCall::Kind::Copy || k.kind == SdlCall::Kind::CopyEx) draws.push_back(k.blend);
        ASSERT_EQ(draws.size(), 2u);
        EXPECT_EQ(draws[0], c.coverUnblended ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        EXPECT_EQ(draws[1], SDL_BLENDMODE_BLEND);
    }
}

TEST_F(SdlRenderBackendTest, ScaledCopiesFollowTheScaleAndGoWithTheirPicture) {
    auto picture = softPicture(40, 40, false);
    auto drawAt = [&](float scale) {
        list.clear();
        list.add(quad(*picture, Rect(0, 0, 40, 40), scaledAt({10, 10}, scale, scale)));
        backend->render(list);
    };
    for (int k = 0; k < 10; ++k)
        drawAt(1 + 0.05f * float(k)); // a scale animation makes none
    EXPECT_EQ(backend->scaledCopies(), 0u);
    drawAt(0.7f);
    drawAt(0.7f);
    EXPECT_EQ(backend->scaledCopies(), 1u);
    drawAt(1.6f);
    drawAt(1.6f);
    EXPECT_EQ(backend->scaledCopies(), 2u) << "the 0.7 copy waits a while in case the scale returns";
    for (int k = 0; k < 200; ++k)
        drawAt(1.6f);
    EXPECT_EQ(backend->scaledCopies(), 1u) << "copies not drawn for a while go";
    backend->forgetTexture(picture->id());
    EXPECT_EQ(backend->scaledCopies(), 0u) << "a picture that dies takes its copies along";
}

// Once uploaded, a file's texture keeps no pixels of its own: they come back for a new upload
// (after the context was lost) and for whoever asks, who then keeps them.
TEST_F(SdlRenderBackendTest, AFileTextureLetsItsPixelsGoOnceUploaded) {
    std::string pattern = (std::filesystem::temp_directory_path() / "cinnabar-pixels-XXXXXX").string();
    ASSERT_TRUE(mkdtemp(pattern.data()));
    SdlImageDecoder decoder;
    const Image original = softPicture(24, 16, true)->image();
    ASSERT_TRUE(decoder.savePng(original, pattern + "/picture.png"));
    Platform::instance().setImageDecoder(std::make_unique<SdlImageDecoder>());
    FileUtils::instance().setSearchPaths({pattern});
    TextureCache::instance().removeAll();
    RefPtr<Texture> file = TextureCache::instance().addImage("picture.png");
    ASSERT_TRUE(file);
    const RefPtr<Texture> generated = softPicture(8, 8, false); // nowhere to read it back from
    auto drawBoth = [&] {
        list.clear();
        list.add(quad(*file, Rect(0, 0, 24, 16)));
        list.add(quad(*generated, Rect(30, 0, 8, 8)));
        return draw();
    };
    const Image first = drawBoth();
    EXPECT_FALSE(file->holdsPixels());
    EXPECT_TRUE(file->isOpaque());
    EXPECT_TRUE(generated->holdsPixels());
    backend->invalidateTextures();
    EXPECT_TRUE(drawBoth().rgba == first.rgba) << "uploaded again from the file";
    EXPECT_FALSE(file->holdsPixels());
    EXPECT_TRUE(file->image().rgba == original.rgba);
    drawBoth();
    EXPECT_TRUE(file->holdsPixels()) << "asked for once, kept";
    TextureCache::instance().removeAll();
    std::filesystem::remove_all(pattern);
}
