/*
 * Checks text nodes at two points: the content size they report before anything is drawn, and the
 * draw commands drawnBy collects from them. A Label yields one textured quad, and a static counter
 * shows when its text was rendered anew. A LabelAtlas yields a quad for each character that has a
 * cell in a grid image. Glyphs of a real font are therefore tested against bounds, atlas cells
 * against exact numbers.
 */
#include "engine/scene/Label.h"
#include "engine/scene/LabelAtlas.h"
#include "tests/engine/NodeFixture.h"

using namespace engine;

namespace {

class LabelTest : public NodeFixture {};

TEST_F(LabelTest, SizeComesFromTheRealFont) {
    RefPtr<Label> hello = Label::create("Hello", "Arial", 32);
    const Size one = hello->getContentSize();
    EXPECT_GT(one.width, 32);
    EXPECT_GE(one.height, 32);
    EXPECT_LT(one.height, 64);
    EXPECT_EQ(hello->getAnchorPoint(), Vec2(0.5f, 0.5f));

    // Chinese glyphs are found (about one em each), and size follows the font size.
    RefPtr<Label> chinese = Label::create("闯荡江湖", "Arial", 32);
    // Four glyphs at size 32 come to about 128, so the accepted range is 102.4 to 153.6.
    EXPECT_GT(chinese->getContentSize().width, 4 * 32 * 0.8f);
    EXPECT_LT(chinese->getContentSize().width, 4 * 32 * 1.2f);
    hello->setFontSize(64);
    EXPECT_GT(hello->getContentSize().width, 1.8f * one.width);
    EXPECT_GT(hello->getContentSize().height, 1.8f * one.height);
    EXPECT_EQ(hello->displayedFontSize(), 64);
    EXPECT_EQ(hello->displayedText(), "Hello");
}

TEST_F(LabelTest, WrapWidthBreaksLongTextIntoABoxThatWide) {
    const std::string message = "少侠，江湖路远，此去凶险万分。记得常回来看看，我们都在这里等你归来。";
    const float oneLine = Label::create("少侠", "Marker Felt", 32)->getContentSize().height;
    // Height 0 leaves the box free to grow downwards. The 34 characters are about 32 wide each, so
    // some nine fit into 300 and the text needs at least four lines, above the three asked for
    // below.
    RefPtr<Label> wrapped = Label::create(message, "Marker Felt", 32, Size(300, 0), TextHAlign::Left);
    EXPECT_EQ(wrapped->getContentSize().width, 300);
    EXPECT_GE(wrapped->getContentSize().height, 3 * oneLine);
    EXPECT_GT(Label::create(message, "Marker Felt", 32)->getContentSize().width, 600);

    std::vector<DrawCommand> quads = drawnBy(*wrapped);
    ASSERT_EQ(quads.size(), 1u);
    EXPECT_EQ(quads[0].texture->pixelsWide(), 300);
    EXPECT_EQ(quads[0].local, Rect(0, 0, 300, wrapped->getContentSize().height));
}

TEST_F(LabelTest, RendersOnlyWhenTextOrStyleChange) {
    RefPtr<Label> label = Label::create("Lv.1", "Arial", 24);
    // The counter is shared by all labels, so only differences from this value mean anything.
    const uint64_t before = Label::renderCount();
    drawnBy(*label);
    drawnBy(*label);
    EXPECT_EQ(Label::renderCount(), before + 1);

    label->setString("Lv.1");
    label->setColor(kRed);
    label->setOpacity(100);
    std::vector<DrawCommand> quads = drawnBy(*label);
    EXPECT_EQ(Label::renderCount(), before + 1);
    ASSERT_EQ(quads.size(), 1u);
    // Tint travels in the quad and needs no new rendering. Alpha stays 255 because drawnBy passes
    // full opacity into draw, whatever setOpacity stored.
    EXPECT_EQ(quads[0].color, (Color4B{255, 0, 0, 255}));

    label->setString("Lv.2");
    drawnBy(*label);
    label->setHorizontalAlignment(TextHAlign::Right);
    label->setHorizontalAlignment(TextHAlign::Right);
    drawnBy(*label);
    // One render each for the first draw, the new text and the new alignment; repeating Right adds
    // none.
    EXPECT_EQ(Label::renderCount(), before + 3);
    EXPECT_EQ(label->getString(), "Lv.2");
}

TEST_F(LabelTest, AtlasSizeIsCharactersTimesCell) {
    // "digits.png" holds ten 42 × 60 cells, '0' first.
    RefPtr<LabelAtlas> number = LabelAtlas::create("0123456789", "digits.png", 42, 60, '0');
    EXPECT_EQ(number->getContentSize(), Size(420, 60));
    EXPECT_EQ(number->getAnchorPoint(), Vec2(0, 0));
    number->setString("-35");
    EXPECT_EQ(number->getContentSize(), Size(126, 60));
    EXPECT_EQ(number->displayedText(), "-35");

    // The minus sign has no cell: it keeps its place and draws nothing.
    std::vector<DrawCommand> quads = drawnBy(*number);
    ASSERT_EQ(quads.size(), 2u);
    // '3' is the fourth cell, so its source starts at 3 × 42 = 126, and '5' starts at 5 × 42 =
    // 210. In the node they stand at 42 and 84, after the empty place of the minus.
    EXPECT_EQ(quads[0].source, Rect(126, 0, 42, 60));
    EXPECT_EQ(quads[0].local, Rect(42, 0, 42, 60));
    EXPECT_EQ(quads[1].source, Rect(210, 0, 42, 60));
    EXPECT_EQ(quads[1].local, Rect(84, 0, 42, 60));
}

} // namespace
