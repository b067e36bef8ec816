#include "engine/scene/TouchDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Touch.h"
#include "tests/engine/SceneProbes.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

#include <functional>

using namespace engine;

namespace {
class TouchDispatcherTest : public EngineFixture {
protected:
    TouchDispatcher& touches() { return *Director::instance().getTouchDispatcher(); }
    // Recorders keep a bare pointer to this vector. They are locals of the test bodies, so they
    // are gone before the fixture destroys it.
    std::vector<std::string> log;
};

// Logs every touch event as "<name> <phase>"; claims when told to.
class Recorder : public TouchDelegate {
public:
    Recorder(std::string name, std::vector<std::string>* log, bool claims = true)
        : name(std::move(name)), log(log), claims(claims) {}
    bool onTouchBegan(Touch*) override {
        log->push_back(name + " began");
        if (onBegan) onBegan();
        return claims;
    }
    void onTouchMoved(Touch*) override { log->push_back(name + " moved"); }
    void onTouchEnded(Touch*) override {
        log->push_back(name + " ended");
        if (onEnded) onEnded();
    }
    void onTouchCancelled(Touch*) override { log->push_back(name + " cancelled"); }

    std::string name;
    std::vector<std::string>* log;
    bool claims;
    std::function<void()> onBegan, onEnded;
};

} // namespace

TEST_F(TouchDispatcherTest, LowerPriorityFirstAndLastRegisteredFirstAmongEquals) {
    Recorder page("page", &log, false), battle("battle", &log, false), result("result", &log, false),
        ok("ok", &log, false);
    // None of the four claims the touch, so the walk passes through all of them and the log shows
    // the full order.
    touches().addTargetedDelegate(&page, 0, false);
    touches().addTargetedDelegate(&result, -128, false);
    touches().addTargetedDelegate(&battle, -127, false);
    touches().addTargetedDelegate(&ok, -128, false);
    // Had this add taken effect, page would come first at -200; it stays last at 0.
    touches().addTargetedDelegate(&page, -200, false); // a second add is ignored
    touches().touchBegan({1, 1});
    EXPECT_EQ(log, (std::vector<std::string>{"ok began", "result began", "battle began", "page began"}));
}

TEST_F(TouchDispatcherTest, ClaimedTouchesFollowTheClaimerAndSwallowingStopsTheWalk) {
    struct Case {
        const char* name;
        bool firstClaims, firstSwallows;
        std::vector<std::string> expected;
    } cases[] = {
        {"claimed and swallowed", true, true, {"a began", "a moved", "a ended"}},
        {"claimed, not swallowed",
         true,
         false,
         {"a began", "b began", "a moved", "b moved", "a ended", "b ended"}},
        {"swallower that does not claim", false, true, {"a began", "b began", "b moved", "b ended"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log.clear();
        // The second recorder always claims and never swallows, so its lines show whether the
        // touch got past the first. In the last case the first one declines: its swallow flag then
        // has no effect, and it gets no move or end.
        Recorder a("a", &log, c.firstClaims), b("b", &log);
        touches().addTargetedDelegate(&a, -1, c.firstSwallows);
        touches().addTargetedDelegate(&b, 0, false);
        touches().touchBegan({0, 0});
        touches().touchMoved({5, 0});
        touches().touchEnded({5, 0});
        EXPECT_EQ(log, c.expected);
        // Each case has to start without the delegates of the one before.
        touches().removeAllDelegates();
    }
}

TEST_F(TouchDispatcherTest, ABeganForATouchStillDownCancelsItsClaimsFirst) {
    Recorder menu("menu", &log), page("page", &log, false);
    touches().addTargetedDelegate(&page, 0, false);
    touches().addTargetedDelegate(&menu, -128, false);
    // The menu claims without swallowing, so the page is asked as well.
    touches().touchBegan({1, 1});
    menu.claims = false; // busy with the first touch, it declines the second
    // No touch id is given, so this begins a touch that still counts as down. The menu's old claim
    // is cancelled before anyone is asked about the new one, and as nobody claims that, its end
    // adds no line.
    touches().touchBegan({5, 5});
    touches().touchEnded({5, 5});
    EXPECT_EQ(log, (std::vector<std::string>{"menu began", "page began", "menu cancelled", "menu began",
                                             "page began"}))
        << "the release of the second touch must not reach the first one's claimer";
}

TEST_F(TouchDispatcherTest, CancellingAllTouchesReachesEachClaimerOnceAndDropsTheirEnds) {
    Recorder menu("menu", &log), page("page", &log);
    touches().addTargetedDelegate(&page, 0, false);
    touches().addTargetedDelegate(&menu, -128, true);
    touches().touchBegan({1, 1}, 1);
    menu.claims = false;
    touches().touchBegan({5, 5}, 2);
    log.clear();
    touches().cancelAllTouches();
    touches().touchEnded({1, 1}, 1);
    touches().touchEnded({5, 5}, 2);
    touches().cancelAllTouches();
    EXPECT_EQ(log, (std::vector<std::string>{"menu cancelled", "page cancelled"}));
}

TEST_F(TouchDispatcherTest, TouchKnowsWhereItStartedAndMoved) {
    struct Tracker : TouchDelegate {
        Vec2 start, previous, location;
        bool onTouchBegan(Touch*) override { return true; }
        void onTouchMoved(Touch* t) override {
            start = t->getStartLocation();
            previous = t->getPreviousLocation();
            location = t->getLocation();
        }
    } tracker;
    touches().addTargetedDelegate(&tracker, 0, true);
    touches().touchBegan({1, 2});
    touches().touchMoved({3, 4});
    // A second move tells the previous location from the start: previous has to be (3, 4), the
    // point of the move before, not (1, 2).
    touches().touchMoved({5, 6});
    EXPECT_EQ(tracker.start, Vec2(1, 2));
    EXPECT_EQ(tracker.previous, Vec2(3, 4));
    EXPECT_EQ(tracker.location, Vec2(5, 6));
}

TEST_F(TouchDispatcherTest, RegistrationChangesDuringDispatchApplyFromTheNextEvent) {
    Recorder first("first", &log, false), second("second", &log, false), added("added", &log, false);
    touches().addTargetedDelegate(&first, 0, false);
    touches().addTargetedDelegate(&second, 1, false);
    // Runs while the touch is being delivered. The removal counts at once, so second is not asked
    // although its turn was still to come; the added delegate has to wait for the next touch.
    first.onBegan = [&] {
        touches().removeDelegate(&second);
        touches().addTargetedDelegate(&added, 2, false);
    };
    touches().touchBegan({0, 0});
    EXPECT_EQ(log, (std::vector<std::string>{"first began"}));
    // Without this the next touch would repeat the removal and the add.
    first.onBegan = nullptr;
    touches().touchBegan({0, 0});
    EXPECT_EQ(log, (std::vector<std::string>{"first began", "first began", "added began"}));
}

TEST_F(TouchDispatcherTest, DestroyedDelegateLeavesTheDispatcher) {
    {
        // Nothing calls removeDelegate here: the end of the scope alone has to take the delegate
        // out, or the touch below would go to a destroyed object.
        Recorder gone("gone", &log);
        touches().addTargetedDelegate(&gone, 0, false);
    }
    touches().touchBegan({0, 0});
    EXPECT_TRUE(log.empty());
}

TEST_F(TouchDispatcherTest, LayerRegistersBeforeItsChildrenAndLeavesOnExit) {
    auto scene = Scene::create();
    auto outer = makeRef<ModalLayer>("outer", &log, 0, false);
    auto inner = makeRef<ModalLayer>("inner", &log, 0, false);
    // The child is attached before the scene runs, so both layers register when the scene is
    // entered. At equal priority the last registered is asked first, so "inner began" coming first
    // shows that the parent registered before its child.
    outer->addChild(inner);
    scene->addChild(outer);
    Director::instance().runWithScene(scene);
    tapAt({0, 0});
    EXPECT_EQ(log, (std::vector<std::string>{"inner began", "outer began", "inner ended", "outer ended"}));

    log.clear();
    // Leaving the parent has to unregister the inner layer while the outer one keeps its place.
    inner->removeFromParent();
    tapAt({0, 0});
    EXPECT_EQ(log, (std::vector<std::string>{"outer began", "outer ended"}));
}

TEST_F(TouchDispatcherTest, OkButtonOfTheResultRemovesTheBattleFromItsOwnTouch) {
    // The battle at -127 holds the result at -128 whose OK handler (also -128, registered later)
    // removes the battle, and the result with it, while the touch is being delivered.
    bool battleAlive = false, resultAlive = false;
    auto battle = addToRunningScene<LifeProbe<ModalLayer>>(&battleAlive, "battle", &log, -127, true);
    auto result = makeRef<LifeProbe<ModalLayer>>(&resultAlive, "result", &log, -128, true);
    battle->addChild(result);
    auto ok = makeRef<ModalLayer>("ok", &log, -128, true);
    result->addChild(ok);
    // Captures a plain pointer, so the handler doesn't itself keep the battle alive.
    ok->onEnded = [&, b = battle.get()] { b->removeFromParent(); };
    // With the local references dropped, the scene tree is what keeps the three layers alive, so
    // removing the battle has to destroy them all, including the layer whose handler is running.
    battle.reset();
    result.reset();
    ok.reset();

    tapAt({0, 0});
    EXPECT_EQ(log, (std::vector<std::string>{"ok began", "ok ended"}));
    EXPECT_FALSE(battleAlive);
    EXPECT_FALSE(resultAlive);
    log.clear();
    // A second tap shows that none of the destroyed layers is still registered.
    tapAt({0, 0});
    EXPECT_TRUE(log.empty());
}

TEST_F(TouchDispatcherTest, BackKeyReachesKeypadEnabledLayersInTheScene) {
    auto home = addToRunningScene<ModalLayer>("home", &log, 0, false);
    auto other = addToRunningScene<ModalLayer>("other", &log, 0, false);
    home->setKeypadEnabled(true);
    // Has the keypad enabled but is never added to the scene, while other is in the scene without
    // the keypad. Neither may answer, so only home is left.
    auto offstage = makeRef<ModalLayer>("offstage", &log, 0, false);
    offstage->setKeypadEnabled(true);
    touches().dispatchKeyBack();
    EXPECT_EQ(log, (std::vector<std::string>{"home back"}));

    log.clear();
    home->removeFromParent();
    touches().dispatchKeyBack();
    EXPECT_TRUE(log.empty());
}

TEST_F(TouchDispatcherTest, WorldMapWidgetsThenItsStageListTakeTouchesOverThePage) {
    // The page clears itself when it leaves, as the world map does.
    class MapPage : public ModalLayer {
    public:
        using ModalLayer::ModalLayer;
        void onExit() override {
            // The children go before the base class handles the exit, so the page's list and
            // widgets leave while the page itself is still on its way out.
            removeAllChildren();
            ModalLayer::onExit();
        }
    };
    auto scene = Scene::create();
    Director::instance().runWithScene(scene);
    auto bottomMenu = makeRef<ModalLayer>("menu", &log, -128, true);
    bottomMenu->area = Rect(0, 0, 640, 100);
    scene->addChild(bottomMenu, 1000, 888);
    bool pageAlive = false, listAlive = false;
    auto page = makeRef<LifeProbe<MapPage>>(&pageAlive, "page", &log, 0, true);
    auto widgets = makeRef<ModalLayer>("widgets", &log, 0, true); // the mode buttons
    widgets->area = Rect(0, 700, 640, 100);
    page->addChild(widgets);
    scene->addChild(page, 1, 104);
    // Taps the point and returns the first log line, which names the layer that took the touch.
    // Layers with an area log nothing for a tap outside it.
    auto takerOf = [&](Vec2 point) {
        log.clear();
        tapAt(point);
        return log.empty() ? std::string("nobody") : log.front();
    };
    // The widgets cover y 700 to 800 and the menu y 0 to 100; the point at 400 lies in neither, so
    // the page gets it.
    EXPECT_EQ(takerOf({100, 750}), "widgets began");
    EXPECT_EQ(takerOf({100, 400}), "page began");
    EXPECT_EQ(takerOf({100, 50}), "menu began");

    // A city opens its stage list on the page: the list, its table and its close menu register
    // later, so they are asked before the page's widgets.
    auto list = makeRef<LifeProbe<ModalLayer>>(&listAlive, "list", &log, 0, true);
    auto table = makeRef<ModalLayer>("table", &log, 0, true);
    table->area = Rect(0, 120, 640, 600);
    list->addChild(table, 1);
    auto close = makeRef<ModalLayer>("close", &log, -128, true);
    close->area = Rect(560, 760, 60, 40);
    list->addChild(close, 2);
    page->addChild(list);
    // The table covers y 120 to 720 and takes 400. At 750 the list wins over the older widgets,
    // which have the same priority. The close menu and the bottom menu, both at -128, come before
    // everything at 0.
    EXPECT_EQ(takerOf({100, 400}), "table began");
    EXPECT_EQ(takerOf({100, 750}), "list began");
    EXPECT_EQ(takerOf({580, 780}), "close began");
    EXPECT_EQ(takerOf({100, 50}), "menu began");

    // A page swap removes tag 104 twice from inside the bottom menu's handler.
    bottomMenu->onEnded = [s = scene.get()] {
        // The first call removes the page with its list; the second finds no child with the tag
        // and has to do nothing.
        s->removeChildByTag(104);
        s->removeChildByTag(104);
    };
    // The local references have to go first, or the page and the list would outlive their removal
    // and the alive flags would stay set.
    page.reset();
    list.reset();
    widgets.reset();
    table.reset();
    close.reset();
    EXPECT_EQ(takerOf({100, 50}), "menu began");
    EXPECT_FALSE(pageAlive);
    EXPECT_FALSE(listAlive);
    EXPECT_EQ(takerOf({100, 400}), "nobody");
    EXPECT_EQ(takerOf({580, 780}), "nobody");
}

// The opening guard: a page that registers drops touches that begin inside the guard, whole, and
// takes the next one; a touch already down when it opened keeps going to its claimer only.
TEST_F(TouchDispatcherTest, TouchesBeginningJustAfterAPageOpensAreDropped) {
    touches().setOpeningGuard(0.25);
    Recorder map("map", &log), list("list", &log);
    touches().addTargetedDelegate(&map, 0, true);
    Director::instance().mainLoop(0.5);
    touches().touchBegan({1, 1}, 1); // the first tap of a double tap opens the list
    touches().addTargetedDelegate(&list, -128, true);
    touches().touchEnded({1, 1}, 1);
    Director::instance().mainLoop(0.1);
    touches().touchBegan({1, 1}, 2); // the second tap, inside the guard
    touches().touchMoved({2, 2}, 2);
    touches().touchEnded({2, 2}, 2);
    Director::instance().mainLoop(0.2);
    touches().touchBegan({1, 1}, 3); // a tap after the guard
    touches().touchEnded({1, 1}, 3);
    EXPECT_EQ(log, (std::vector<std::string>{"map began", "map ended", "list began", "list ended"}));

    // The game's own tap goes through a guard, and the guard of a page its tap opened holds.
    log.clear();
    Recorder sheet("sheet", &log), popup("popup", &log);
    touches().addTargetedDelegate(&sheet, -200, true); // guarded from now to 0.25 s
    sheet.onBegan = [&] { touches().addTargetedDelegate(&popup, -300, true); };
    Director::instance().mainLoop(0.2);
    touches().tapAt({1, 1}); // opens the pop-up: guarded to 0.45 s
    Director::instance().mainLoop(0.1);
    touches().touchBegan({1, 1}, 4); // the sheet's guard is over, the pop-up's is not
    touches().touchEnded({1, 1}, 4);
    Director::instance().mainLoop(0.2);
    touches().touchBegan({1, 1}, 5);
    touches().touchEnded({1, 1}, 5);
    EXPECT_EQ(log, (std::vector<std::string>{"sheet began", "sheet ended", "popup began", "popup ended"}));
}

// What a closed pop-up uncovers is guarded too: the second tap of a double tap on a close (or on a
// battle result's OK) must not reach the list beneath. Removing what never registered guards nothing.
TEST_F(TouchDispatcherTest, TouchesBeginningJustAfterAPopUpClosesAreDropped) {
    touches().setOpeningGuard(0.25);
    Recorder list("list", &log), result("result", &log), stranger("stranger", &log);
    touches().addTargetedDelegate(&list, 0, true);
    touches().addTargetedDelegate(&result, -128, true);
    result.onEnded = [&] { touches().removeDelegate(&result); }; // its OK closes it
    Director::instance().mainLoop(0.5);
    touches().touchBegan({1, 1}, 1);
    touches().touchEnded({1, 1}, 1);
    Director::instance().mainLoop(0.1);
    touches().touchBegan({1, 1}, 2); // the second tap, inside the guard
    touches().touchEnded({1, 1}, 2);
    Director::instance().mainLoop(0.2);
    touches().removeDelegate(&stranger);
    touches().touchBegan({1, 1}, 3); // after the guard
    touches().touchEnded({1, 1}, 3);
    EXPECT_EQ(log, (std::vector<std::string>{"result began", "result ended", "list began", "list ended"}));
}
