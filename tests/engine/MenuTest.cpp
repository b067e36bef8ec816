#include "engine/scene/Menu.h"
#include "engine/scene/Layer.h"
#include "engine/scene/MenuItemImage.h"
#include "engine/scene/NotificationCenter.h"
#include "tests/engine/NodeFixture.h"
#include "tests/engine/SceneProbes.h"

#include <vector>

using namespace engine;

namespace {

// Records the touches that reach it: it claims every touch, at priority 0 under the menus.
class TouchRecorder : public Layer {
public:
    bool onTouchBegan(Touch*) override {
        ++began;
        return true;
    }
    int began = 0;
};

class MenuTest : public NodeFixture {
protected:
    void SetUp() override {
        NodeFixture::SetUp();
        recorder = makeRef<TouchRecorder>();
        recorder->setTouchEnabled(true);
        scene()->addChild(recorder);
    }

    /// An item with "normal.png" (100 × 40) and "pressed.png" whose taps land in tapped.
    RefPtr<MenuItemImage> makeItem(int tag) {
        auto item = MenuItemImage::create("normal.png", "pressed.png", "disabled.png",
                                          [this](Node* sender) { tapped.push_back(sender); });
        item->setTag(tag);
        return item;
    }

    TouchDispatcher& touches() { return *Director::instance().getTouchDispatcher(); }

    RefPtr<TouchRecorder> recorder;
    std::vector<Node*> tapped;
};

TEST_F(MenuTest, NewMenuSitsAtTheWindowCentre) {
    RefPtr<Menu> menu = Menu::create();
    EXPECT_EQ(menu->getPosition(), Vec2(320, 480));
    EXPECT_TRUE(menu->isIgnoreAnchorPointForPosition());
}

TEST_F(MenuTest, AlignsItemsSideBySideCentredOnTheMenu) {
    auto wide = MenuItemImage::create("wide.png", "wide.png", nullptr); // 160 wide
    auto half = makeItem(2);
    half->setScale(0.5f); // counts 50 wide
    RefPtr<Menu> menu = Menu::createWithItems({makeItem(1), wide, half});

    struct Case {
        float padding;
        float x[3];
    };
    // Widths 100, 160 and 50 plus two paddings, the whole row centred on 0.
    for (const Case& c : {Case{5, {-110, 25, 135}}, Case{20, {-125, 25, 150}}}) {
        if (c.padding == Menu::kDefaultPadding)
            menu->alignItemsHorizontally();
        else
            menu->alignItemsHorizontallyWithPadding(c.padding);
        for (size_t i = 0; i < 3; ++i) {
            EXPECT_FLOAT_EQ(menu->getChildren()[i]->getPositionX(), c.x[i]) << "padding " << c.padding;
            EXPECT_EQ(menu->getChildren()[i]->getPositionY(), 0);
        }
    }

    // Heights 40, 30 and 20 with padding 5: from the top down.
    menu->alignItemsVertically();
    EXPECT_FLOAT_EQ(menu->getChildren()[0]->getPositionY(), 30);
    EXPECT_FLOAT_EQ(menu->getChildren()[1]->getPositionY(), -10);
    EXPECT_FLOAT_EQ(menu->getChildren()[2]->getPositionY(), -40);
    EXPECT_EQ(menu->getChildren()[2]->getPositionX(), 0);
}

TEST_F(MenuTest, TapOnAnItemFiresWithTheItemAndSwallows) {
    RefPtr<MenuItemImage> item = makeItem(7);
    RefPtr<Menu> menu = Menu::createWithItems({item});
    scene()->addChild(menu);
    tapAt({320 + 45, 480 - 15}); // inside the 100 × 40 item at the centre
    ASSERT_EQ(tapped.size(), 1u);
    EXPECT_EQ(tapped[0], item.get());
    EXPECT_EQ(tapped[0]->getTag(), 7);
    EXPECT_EQ(recorder->began, 0);

    tapAt({320 + 55, 480}); // just outside: not the menu's
    EXPECT_EQ(tapped.size(), 1u);
    EXPECT_EQ(recorder->began, 1);
}

TEST_F(MenuTest, ClaimsOnlyTouchesOnEnabledVisibleItems) {
    struct Case {
        const char* what;
        void (*prepare)(Menu&, MenuItemImage&, Node& holder);
    };
    const Case cases[] = {
        {"disabled item", [](Menu&, MenuItemImage& item, Node&) { item.setEnabled(false); }},
        {"hidden item", [](Menu&, MenuItemImage& item, Node&) { item.setVisible(false); }},
        {"disabled menu", [](Menu& menu, MenuItemImage&, Node&) { menu.setEnabled(false); }},
        {"hidden menu", [](Menu& menu, MenuItemImage&, Node&) { menu.setVisible(false); }},
        {"hidden parent", [](Menu&, MenuItemImage&, Node& holder) { holder.setVisible(false); }},
        {"menu left the scene", [](Menu& menu, MenuItemImage&, Node&) { menu.removeFromParent(); }},
    };
    for (const Case& c : cases) {
        RefPtr<Node> holder = makeRef<Node>();
        scene()->addChild(holder);
        RefPtr<MenuItemImage> item = makeItem(1);
        RefPtr<Menu> menu = Menu::createWithItems({item});
        holder->addChild(menu);
        c.prepare(*menu, *item, *holder);
        const int before = recorder->began;
        tapAt({320, 480});
        EXPECT_TRUE(tapped.empty()) << c.what;
        EXPECT_EQ(recorder->began, before + 1) << c.what << ": the touch goes on to the next handler";
        holder->removeFromParent();
    }
}

TEST_F(MenuTest, ShowsSelectedImageWhilePressedAndFiresOnlyOnReleaseInside) {
    RefPtr<MenuItemImage> item = makeItem(1);
    scene()->addChild(Menu::createWithItems({item}));
    EXPECT_EQ(item->displayedImage(), "normal.png");

    touches().touchBegan({320, 480});
    EXPECT_EQ(item->displayedImage(), "pressed.png");
    touches().touchMoved({320, 600}); // off the item
    EXPECT_EQ(item->displayedImage(), "normal.png");
    touches().touchMoved({330, 470}); // back on it
    EXPECT_EQ(item->displayedImage(), "pressed.png");
    touches().touchEnded({320, 600}); // released outside, without a last move
    EXPECT_EQ(item->displayedImage(), "normal.png");
    EXPECT_TRUE(tapped.empty());

    touches().touchBegan({320, 480});
    touches().touchMoved({500, 480});
    touches().touchMoved({321, 481});
    touches().touchEnded({321, 481});
    EXPECT_EQ(tapped.size(), 1u);
    EXPECT_EQ(item->displayedImage(), "normal.png");
    EXPECT_EQ(recorder->began, 0);

    item->setEnabled(false);
    EXPECT_EQ(item->displayedImage(), "disabled.png");
}

TEST_F(MenuTest, ReplacedImagesShowAndResizeTheItem) {
    RefPtr<MenuItemImage> item = makeItem(1);
    item->setNormalImageFile("wide.png");
    item->setSelectedImageFile("wide.png");
    EXPECT_EQ(item->getContentSize(), Size(160, 30));
    EXPECT_EQ(item->displayedImage(), "wide.png");
    item->selected();
    EXPECT_EQ(item->displayedImage(), "wide.png");
    item->setNormalImage(Sprite::create("normal.png"));
    EXPECT_EQ(item->getContentSize(), Size(100, 40));
}

TEST_F(MenuTest, HandlerMayRemoveItsOwnMenu) {
    RefPtr<Node> holder = makeRef<Node>();
    scene()->addChild(holder);
    auto item = MenuItemImage::create("normal.png", "pressed.png", [&](Node* sender) {
        holder->removeAllChildren();
        tapped.push_back(sender);
        EXPECT_EQ(sender->getTag(), 3); // still alive
    });
    item->setTag(3);
    holder->addChild(Menu::createWithItems({item}));
    item.reset();
    tapAt({320, 480});
    EXPECT_EQ(tapped.size(), 1u);
    EXPECT_EQ(holder->getChildrenCount(), 0u);
    tapAt({320, 480});
    EXPECT_EQ(tapped.size(), 1u);
}

// A level-up page's close button posts the notice on which its opener (a picker) rebuilds,
// dropping all its children with the page, and then removes the page itself: the page must live
// until its handler returns.
TEST_F(MenuTest, PageDroppedByTheNoticeItsButtonPostsLivesUntilTheHandlerReturns) {
    auto picker = makeRef<Node>();
    scene()->addChild(picker);
    NotificationCenter::instance().addObserver(
        picker.get(), [p = picker.get()](std::optional<int>) { p->removeAllChildren(); }, "heroupdate");
    bool alive = false, aliveAfterPost = false;
    auto page = makeRef<LifeProbe<Layer>>(&alive);
    auto close = MenuItemImage::create("normal.png", "pressed.png", [&, p = page.get()](Node*) {
        NotificationCenter::instance().postNotification("heroupdate");
        aliveAfterPost = alive;
        p->removeFromParent(); // the opener took it away already: nothing happens
    });
    page->addChild(Menu::createWithItems({close}));
    picker->addChild(page, 10);
    page.reset();
    close.reset();

    tapAt({320, 480});
    EXPECT_TRUE(aliveAfterPost);
    EXPECT_FALSE(alive);
    EXPECT_EQ(picker->getChildrenCount(), 0u);
}

// The battle swallows at -127 under its speed menu at -128. Its result swallows at -128 too,
// registered later than the speed menu and earlier than its own OK menu: the OK menu is asked
// first, the speed menu no longer at all. OK posts "menuvisible" and "battle", on which the
// battle removes itself and the result with it.
TEST_F(MenuTest, ResultCoversTheSpeedMenuAndItsOkMenuEndsTheBattle) {
    std::vector<std::string> log;
    bool battleAlive = false, resultAlive = false;
    auto battle = makeRef<LifeProbe<ModalLayer>>(&battleAlive, "battle", &log, -127, true);
    scene()->addChild(battle, 10);
    auto speed = makeItem(111);
    auto speedMenu = Menu::createWithItems({speed});
    speedMenu->setPosition(100, 50);
    battle->addChild(speedMenu, 1);
    auto& notifications = NotificationCenter::instance();

    tapAt({100, 50});
    tapAt({320, 480});
    EXPECT_EQ(tapped, (std::vector<Node*>{speed.get()}));
    EXPECT_EQ(log, (std::vector<std::string>{"battle began", "battle ended"}));

    // The end test shows the result and starts observing "battle".
    auto result = makeRef<LifeProbe<ModalLayer>>(&resultAlive, "result", &log, -128, true);
    auto ok = MenuItemImage::create("normal.png", "pressed.png", [&](Node*) {
        notifications.postNotification("menuvisible");
        notifications.postNotification("battle");
    });
    auto okMenu = Menu::createWithItems({ok});
    okMenu->setPosition(320, 270);
    result->addChild(okMenu, 1);
    battle->addChild(result, 10);
    notifications.addObserver(
        battle.get(),
        [&, b = battle.get()](std::optional<int>) {
            notifications.removeObserver(b, "battle");
            b->removeFromParent();
        },
        "battle");
    battle.reset();
    result.reset();
    ok.reset();

    log.clear();
    tapAt({100, 50});
    EXPECT_EQ(log, (std::vector<std::string>{"result began", "result ended"}));
    EXPECT_EQ(tapped.size(), 1u);

    tapAt({320, 270});
    using Posted = NotificationCenter::Posted;
    EXPECT_EQ(notifications.history(),
              (std::vector<Posted>{{"menuvisible", std::nullopt}, {"battle", std::nullopt}}));
    EXPECT_FALSE(battleAlive);
    EXPECT_FALSE(resultAlive);
    tapAt({100, 50});
    EXPECT_EQ(recorder->began, 1) << "the page beneath takes touches again";
}

} // namespace
