/*
 * Drives the main scene through its bottom menu, its page callbacks and posted notifications, then
 * checks which content page stands in the scene and what ends up in the saved settings. Each test
 * starts from a new scene on a 640 by 1136 design size; the helpers find the menu, its buttons and
 * the pages again by tag at each call, because a tap replaces the page nodes. The first-play guide
 * works by elapsed time, so its tests must step frames before they look at a result. The last two
 * tests follow what the guide and a battle write to disk, and when.
 */
#include "FailedRecruit.h"
#include "GameFixture.h"

#include "NodeQueries.h"

#include "battle/BattleScene.h"
#include "campaign/BattleStart.h"
#include "campaign/GameMapLayer.h"
#include "core/Config.h"
#include "core/GameData.h"
#include "heroes/GroupLayer.h"
#include "heroes/HeroLayer.h"
#include "home/HomeLayer.h"
#include "home/TipWindows.h"
#include "scenes/FirstPlayGuide.h"
#include "scenes/PageTags.h"
#include "scenes/SceneGame.h"
#include "shop/StoreLayer.h"
#include "shop/TuJianLayer.h"
#include "shop/shopLayer.h"
#include "tests/support/FaultInjector.h"
#include "ui/Pointer.h"

#include "engine/base/SettingsStore.h"
#include "engine/scene/Director.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemImage.h"
#include "engine/scene/NotificationCenter.h"
#include "engine/scene/Sprite.h"

#include <functional>
#include <typeinfo>

class SceneGameTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        // Set before the scene is created: the centre (320, 568) and the background's scale
        // expected below follow from this size.
        engine::Director::instance().setDesignResolutionSize(640, 1136, engine::ResolutionPolicy::ShowAll);
        m_scene = engine::create<SceneGame>(0);
        engine::Director::instance().runWithScene(m_scene);
    }

    engine::Menu* bottomMenu() const {
        return dynamic_cast<engine::Menu*>(m_scene->getChildByTag(kBottomMenuTag));
    }
    // Needs the menu to be in the scene, since its result is used without a check; a tag no button
    // has gives null.
    engine::MenuItemImage* button(int tag) const {
        return dynamic_cast<engine::MenuItemImage*>(bottomMenu()->getChildByTag(tag));
    }

    /// The content pages: children tagged 101 to 105.
    std::vector<engine::Node*> pages() const {
        // Raw pointers, good while the scene still holds the pages. A test that looks at a page
        // after a tap or a close keeps its own RefPtr.
        std::vector<engine::Node*> found;
        for (const auto& child : m_scene->getChildren())
            if (child->getTag() >= kHomePageTag && child->getTag() <= kShopPageTag)
                found.push_back(child.get());
        return found;
    }

    engine::RefPtr<SceneGame> m_scene;
};

TEST_F(SceneGameTest, BuildsBackgroundMenuAndHomePage) {
    const auto& children = m_scene->getChildren();
    auto* background = dynamic_cast<engine::Sprite*>(children.front().get());
    ASSERT_NE(background, nullptr);
    EXPECT_EQ(background->getTextureName(), "homebg.png");
    EXPECT_EQ(background->getZOrder(), 0);
    EXPECT_EQ(background->getPosition(), engine::Vec2(320, 568));
    EXPECT_FLOAT_EQ(background->getScaleX(), 1.0f);
    // The height alone is stretched, by 1136 / 960, about 1.18; the width keeps scale 1.
    EXPECT_FLOAT_EQ(background->getScaleY(), 1136.0f / 960);

    engine::Menu* menu = bottomMenu();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->getZOrder(), kBottomMenuZOrder);
    const char* images[][2] = {{"home1.png", "home2.png"},     {"group1.png", "group2.png"},
                               {"hero1.png", "hero2.png"},     {"war1.png", "war2.png"},
                               {"tujian1.png", "tujian2.png"}, {"store1.png", "store2.png"}};
    ASSERT_EQ(menu->getChildrenCount(), 6u);
    // Far left of any real position, so the first button passes the same comparison as the others.
    float lastX = -1e9f;
    for (int tag = 0; tag < 6; ++tag) {
        SCOPED_TRACE(tag);
        engine::MenuItemImage* item = button(tag);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->getNormalImage()->getTextureName(), images[tag][0]);
        EXPECT_EQ(item->getSelectedImage()->getTextureName(), images[tag][1]);
        EXPECT_GT(item->getPositionX(), lastX); // left to right
        lastX = item->getPositionX();
    }
    const float itemHeight = button(0)->getContentSize().height;
    EXPECT_EQ(menu->getPosition(), engine::Vec2(320, itemHeight / 2));

    ASSERT_EQ(pages().size(), 1u);
    EXPECT_EQ(pages()[0]->getTag(), kHomePageTag);
    EXPECT_EQ(pages()[0]->getZOrder(), 1);
    EXPECT_EQ(pages()[0]->getPosition(), engine::Vec2(0, 0));
    EXPECT_NE(dynamic_cast<HomeLayer*>(pages()[0]), nullptr);
}

TEST_F(SceneGameTest, EachButtonLeavesExactlyItsOwnPage) {
    struct Case {
        int button;
        int tag;
        const std::type_info& page;
    };
    // The map and the handbook share tag 104, so the tag alone can't tell them apart and the
    // page's class is compared too.
    const Case cases[] = {{0, 101, typeid(HomeLayer)},   {1, 102, typeid(GroupLayer)},
                          {2, 103, typeid(HeroLayer)},   {3, 104, typeid(GameMapLayer)},
                          {4, 104, typeid(TuJianLayer)}, {5, 105, typeid(shopLayer)}};
    // Every button after every other, so that each page is also replaced by each other one.
    for (const Case& before : cases) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::to_string(before.button) + " then " + std::to_string(c.button));
            button(before.button)->activate();
            button(c.button)->activate();
            const std::vector<engine::Node*> shown = pages();
            ASSERT_EQ(shown.size(), 1u);
            EXPECT_EQ(shown[0]->getTag(), c.tag);
            // typeid of the dereferenced node gives its dynamic class, so the match is exact: a
            // class derived from the expected one would fail.
            EXPECT_EQ(typeid(*shown[0]), c.page);
        }
    }
}

TEST_F(SceneGameTest, TappingTheShownPageRebuildsItAndPopUpsOnTheSceneStay) {
    engine::RefPtr<engine::Node> popUp = engine::makeRef<engine::Node>();
    // Tag 7 lies outside the page range, so pages() doesn't count the pop-up.
    m_scene->addChild(popUp, 5, 7);
    // Holding the old page keeps its address in use. Were it freed, the new page could be
    // allocated at the same address and the comparison below would fail by chance.
    engine::RefPtr<engine::Node> before = pages().at(0);
    button(0)->activate();
    ASSERT_EQ(pages().size(), 1u);
    EXPECT_NE(pages()[0], before.get());
    EXPECT_EQ(before->getParent(), nullptr);
    EXPECT_EQ(m_scene->getChildByTag(7), popUp.get());
}

TEST_F(SceneGameTest, APageClosedByItsOwnButtonGivesWayToTheHomePage) {
    // The formation's OK and the handbook's and shop's close buttons: the player is never left on
    // the bare background.
    const std::pair<int, std::function<void(engine::Node&)>> cases[] = {
        {1, [](engine::Node& page) { dynamic_cast<GroupLayer&>(page).close(); }},
        {4, [](engine::Node& page) { dynamic_cast<TuJianLayer&>(page).close(); }},
        {5, [](engine::Node& page) { dynamic_cast<shopLayer&>(page).close(&page); }},
    };
    for (const auto& [tag, close] : cases) {
        SCOPED_TRACE(tag);
        button(tag)->activate();
        // The close call takes the page out of the scene while one of its own methods runs, and
        // its parent is read afterwards, so a reference is held across both.
        const engine::RefPtr<engine::Node> page = pages().at(0);
        close(*page);
        EXPECT_EQ(page->getParent(), nullptr);
        ASSERT_EQ(pages().size(), 1u);
        EXPECT_NE(dynamic_cast<HomeLayer*>(pages()[0]), nullptr);
    }
}

TEST_F(SceneGameTest, ThePageTheBottomMenuOpensIsNotLeftUnderTheCurrencyStore) {
    // The store opens over the scene, where the bottom menu still takes taps.
    auto stores = [this] { return childrenOf<StoreLayer>(m_scene.get()).size(); };
    // Another page, the shop page itself again, and the home page: the store has to go even when
    // the button tapped is the one whose page opened it.
    for (int tag : {3, 5, 0}) {
        SCOPED_TRACE(tag);
        button(5)->activate();
        dynamic_cast<shopLayer*>(pages().at(0))->Store(nullptr);
        ASSERT_EQ(stores(), 1u);
        button(tag)->activate();
        EXPECT_EQ(stores(), 0u);
        ASSERT_EQ(pages().size(), 1u);
    }
}

TEST_F(SceneGameTest, AnyOtherTagRemovesThePageAndShowsNone) {
    engine::RefPtr<engine::Node> stranger = engine::makeRef<engine::Node>();
    // The buttons have tags 0 to 5, so 6 is the first value with no page. The callback chooses by
    // the sender's tag, which lets a plain node stand in for a button.
    stranger->setTag(6);
    m_scene->menuPauseCallback(stranger.get());
    EXPECT_TRUE(pages().empty());
}

TEST_F(SceneGameTest, MenuVisibleShowsTheHiddenMenuAgain) {
    auto& notifications = engine::NotificationCenter::instance();
    bottomMenu()->setVisible(false);
    notifications.postNotification("menuvisible");
    EXPECT_TRUE(bottomMenu()->isVisible());
    // Posted a second time with the menu already showing: the notification must set visibility,
    // not toggle it.
    notifications.postNotification("menuvisible");
    EXPECT_TRUE(bottomMenu()->isVisible());
}

TEST_F(SceneGameTest, BuyReloadsThePremiumBalanceFromTheStore) {
    EXPECT_EQ(GameData::shareGameData()->coin, 1000);
    // Written to the store directly, past GameData, so the balance in memory can change only
    // through the notification.
    engine::SettingsStore::instance().setIntegerForKey("coin", 5000);
    engine::NotificationCenter::instance().postNotification("buy");
    EXPECT_EQ(GameData::shareGameData()->coin, 5000);
}

TEST_F(SceneGameTest, TheFirstPlayPointerLeadsStepByStepFromTheHomePageAndNeverComesBack) {
    // Gives the node the visible pointer is attached to, or null if there is none. It isn't a
    // plain query: each call runs 20 frames, in which the guide may also complete a step.
    auto pointedAt = [this]() -> engine::Node* {
        stepFrames(20); // the guide looks every quarter second
        for (engine::Node* node : subtree(m_scene.get()))
            if (node->getTag() == kPointerTag && node->isVisible() && node->getParent())
                return node->getParent();
        return nullptr;
    };
    // Looked up at each call, because coming back to the home page builds a new one.
    auto home = [this] { return static_cast<HomeLayer*>(m_scene->getChildByTag(kHomePageTag)); };
    auto show = [this](int entry) { m_scene->menuPauseCallback(button(entry)); };

    EXPECT_EQ(pointedAt(), home()->allowanceButton()) << "first: the allowance";
    home()->OnGetMoney();
    // The notice is the child added last, so it is taken before anything else can join the page.
    auto* paid = dynamic_cast<TipWindows*>(home()->getChildren().back().get());
    ASSERT_NE(paid, nullptr);
    EXPECT_EQ(pointedAt(), nullptr) << "not over the notice of what the allowance paid";
    paid->nextCallback(nullptr);
    EXPECT_EQ(pointedAt(), button(3)) << "then the map";
    // Seeing the formation this early doesn't use up its step: the pointer still leads there once
    // a recruit waits.
    show(1);
    EXPECT_EQ(pointedAt(), nullptr) << "only on the home page";
    show(3);
    stepFrames(20); // the guide sees the map (whose own pointers lead to the city)
    show(0);
    EXPECT_EQ(pointedAt(), button(3)) << "the map seen, a stage still to play";
    engine::JsonValue stage =
        engine::JsonValue::parse(R"({"name":"s","coin":1,"xp":1})").value_or(engine::JsonValue());
    BattleScene* battle = startBattle(stage, 0);
    ASSERT_NE(battle, nullptr);
    // The battle must be on the scene while the guide looks, or the stage step would stay open and
    // the pointer would return to the map.
    stepFrames(20);
    battle->removeFromParent();
    EXPECT_EQ(pointedAt(), nullptr) << "no recruit waits outside the team yet";
    GameData::shareGameData()->addKapai(*Config::sharedConfig()->findHero(40));
    EXPECT_EQ(pointedAt(), button(1)) << "a recruit: the formation";
    show(1);
    EXPECT_EQ(pointedAt(), nullptr);
    show(0);
    EXPECT_EQ(pointedAt(), nullptr);
    EXPECT_TRUE(FirstPlayGuide::allDone());

    // With a new scene after the restart, the pointer can stay away only because the finished
    // steps were saved.
    restart();
    m_scene = engine::create<SceneGame>(0);
    engine::Director::instance().runWithScene(m_scene);
    EXPECT_EQ(pointedAt(), nullptr) << "never again";
}

// The guide's record of a step done goes with every change waiting to be saved: a flush of its
// own after a recruit whose save failed wrote the price without the card.
TEST_F(SceneGameTest, AFirstPlayStepDoneAfterAFailedSaveIsSavedWithItInOneCommit) {
    // The failed save has to come before the guide's step, so that the recruit is still waiting to
    // be saved when the step is recorded.
    const FailedRecruit recruit = FailedRecruit::leave();
    m_scene->menuPauseCallback(button(3)); // the map: the guide's second step is done
    stepFrames(20);
    recruit.expectWholeOrNoneAfterRestart();
}

// A settings write (with its fsync) would hold up a frame of the battle: the speed tapped and the
// first-play step the guide sees there wait in the store until the battle is left.
TEST_F(SceneGameTest, WhatABattleKeepsInTheSettingsIsWrittenWhenItIsLeft) {
    stepFrames(20);       // the guide's first look at the home page
    FaultInjector writes; // faults nothing: counts the writes
    // Operations are numbered from 1, so a fault at 0 never strikes. The filter counts writes
    // alone, leaving out reads of pictures and other resources.
    writes.failAt(0, FaultInjector::Mode::Once, EIO,
                  [](engine::FileOp op, const std::string&) { return op == engine::FileOp::Write; });
    // An enemy, so the battle goes on (an empty side ends it at once, with the victory's save).
    engine::JsonValue stage =
        engine::JsonValue::parse(R"({"name":"s","startData":{"chaPos1":200}})").value_or(engine::JsonValue());
    BattleScene* battle = startBattle(stage, 0);
    ASSERT_NE(battle, nullptr);
    ASSERT_FALSE(battle->getEnemyList().empty());
    // Taken after the battle has started, so whatever the start itself writes is already in the
    // count.
    const int written = writes.count();
    battle->changeSpeed(firstIn<engine::MenuItemImage>(battle)); // its only button
    stepFrames(20); // the guide looks every quarter second and sees the battle
    EXPECT_EQ(writes.count(), written);

    battle->removeself();
    EXPECT_GT(writes.count(), written);
    // Drops the values held in memory; without this the two checks below would pass even if
    // nothing had reached the disk.
    engine::SettingsStore::instance().reload(); // what a new start reads
    EXPECT_EQ(BattleScene::keptSpeedStep(), 2);
    EXPECT_TRUE(FirstPlayGuide::isDone(FirstPlayGuide::kPlayStage));
}
