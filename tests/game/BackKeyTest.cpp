/*
 * Checks what the back key does, first on a SceneGame run inside the test process and then, where
 * CINNABAR_EXE is defined, through a script run whose dumps are examined. The in-process tests
 * open pages and pop-ups directly, send the key through the touch dispatcher, step frames so that
 * it takes effect and then search the node tree. Together they pin down an order: the top pop-up
 * closes first, then another page gives way to the home page, and there only a second press in
 * time ends the game.
 */
#include "tests/game/GameFixture.h"
#include "tests/game/NodeQueries.h"
#include "tests/game/ScriptRun.h"

#include "campaign/FightLayer.h"
#include "equipment/ZhuangBeiListLayer.h"
#include "equipment/ZhuangBeiShengjiLayer.h"
#include "heroes/HeroInfoLayer.h"
#include "heroes/HeroListLayer.h"
#include "heroes/QiangHuaLayer.h"
#include "heroes/ShengJiLayer.h"
#include "home/JiangLiLayer.h"
#include "home/TipWindows.h"
#include "scenes/PageTags.h"
#include "scenes/SceneGame.h"
#include "shop/GetHeroLayer.h"
#include "shop/StoreLayer.h"

#include "engine/scene/Director.h"
#include "engine/scene/TouchDispatcher.h"

#include <functional>

using namespace engine;

namespace {

class BackKeyOnScreensTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        // Set before the scene is created, so that a layout done during creation already finds
        // this size.
        Director::instance().setDesignResolutionSize(640, 960, ResolutionPolicy::ShowAll);
        m_scene = create<SceneGame>(0);
        Director::instance().runWithScene(m_scene);
        stepFrames(1);
    }

    Node* page(int tag) const { return m_scene->getChildByTag(tag); }
    void back() {
        // Bypasses the platform's key events. The frame stepped afterwards is part of the gap
        // between two presses, which the timing test has to count.
        Director::instance().getTouchDispatcher()->dispatchKeyBack();
        stepFrames(1);
    }
    /// How many nodes below the scene are still shown (a closed notice keeps its empty layer).
    int openCount(const std::function<bool(Node*)>& isKind) const {
        int open = 0;
        for (Node* node : subtree(m_scene.get()))
            if (isKind(node) && node->getChildrenCount() > 0) ++open;
        return open;
    }

    RefPtr<SceneGame> m_scene;
};

// The cast also accepts classes derived from T. Each instance serves as the isKind of a case.
template <class T> bool is(Node* node) { return dynamic_cast<T*>(node) != nullptr; }

TEST_F(BackKeyOnScreensTest, ClosesEachKindOfPopUpAndLeavesThePageBeneath) {
    const HeroType card = GameData::shareGameData()->getHeros().front();
    const ZhuangBeiType item; // the default roster owns no item
    // open is a factory, not a finished node: each pop-up is created only in its own round, after
    // the one before it was closed.
    struct Case {
        const char* name;
        std::function<RefPtr<Node>()> open;
        std::function<bool(Node*)> isKind;
    };
    const Case cases[] = {
        {"stage list", [] { return RefPtr<Node>(create<FightLayer>(0)); }, is<FightLayer>},
        {"picker", [] { return RefPtr<Node>(create<HeroListLayer>(HeroType{}, -1)); }, is<HeroListLayer>},
        {"hero level-up", [&] { return RefPtr<Node>(create<ShengJiLayer>(card)); }, is<ShengJiLayer>},
        {"strengthening", [&] { return RefPtr<Node>(create<QiangHuaLayer>(card)); }, is<QiangHuaLayer>},
        {"details", [&] { return RefPtr<Node>(create<HeroInfoLayer>(card)); }, is<HeroInfoLayer>},
        {"equipment list",
         [] { return RefPtr<Node>(create<ZhuangBeiListLayer>(HeroType{}, -1, ZhuangBeiType{})); },
         is<ZhuangBeiListLayer>},
        {"item level-up", [&] { return RefPtr<Node>(create<ZhuangBeiShengjiLayer>(item)); },
         is<ZhuangBeiShengjiLayer>},
        {"level rewards", [] { return RefPtr<Node>(create<JiangLiLayer>()); }, is<JiangLiLayer>},
        {"notice", [] { return RefPtr<Node>(create<TipWindows>("银子:1\n元宝:1")); }, is<TipWindows>},
        {"recruit", [&] { return RefPtr<Node>(create<GetHeroLayer>(card)); }, is<GetHeroLayer>},
        {"store", [] { return RefPtr<Node>(create<StoreLayer>()); }, is<StoreLayer>},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NE(page(kHomePageTag), nullptr);
        page(kHomePageTag)->addChild(c.open(), 10);
        stepFrames(30); // past the opening guard
        // Fatal on purpose: a pop-up that never opened would also give the count of 0 expected
        // after the press.
        ASSERT_EQ(openCount(c.isKind), 1);
        back();
        EXPECT_EQ(openCount(c.isKind), 0);
        EXPECT_NE(page(kHomePageTag), nullptr) << "the page beneath stays";
        // The rounds share one scene and their presses come 30 + 1 = 31 frames apart, well within
        // the two-second exit window. A key that also reached the home page would therefore end
        // the game by the second case.
        EXPECT_FALSE(Director::instance().isEnded());
    }
}

TEST_F(BackKeyOnScreensTest, ClosesOnlyTheTopPopUpOfAStack) {
    const HeroType card = GameData::shareGameData()->getHeros().front();
    page(kHomePageTag)->addChild(create<HeroListLayer>(HeroType{}, -1), 10);
    stepFrames(30);
    // The level-up layer becomes a child of the picker. If the key closed the picker first, both
    // would vanish and the count of 1 below would fail.
    page(kHomePageTag)->getChildren().back()->addChild(create<ShengJiLayer>(card), 10);
    stepFrames(30);
    back();
    // Stricter than openCount: nodesOf also finds a layer without children, so the layer itself
    // has to be out of the tree.
    EXPECT_EQ(nodesOf<ShengJiLayer>(m_scene.get()).size(), 0u);
    EXPECT_EQ(nodesOf<HeroListLayer>(m_scene.get()).size(), 1u);
    back();
    EXPECT_EQ(nodesOf<HeroListLayer>(m_scene.get()).size(), 0u);
}

TEST_F(BackKeyOnScreensTest, AnyOtherPageGoesHomeAndTheHomePageEndsTheGame) {
    for (int button = 1; button < 6; ++button) {
        SCOPED_TRACE(button);
        // Passes the menu's own button as the sender, the way a tap on it would.
        m_scene->menuPauseCallback(m_scene->getChildByTag(kBottomMenuTag)->getChildByTag(button));
        stepFrames(30);
        EXPECT_EQ(page(kHomePageTag), nullptr);
        back();
        EXPECT_NE(page(kHomePageTag), nullptr);
        EXPECT_FALSE(Director::instance().isEnded());
    }
    // Only one frame has passed since the press that went home from the last page. That press must
    // not count as the first of the two that end the game.
    back();
    EXPECT_FALSE(Director::instance().isEnded()) << "a lone press on the home page only warns";
    EXPECT_EQ(childLabelTexts(page(kHomePageTag)).back(), "再按一次退出");
    back();
    EXPECT_TRUE(Director::instance().isEnded()) << "the second press ends the game";
}

TEST_F(BackKeyOnScreensTest, TheHomePageEndsTheGameOnlyOnASecondPressWithinTwoSeconds) {
    // 2 s is 120 frames, counted from the first press to the second: later ones warn afresh.
    for (int framesBetween : {121, 300, 130}) {
        SCOPED_TRACE(framesBetween);
        back();
        // back() has already stepped one frame, so the first gap is 1 + 120 = 121 frames, one past
        // the limit. The last gap, 130, ends at the press after the loop, which therefore only
        // warns again.
        stepFrames(framesBetween - 1);
    }
    EXPECT_FALSE(Director::instance().isEnded());
    back();
    // With the frame inside back() the gap is 111 frames, and 111 / 60 = 1.85.
    stepFrames(110); // 1.85 s
    EXPECT_FALSE(Director::instance().isEnded());
    back();
    EXPECT_TRUE(Director::instance().isEnded());
}

} // namespace

#ifdef CINNABAR_EXE

namespace {

class BackKeyTest : public ScriptRunTest {};

TEST_F(BackKeyTest, ClosesTheTopPopUpThenGoesHomeAndWaitsOutABattle) {
    // Fatal, because the dumps read below are what the script leaves behind; their names have to
    // match those it writes.
    ASSERT_EQ(runScript("back_key.txt"), 0);

    const JsonValue guarded = dump("guarded.json");
    EXPECT_EQ(shown(guarded, "FightLayer").size(), 1u);
    EXPECT_TRUE(shown(guarded, "BattleScene").empty()) << "the double tap did not start a battle";

    const JsonValue closed = dump("list_closed.json");
    EXPECT_TRUE(shown(closed, "FightLayer").empty());
    // The press took only the list; the map page goes with the next one, as home.json shows.
    EXPECT_EQ(shown(closed, "GameMapLayer").size(), 1u);

    const JsonValue home = dump("home.json");
    EXPECT_TRUE(shown(home, "GameMapLayer").empty());
    EXPECT_EQ(shown(home, "HomeLayer").size(), 1u);

    const JsonValue battle = dump("battle.json");
    EXPECT_EQ(shown(battle, "BattleScene").size(), 1u) << "the back key waits for the result";

    const JsonValue after = dump("after_result.json");
    EXPECT_TRUE(shown(after, "BattleScene").empty()) << "on the result it pressed OK";
    EXPECT_EQ(shown(after, "FightLayer").size(), 1u);
    EXPECT_TRUE(bottomMenuShown(after));
}

} // namespace

#endif
