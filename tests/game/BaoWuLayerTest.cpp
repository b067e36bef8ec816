/*
 * Builds a BaoWuLayer without adding it to a scene and checks the geometry of its single scroll
 * view: the panel's children are sorted by image name into lists of positions, which are compared
 * with the expected spacing.
 */
#include "shop/BaoWuLayer.h"

#include "tests/game/GameFixture.h"
#include "tests/game/NodeQueries.h"

#include "engine/scene/Director.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ScrollView.h"

using namespace engine;

class BaoWuTest : public GameFixture {};

TEST_F(BaoWuTest, TenStripsWithTwoIdleButtonsEachOnAScrollingPanel) {
    Director::instance().setDesignResolutionSize(640, 960, ResolutionPolicy::ShowAll);
    auto page = create<BaoWuLayer>();
    ASSERT_TRUE(page);
    auto panels = nodesOf<ui::ScrollView>(page.get());
    ASSERT_EQ(panels.size(), 1u);
    ui::ScrollView* panel = panels[0];
    EXPECT_EQ(panel->getSize(), Size(640, 760));
    EXPECT_EQ(panel->getPosition(), Vec2(0, 100));
    EXPECT_TRUE(panel->isBounceEnabled());
    const float innerHeight = 760 + 10 * 120; // a strip is 120 high, a fight button 60
    EXPECT_EQ(panel->getInnerContainerSize(), Size(640, innerHeight));

    std::vector<Vec2> strips, fights, others;
    for (const auto& child : panel->getChildren()) {
        if (child->displayedImage() == "scrollbg.png") strips.push_back(child->getPosition());
        if (child->displayedImage() == "fight1.png") fights.push_back(child->getPosition());
        if (child->displayedImage() == "group1.png") {
            others.push_back(child->getPosition());
            EXPECT_EQ(child->displayedText(), "Text Button");
        }
    }
    // Both sizes are asserted first because the loop below indexes the lists up to 9.
    ASSERT_EQ(strips.size(), 10u);
    ASSERT_EQ(others.size(), 10u);
    // Comparing whole vectors also fixes the number of fight buttons at ten, in the strips' order.
    EXPECT_EQ(fights, strips);
    for (int i = 0; i < 10; ++i) {
        // From the inner height of 1960, the last strip (i = 9) lies at 880 and the last text
        // button at 1420.
        EXPECT_EQ(strips[i], Vec2(320, innerHeight - 120 * i));
        EXPECT_EQ(others[i], Vec2(440, innerHeight - 60 * i));
    }
}
