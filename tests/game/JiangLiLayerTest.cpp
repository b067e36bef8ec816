/*
 * Opens the level-reward page over a home page in a running scene, taps its claim buttons and
 * checks the balances, the saved flags and what both pages then show. Tests set the player's level
 * or the claim flags before opening the page, because its rows are built at that moment and an
 * open page does not follow later claims made elsewhere. A claim runs from the tapped row into
 * GameData and SettingsStore, and restart() then proves that it was saved. The home page keeps its
 * old silver until the gifts close.
 */
#include "GameFixture.h"
#include "NodeQueries.h"

#include "home/HomeLayer.h"
#include "home/JiangLiLayer.h"
#include "scenes/PageTags.h"

#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Menu.h"
#include "engine/scene/NotificationCenter.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"
#include "engine/ui/WidgetLayer.h"

#include <climits>

using namespace engine;

namespace {

/// The level rewards over a home page in a running scene, on the built resources.
class JiangLiLayerTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        m_scene = Scene::create();
        Director::instance().runWithScene(m_scene);
        m_home = create<HomeLayer>();
        m_scene->addChild(m_home, 1, kHomePageTag);
    }

    // The returned pointer is not owned: once this returns, the home page holds the gift page. A
    // test that looks at the page after closing it must take a RefPtr first.
    JiangLiLayer* open() {
        auto page = create<JiangLiLayer>();
        m_home->addChild(page, 10);
        return page.get();
    }

    // Relies on the list keeping its children in row order, so that index and row agree.
    static std::vector<ui::Button*> claimButtons(JiangLiLayer* page) {
        return childrenOf<ui::Button>(page->list()->getChildren());
    }
    // at() throws for a row that is not there, such as row 9 on a page opened after the extra gift
    // was claimed.
    static ui::Button* claimButton(JiangLiLayer* page, int row) { return claimButtons(page).at(size_t(row)); }
    /// Taps a claim button, scrolling the list to its bottom first for the rows below the view.
    void tapRow(JiangLiLayer* page, int row) {
        // Position (0, 0) lines the container's bottom up with the view's. That suits row 9, but a
        // middle row need not be in view afterwards.
        if (row > 2) page->list()->getInnerContainer()->setPosition(0, 0);
        tapButton(claimButton(page, row));
    }
    void tapButton(ui::Button* b) {
        // The box is in world coordinates and so includes the scroll; it has to be read after the
        // list was moved.
        const Rect box = b->worldBoundingBox();
        tapAt({box.midX(), box.midY()});
    }

    // Measured from the cell image, so the expected layout follows the resource instead of a fixed
    // number.
    static int cellHeight() { return int(ui::ImageView::create("cellbg.png")->getSize().height); }

    /// The home page's silver once its count has run (half a second): the home counts once no
    /// pop-up covers it.
    std::string homeSilver() {
        stepFrames(30);
        // The silver is the first Label among the home page's children; a Label added before it
        // would be read instead.
        return childrenOf<Label>(m_home.get()).at(0)->getString();
    }

    RefPtr<Scene> m_scene;
    RefPtr<HomeLayer> m_home;
};

TEST_F(JiangLiLayerTest, AtLevel25TheFirstTwoGiftsAndTheExtraOneAreOpen) {
    GameData::shareGameData()->level = 25;
    JiangLiLayer* page = open();
    const Size win = Director::instance().getWinSize();
    const int c = cellHeight();

    ASSERT_EQ(page->list()->getSize(), Size(win.width, 600));
    EXPECT_EQ(page->list()->getPosition(), Vec2(0, win.height / 2 - 360));
    EXPECT_TRUE(page->list()->isBounceEnabled());
    EXPECT_EQ(page->list()->getInnerContainerSize(), Size(win.width, float(10 * c)));

    const std::vector<ui::Text*> texts = childrenOf<ui::Text>(page->list()->getChildren());
    const std::vector<ui::Button*> buttons = claimButtons(page);
    ASSERT_EQ(buttons.size(), 10u);
    // Three texts a row, in the order title, premium, silver.
    ASSERT_EQ(texts.size(), 30u);
    for (int i = 0; i < 10; ++i) {
        SCOPED_TRACE(i);
        // Heights count from the container's bottom, so row 0 is the highest: with a cell of 100,
        // row 0 sits at 950 and row 9 at 50.
        const float y = float(10 * c - i * c - c / 2);
        const std::string title = i < 9 ? std::to_string(10 * (i + 1)) + "级\n礼包" : "5星评论";
        EXPECT_EQ(texts[3 * i]->getString(), title);
        EXPECT_EQ(texts[3 * i]->getColor(), kBlue);
        EXPECT_EQ(texts[3 * i]->getPosition(), Vec2(100, y));
        EXPECT_EQ(texts[3 * i + 1]->getString(), std::to_string(i < 9 ? 100 * (i + 1) : 500));
        EXPECT_EQ(texts[3 * i + 2]->getString(), std::to_string(i < 9 ? 20000 * (i + 1) : 50000));
        EXPECT_EQ(texts[3 * i + 2]->getColor(), kBlack);
        EXPECT_EQ(buttons[i]->getTag(), i);
        EXPECT_EQ(buttons[i]->getPosition(), Vec2(win.width - 100, y));
        // Row i needs level 10 * (i + 1): 25 is enough for 10 and 20 but not for 30. The extra row
        // asks for no level.
        const bool open = i < 2 || i == 9;
        EXPECT_EQ(buttons[i]->isTouchEnabled(), open);
        EXPECT_EQ(buttons[i]->displayedImage(), open ? "getmoney2.png" : "getmoney1.png");
    }
}

TEST_F(JiangLiLayerTest, ClaimingAGiftPaysItRemembersItAndRefreshesTheHomePage) {
    struct Case {
        int row;
        const char* key;
        int silver, premium;
    };
    // Row 1 is claimed before row 0, so the gifts need not be taken in order.
    const Case cases[] = {{1, "level1", 40000, 200}, {0, "level0", 20000, 100}, {9, "support", 50000, 500}};
    GameData::shareGameData()->level = 25;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        JiangLiLayer* page = open();
        GameData* data = GameData::shareGameData();
        const int silver = data->money, premium = data->coin;
        // Cleared after opening, so the single entry expected below comes from the claim itself.
        NotificationCenter::instance().clearHistory();
        tapRow(page, c.row);
        EXPECT_EQ(data->money, silver + c.silver);
        EXPECT_EQ(data->coin, premium + c.premium);
        ASSERT_EQ(NotificationCenter::instance().history().size(), 1u);
        EXPECT_EQ(NotificationCenter::instance().history()[0].name, "levelupdate");
        ui::Button* claimed = claimButton(page, c.row);
        EXPECT_FALSE(claimed->isTouchEnabled());
        EXPECT_FALSE(claimed->isEnabled());
        // A claimed button stays in its row with no image, unlike a locked one, which shows
        // getmoney1.png.
        EXPECT_EQ(claimed->displayedImage(), "");

        restart(); // the flag and the balances were flushed together
        EXPECT_TRUE(SettingsStore::instance().getBoolForKey(c.key));
        EXPECT_EQ(GameData::shareGameData()->money, silver + c.silver);
        // The level was only assigned to the field, so it is set again after the restart for the
        // next case.
        GameData::shareGameData()->level = 25;
        EXPECT_EQ(homeSilver(), std::to_string(silver)) << "hidden under the gifts, the home waits";
        page->close(nullptr);
        EXPECT_EQ(homeSilver(), std::to_string(silver + c.silver)) << "and counts once they close";
    }
}

TEST_F(JiangLiLayerTest, AGiftIsPaidOnceForTwoTapsInAFrameOrTwoOpenPages) {
    GameData::shareGameData()->level = 25;
    JiangLiLayer* first = open();
    JiangLiLayer* second = open();
    GameData* data = GameData::shareGameData();
    const int silver = data->money;
    tapButton(claimButton(second, 0));
    tapButton(claimButton(second, 0)); // same frame
    // The page under it was built before the claim and still offers the gift.
    ASSERT_TRUE(claimButton(first, 0)->isTouchEnabled());
    // Called directly because the second page covers this one and would take the tap. The gift is
    // not paid again, yet the stale button is emptied.
    first->menuPauseCallback(claimButton(first, 0));
    EXPECT_EQ(data->money, silver + 20000);
    EXPECT_EQ(claimButton(first, 0)->displayedImage(), "");
}

TEST_F(JiangLiLayerTest, AClaimedGiftShowsNoButtonAtAnyLevelAndTheExtraRowLeaves) {
    SettingsStore::instance().setBoolForKey("level3", true);
    // High enough for all nine level gifts, the last of which needs 90, so only the flag can close
    // row 3.
    GameData::shareGameData()->level = 99;
    JiangLiLayer* page = open();
    ui::Button* claimed = claimButton(page, 3);
    EXPECT_EQ(claimed->displayedImage(), "");
    EXPECT_FALSE(claimed->isTouchEnabled());
    EXPECT_TRUE(claimButton(page, 4)->isTouchEnabled());
    const float tenRows = page->list()->getInnerContainerSize().height;

    tapRow(page, 9);
    EXPECT_EQ(claimButtons(page).size(), 10u); // the open page keeps its rows
    page->close(nullptr);
    page = open();
    EXPECT_EQ(claimButtons(page).size(), 9u);
    // The container shrinks by exactly the one row that left.
    EXPECT_EQ(page->list()->getInnerContainerSize().height, tenRows - float(cellHeight()));
    for (const ui::Text* text : childrenOf<ui::Text>(page->list()->getChildren()))
        EXPECT_NE(text->getString(), "5星评论");
}

TEST_F(JiangLiLayerTest, AGiftOnTopOfAFullBalanceSaturates) {
    // Adding 50000 silver here would overflow an int; the balance has to stop at INT_MAX instead
    // of turning negative.
    GameData::shareGameData()->setMoney(INT_MAX - 1);
    GameData::shareGameData()->setCoin(INT_MAX);
    JiangLiLayer* page = open();
    tapRow(page, 9);
    EXPECT_EQ(GameData::shareGameData()->money, INT_MAX);
    EXPECT_EQ(GameData::shareGameData()->coin, INT_MAX);
}

TEST_F(JiangLiLayerTest, TheCloseButtonRemovesThePage) {
    // Held by a RefPtr, because closing takes the page from the home page and its parent is read
    // afterwards.
    RefPtr<JiangLiLayer> page = open();
    Menu* close = childrenOf<Menu>(page.get()).at(0);
    const Rect box = close->getChildren().at(0)->worldBoundingBox();
    tapAt({box.midX(), box.midY()});
    EXPECT_EQ(page->getParent(), nullptr);
    EXPECT_EQ(m_home->getParent(), m_scene.get());
}

} // namespace
