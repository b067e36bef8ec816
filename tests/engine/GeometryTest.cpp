#include "engine/base/Geometry.h"

#include <gtest/gtest.h>

using namespace engine;

// A drop hits a slot when the two 64 × 64 squares around the positions meet; edges that only
// touch count, as does a point on an edge.
TEST(GeometryTest, SquaresThatTouchIntersectAndEdgesAreInside) {
    struct Case {
        float dx, dy;
        bool hit;
    } cases[] = {{0, 0, true},      {64, 0, true},  {0, -64, true},  {64, 64, true}, {-64, 10, true},
                 {64.5f, 0, false}, {65, 0, false}, {0, -65, false}, {65, 65, false}};
    const Rect dragged(100 - 32, 200 + 32, 64, 64);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.dx << ", " << c.dy);
        const Rect target(100 + c.dx - 32, 200 + c.dy + 32, 64, 64);
        EXPECT_EQ(dragged.intersectsRect(target), c.hit);
        EXPECT_EQ(target.intersectsRect(dragged), c.hit);
    }
    const Rect box(10, 20, 30, 40);
    EXPECT_TRUE(box.containsPoint({10, 20}));
    EXPECT_TRUE(box.containsPoint({40, 60}));
    EXPECT_FALSE(box.containsPoint({40.01f, 60}));
}
