#include "engine/scene/Sprite.h"
#include "engine/base/Log.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Scale9Sprite.h"
#include "tests/engine/NodeFixture.h"

#include <gmock/gmock.h>

using namespace engine;

namespace {

class SpriteTest : public NodeFixture {};

// Counts occurrences rather than lines, which comes to the same as long as a line holds the word
// no more than once. The search resumes behind each match by the length of the word, so an empty
// word would never advance.
size_t linesMentioning(const std::string& output, const std::string& word) {
    size_t count = 0;
    for (size_t at = output.find(word); at != std::string::npos; at = output.find(word, at + word.size()))
        ++count;
    return count;
}

TEST_F(SpriteTest, FileSpriteHasImageSizeAndDrawsTintedQuad) {
    RefPtr<Sprite> sprite = Sprite::create("normal.png");
    EXPECT_EQ(sprite->getContentSize(), Size(100, 40));
    EXPECT_EQ(sprite->getAnchorPoint(), Vec2(0.5f, 0.5f));
    EXPECT_EQ(sprite->displayedImage(), "normal.png");
    sprite->setColor(kYellow);
    DrawList list;
    // The last argument is the opacity and becomes the alpha of the quad, while yellow supplies
    // 255, 255, 0.
    sprite->draw(list, AffineTransform::identity(), 128);
    ASSERT_EQ(list.size(), 1u);
    const DrawCommand& quad = list.commands()[0];
    EXPECT_EQ(quad.kind, DrawCommand::Kind::Quad);
    ASSERT_NE(quad.texture, nullptr);
    EXPECT_EQ(quad.texture->pixelsWide(), 100);
    EXPECT_EQ(quad.source, Rect(0, 0, 100, 40));
    EXPECT_EQ(quad.local, Rect(0, 0, 100, 40));
    EXPECT_EQ(quad.color, (Color4B{255, 255, 0, 128}));

    // A new texture also resizes the sprite, from 100 × 40 to 160 × 30.
    sprite->setTexture("wide.png");
    EXPECT_EQ(sprite->getContentSize(), Size(160, 30));
    EXPECT_EQ(sprite->getTextureName(), "wide.png");
}

TEST_F(SpriteTest, MissingImageGivesEmptySpriteAndOneDiagnosticLine) {
    testing::internal::CaptureStdout();
    RefPtr<Sprite> first = Sprite::create("no-such-image.png");
    RefPtr<Sprite> second = Sprite::create("no-such-image.png");
    RefPtr<Sprite> framed = Sprite::createWithSpriteFrameName("no-such-frame");
    const std::string output = testing::internal::GetCapturedStdout();

    for (Sprite* sprite : {first.get(), second.get(), framed.get()}) {
        // Creation never answers with null here, so callers can add the sprite to a scene without
        // checking whether its picture exists.
        ASSERT_NE(sprite, nullptr);
        EXPECT_EQ(sprite->getContentSize(), Size());
        EXPECT_TRUE(drawnBy(*sprite).empty());
    }
    EXPECT_EQ(linesMentioning(output, "no-such-image.png"), 1u);
    EXPECT_EQ(linesMentioning(output, "no-such-frame"), 1u);
    // File names and frame names share one list, in the order of the first failure; the second
    // request for the same file adds nothing.
    EXPECT_THAT(missingResources(), testing::ElementsAre("no-such-image.png", "no-such-frame"));
}

// A 64 × 64 sheet: frames plain, turned (stored rotated) and trimmed (cut from a larger original).
struct FrameCase {
    const char* name;
    // Position in the sheet, but size as seen upright: when rotated is set, width and height swap
    // in the sheet.
    Rect rect;
    bool rotated;
    // From the middle of the original to the middle of the trimmed pixels, with y upwards.
    Vec2 offset;
    Size original;
    Rect visible; // the part asked for, node space
    // In sheet pixels, with y downwards from the top.
    Rect expectedSource;
    Rect expectedLocal;
};

class SpriteFrameTest : public SpriteTest, public testing::WithParamInterface<FrameCase> {};

TEST_P(SpriteFrameTest, DrawsTheFramePixelsWhereTheyBelong) {
    const FrameCase& c = GetParam();
    auto sheet = makeRef<Texture>(Image{64, 64, std::vector<uint8_t>(64 * 64 * 4, 255)}, "sheet.png");
    auto frame = makeRef<SpriteFrame>(sheet, c.rect, c.rotated, c.offset, c.original, c.name);
    // The frame has to be in the cache first, because the sprite looks it up by name while it is
    // created.
    SpriteFrameCache::instance().addSpriteFrame(frame, c.name);

    RefPtr<Sprite> sprite = Sprite::createWithSpriteFrameName(c.name);
    EXPECT_EQ(sprite->getContentSize(), c.original);
    EXPECT_EQ(sprite->displayedImage(), c.name);
    DrawList list;
    sprite->drawVisiblePart(list, AffineTransform::identity(), 255, c.visible);
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list.commands()[0].source, c.expectedSource);
    EXPECT_EQ(list.commands()[0].local, c.expectedLocal);
    EXPECT_EQ(list.commands()[0].sourceRotated, c.rotated);
}

// In "plain-part" the bottom 4 of the rows 8 to 18 start at 8 + 10 - 4 = 14. In "turned-part" the
// visible 5 × 6 becomes 6 × 5 in the sheet. In "trimmed" the margin is (24 - 16) / 2 = 4 on each
// side, and the offset (2, -3) moves the pixels to (6, 1).
INSTANTIATE_TEST_SUITE_P(
    Frames, SpriteFrameTest,
    testing::Values(
        FrameCase{
            "plain", {4, 8, 20, 10}, false, {}, {20, 10}, {0, 0, 20, 10}, {4, 8, 20, 10}, {0, 0, 20, 10}},
        // Left half, bottom row: the bottom of the frame is the end of its pixel rows.
        FrameCase{
            "plain-part", {4, 8, 20, 10}, false, {}, {20, 10}, {0, 0, 10, 4}, {4, 14, 10, 4}, {0, 0, 10, 4}},
        // Stored turned clockwise: 10 × 30 in the frame is 30 × 10 in the sheet.
        FrameCase{
            "turned", {0, 20, 10, 30}, true, {}, {10, 30}, {0, 0, 10, 30}, {0, 20, 30, 10}, {0, 0, 10, 30}},
        // The frame's left column is the sheet's top row; its bottom rows the sheet's left columns.
        FrameCase{
            "turned-part", {0, 20, 10, 30}, true, {}, {10, 30}, {0, 0, 5, 6}, {0, 20, 6, 5}, {0, 0, 5, 6}},
        // 16 × 16 pixels of a 24 × 24 original, centred 2 right and 3 down of its middle.
        FrameCase{"trimmed",
                  {30, 0, 16, 16},
                  false,
                  {2, -3},
                  {24, 24},
                  {0, 0, 24, 24},
                  {30, 0, 16, 16},
                  {6, 1, 16, 16}}),
    [](const testing::TestParamInfo<FrameCase>& info) {
        std::string name = info.param.name;
        // GoogleTest accepts only letters, digits and underscores in the name of a parameterized
        // test, so the hyphens have to go.
        std::replace(name.begin(), name.end(), '-', '_');
        return name;
    });

TEST_F(SpriteTest, DisplayFrameChangesImageAndSize) {
    RefPtr<Sprite> sprite = Sprite::create("normal.png");
    auto wide =
        SpriteFrame::fromTexture(makeRef<Texture>(Image{8, 6, std::vector<uint8_t>(8 * 6 * 4)}, "w"), "w");
    // Size and displayed name now come from the frame, so nothing of the 100 × 40 file image may
    // remain.
    sprite->setDisplayFrame(wide);
    EXPECT_EQ(sprite->getContentSize(), Size(8, 6));
    EXPECT_EQ(sprite->displayedImage(), "w");
    std::vector<DrawCommand> quads = drawnBy(*sprite);
    ASSERT_EQ(quads.size(), 1u);
    EXPECT_EQ(quads[0].texture, wide->texture().get());
}

TEST_F(SpriteTest, NineSliceKeepsCornersAndStretchesTheMiddle) {
    // "normal.png" is 100 × 40; the centre slice starts at (20, 10) and is 60 × 20.
    RefPtr<Scale9Sprite> panel = Scale9Sprite::create("normal.png", Rect(20, 10, 60, 20));
    EXPECT_EQ(panel->getContentSize(), Size(100, 40));
    panel->setPreferredSize(Size(300, 100));
    std::vector<DrawCommand> quads = drawnBy(*panel);
    ASSERT_EQ(quads.size(), 9u);
    // Top-left corner first, then along the top row; rows from the top of the image.
    EXPECT_EQ(quads[0].source, Rect(0, 0, 20, 10));
    // The corner keeps its 20 × 10 size; in a panel 100 high its lower edge lies at 100 - 10 = 90.
    EXPECT_EQ(quads[0].local, Rect(0, 90, 20, 10));
    EXPECT_EQ(quads[4].source, Rect(20, 10, 60, 20));
    // The middle takes what the corners leave: 300 - 20 - 20 = 260 wide and 100 - 10 - 10 = 80
    // high.
    EXPECT_EQ(quads[4].local, Rect(20, 10, 260, 80));
    EXPECT_EQ(quads[8].source, Rect(80, 30, 20, 10));
    EXPECT_EQ(quads[8].local, Rect(280, 0, 20, 10));

    // Smaller than the corners: they shrink together, the middle vanishes.
    panel->setPreferredSize(Size(20, 40));
    quads = drawnBy(*panel);
    // The corners need 40 across but have 20, so each shrinks to 10 and the middle column has no
    // width. Its three quads are left out, which leaves six. The height of 40 is enough, so the
    // corners stay 10 high.
    ASSERT_EQ(quads.size(), 6u);
    EXPECT_EQ(quads[0].local, Rect(0, 30, 10, 10));
}

} // namespace

TEST_F(SpriteTest, EmptyFileNameIsNoPictureRatherThanAMissingOne) {
    RefPtr<Sprite> sprite = Sprite::create("");
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->getContentSize(), Size());
    // An empty name counts as a deliberate choice of no picture and must not be recorded as a
    // missing resource.
    EXPECT_TRUE(missingResources().empty());
}

// A sheet's frames name their picture: a sprite shows, and holds, the picture of the frame it
// is given, one sheet's frame after another's or a picture of its own.
TEST_F(SpriteTest, FramesOfCachedPicturesDrawTheirOwnPicture) {
    auto& cache = TextureCache::instance();
    auto ofSheet = [](const char* picture, const char* name) {
        return SpriteFrame::ofCachedPicture(picture, Rect(0, 0, 8, 8), false, Vec2(), Size(8, 8), name);
    };
    auto own = SpriteFrame::fromTexture(
        makeRef<Texture>(Image{8, 8, std::vector<uint8_t>(8 * 8 * 4)}, "wide.png"), "own");
    const RefPtr<SpriteFrame> frames[] = {ofSheet("normal.png", "n0"), ofSheet("normal.png", "n1"),
                                          ofSheet("wide.png", "w0"), own, ofSheet("wide.png", "w1")};
    const Texture* expected[] = {cache.addImage("normal.png").get(), cache.addImage("normal.png").get(),
                                 cache.addImage("wide.png").get(), own->texture().get(),
                                 cache.addImage("wide.png").get()};
    RefPtr<Sprite> sprite = Sprite::create();
    for (size_t k = 0; k < std::size(frames); ++k) {
        sprite->setDisplayFrame(frames[k]);
        std::vector<DrawCommand> quads = drawnBy(*sprite);
        ASSERT_EQ(quads.size(), 1u) << frames[k]->name();
        EXPECT_EQ(quads[0].texture, expected[k]) << frames[k]->name();
    }
    // Only the sprite holds the last one: the cache lets the other picture go, not this one.
    cache.setByteLimit(0);
    EXPECT_TRUE(cache.holds("wide.png"));
    EXPECT_FALSE(cache.holds("normal.png"));
    cache.setByteLimit(TextureCache::kDefaultByteLimit);
}
