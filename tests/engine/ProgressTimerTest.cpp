/*
 * Checks which part of a picture a progress timer draws for a given percentage. The bar cases
 * compare the one drawn quad both in node space and in texture pixels, which have opposite y
 * directions. The remaining tests cover clamping, the empty bar and the radial type. The draw
 * commands come from the fixture's drawnBy.
 */
#include "engine/scene/ProgressTimer.h"
#include "tests/engine/NodeFixture.h"

using namespace engine;

namespace {

class ProgressTimerTest : public NodeFixture {
protected:
    /// A bar over "bar.png" (200 × 20).
    static RefPtr<ProgressTimer> makeBar(Vec2 midpoint, Vec2 rate) {
        RefPtr<ProgressTimer> bar = ProgressTimer::create(Sprite::create("bar.png"));
        bar->setType(ProgressTimer::Type::Bar);
        bar->setMidpoint(midpoint);
        bar->setBarChangeRate(rate);
        return bar;
    }
};

struct BarCase {
    // The midpoint is the fixed point, as a fraction of the picture, toward which the bar empties.
    // A rate of 1 lets that axis follow the percentage, and 0 keeps it at full extent.
    Vec2 midpoint, rate;
    // May lie outside 0 to 100, since the timer clamps it: 250 draws the full bar.
    float percentage;
    Rect local;  // node space, y up
    // Because y is flipped, an upward bar at 25 percent covers y 0 to 5 in the node but rows 15 to
    // 20 of the picture.
    Rect source; // texture pixels, y down
};

class ProgressBarTest : public ProgressTimerTest, public testing::WithParamInterface<BarCase> {};

TEST_P(ProgressBarTest, DrawsTheVisibleSubRectangle) {
    const BarCase& c = GetParam();
    RefPtr<ProgressTimer> bar = makeBar(c.midpoint, c.rate);
    bar->setPercentage(c.percentage);
    // The node keeps the size of the whole picture at any percentage, so its layout does not shift
    // as the bar changes.
    EXPECT_EQ(bar->getContentSize(), Size(200, 20));
    std::vector<DrawCommand> quads = drawnBy(*bar);
    ASSERT_EQ(quads.size(), 1u);
    EXPECT_TRUE(rectsNear(quads[0].local, c.local));
    EXPECT_TRUE(rectsNear(quads[0].source, c.source));
}

// The hidden part is split by the midpoint. At 25 percent the bar is 50 wide and 150 is hidden:
// midpoint 1 puts it all on the left, so the bar starts at 150. At 50 percent with midpoint 0.5,
// half of the hidden 100 gives a start of 50.
INSTANTIATE_TEST_SUITE_P(Percentages, ProgressBarTest,
                         testing::Values(
                             // The health bar: empties toward its left end.
                             BarCase{{0, 1}, {1, 0}, 100, {0, 0, 200, 20}, {0, 0, 200, 20}},
                             BarCase{{0, 1}, {1, 0}, 50, {0, 0, 100, 20}, {0, 0, 100, 20}},
                             BarCase{{0, 1}, {1, 0}, 12.5f, {0, 0, 25, 20}, {0, 0, 25, 20}},
                             BarCase{{0, 1}, {1, 0}, 250, {0, 0, 200, 20}, {0, 0, 200, 20}},
                             // The experience bar fills from the left the same way.
                             BarCase{{0, 0.5f}, {1, 0}, 30, {0, 0, 60, 20}, {0, 0, 60, 20}},
                             // From the right end, from the middle, and upward.
                             BarCase{{1, 0.5f}, {1, 0}, 25, {150, 0, 50, 20}, {150, 0, 50, 20}},
                             BarCase{{0.5f, 0.5f}, {1, 0}, 50, {50, 0, 100, 20}, {50, 0, 100, 20}},
                             BarCase{{0.5f, 0}, {0, 1}, 25, {0, 0, 200, 5}, {0, 15, 200, 5}}));

TEST_F(ProgressTimerTest, PercentageIsClampedAndZeroDrawsNothing) {
    RefPtr<ProgressTimer> bar = makeBar({0, 1}, {1, 0});
    bar->setPercentage(-10);
    EXPECT_EQ(bar->getPercentage(), 0);
    // At zero no command is emitted at all, not even a quad of zero width.
    EXPECT_TRUE(drawnBy(*bar).empty());
    bar->setPercentage(101);
    EXPECT_EQ(bar->getPercentage(), 100);
    EXPECT_EQ(bar->displayedImage(), "bar.png");
}

TEST_F(ProgressTimerTest, RadialHalfCoversTheRightHalf) {
    // No type is set, so this covers the timer's default.
    RefPtr<ProgressTimer> dial = ProgressTimer::create(Sprite::create("bar.png"));
    dial->setPercentage(50);
    float area = 0;
    for (const DrawCommand& quad : drawnBy(*dial)) {
        // The sweep may take several quads. None may reach left of the centre at x = 100, and
        // together they must cover half of the picture's 4000 units.
        EXPECT_GE(quad.local.minX(), 100);
        area += quad.local.size.width * quad.local.size.height;
    }
    EXPECT_FLOAT_EQ(area, 200 * 20 / 2);
}

} // namespace
