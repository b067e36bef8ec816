/*
 * Starts the whole game once per frame size and measures where its controls land in world
 * coordinates. Each test loops over kFrames: launch() boots the app and fills m_game, the test
 * reaches a page or pop-up through that scene and compares boxes with clearOfBottomMenu(), and
 * quit() ends the run before the next frame. The free area is read from the running scene's own
 * menu, so launch() has to come first. The box checks are EXPECTs, so one run reports several
 * misplaced controls together.
 */
#include "GameFixture.h"
#include "NodeQueries.h"

#include "app/AppDelegate.h"
#include "campaign/FightLayer.h"
#include "campaign/GameMapLayer.h"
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

#include "engine/base/SettingsStore.h"
#include "engine/scene/Director.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItem.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollView.h"

#include <functional>
#include <memory>

using namespace engine;

namespace {

// The frames a player meets: the design phone, two taller phones, a tablet and a landscape window.
const Size kFrames[] = {{640, 960}, {1080, 1920}, {1080, 2400}, {768, 1024}, {1280, 720}};

// The tag of the bottom menu's item that the map test hands to menuPauseCallback() to open the map
// page.
constexpr int kMapButton = 3;

bool inside(const Rect& box, const Rect& area) {
    // Half a unit per side absorbs float rounding: against an area starting at 0, a box at -0.4
    // still counts as inside and one at -0.6 does not.
    constexpr float kSlack = 0.5f;
    return box.minX() >= area.minX() - kSlack && box.maxX() <= area.maxX() + kSlack &&
           box.minY() >= area.minY() - kSlack && box.maxY() <= area.maxY() + kSlack;
}

// The share of the box that lies in the area.
float shownPart(const Rect& box, const Rect& area) {
    const float w = std::min(box.maxX(), area.maxX()) - std::max(box.minX(), area.minX());
    const float h = std::min(box.maxY(), area.maxY()) - std::max(box.minY(), area.minY());
    // Both overlaps must be positive before they are multiplied, since two negative ones would
    // give a positive share. This also keeps the divisor above zero, as a box without width or
    // height has no positive overlap. A 100 × 50 box with its lowest 10 units cut off gives 100 ×
    // 40 / 5000 = 0.8.
    return w > 0 && h > 0 ? w * h / (box.size.width * box.size.height) : 0;
}

bool insideScrollView(const Node* node) {
    // The walk starts at the parent, so a scroll view does not count as inside itself;
    // expectTappableWithin() relies on that to check the view's own frame.
    for (const Node* p = node->getParent(); p; p = p->getParent())
        if (dynamic_cast<const ui::ScrollView*>(p)) return true;
    return false;
}

std::string describe(const Rect& r) {
    return "[" + std::to_string(r.minX()) + ", " + std::to_string(r.minY()) + " .. " +
           std::to_string(r.maxX()) + ", " + std::to_string(r.maxY()) + "]";
}

class FrameSizeLayoutTest : public GameFixture {
protected:
    /// A player who has seen the story starts the game on a device with the frame size.
    void launch(Size frame) {
        // The flag and the frame size are set before run(), because the start-up has to find them
        // in place.
        SettingsStore::instance().setBoolForKey("first", true);
        Director::instance().setFrameSize(frame);
        m_app = std::make_unique<AppDelegate>();
        ASSERT_EQ(m_app->run(), 0);
        m_game = dynamic_cast<SceneGame*>(Director::instance().getRunningScene());
        // ASSERT macros need a function that returns void, so the scene is handed to the tests
        // through m_game.
        ASSERT_NE(m_game, nullptr);
    }

    void quit() {
        // The app goes before the director is reset. The scene in m_game belongs to the run that
        // ends here, so use the pointer again only after the next launch() has set it.
        m_app.reset();
        Director::instance().reset();
        restart();
    }

    /// The part of the design area that the bottom menu leaves: where everything a page or a
    /// pop-up shows must lie to be seen and tapped.
    Rect clearOfBottomMenu() const {
        const Size win = Director::instance().getWinSize();
        // Zero stands if the menu has no items, which leaves the whole window. With items reaching
        // up to 120 in a window 960 high, the result starts at y 120 and is 840 high.
        float menuTop = 0;
        for (MenuItem* item : nodesOf<MenuItem>(m_game->getChildByTag(kBottomMenuTag)))
            menuTop = std::max(menuTop, item->worldBoundingBox().maxY());
        return Rect(0, menuTop, win.width, win.height - menuTop);
    }

    /// Every button and menu item below root, outside scroll views, shows nearly whole in the
    /// area (their pictures have transparent margins), and every scroll view's frame lies in it.
    void expectTappableWithin(Node* root, const Rect& area, const std::string& what) {
        for (Node* node : subtree(root)) {
            // Content of a scroll view may lie outside the area, because scrolling can bring it
            // in; a hidden node cannot be tapped at all.
            if (!node->isVisible() || insideScrollView(node)) continue;
            const Rect box = node->worldBoundingBox();
            if (dynamic_cast<ui::ScrollView*>(node)) {
                EXPECT_TRUE(inside(box, area))
                    << what << ": a scroll view at " << describe(box) << " outside " << describe(area);
            } else if (dynamic_cast<ui::Button*>(node) || dynamic_cast<MenuItem*>(node)) {
                // A 200 × 100 button that loses 8 units of its height keeps 0.92 and passes; one
                // that loses 15 keeps 0.85 and fails.
                EXPECT_GE(shownPart(box, area), 0.9f)
                    << what << ": a button at " << describe(box) << " outside " << describe(area);
            }
        }
    }

    std::unique_ptr<AppDelegate> m_app;
    // Borrowed from the director, which runs the scene; the fixture does not delete it.
    SceneGame* m_game = nullptr;
};

/// Drags the map so that the city's centre comes as near the panel's centre as the map allows.
void dragTowardsCentre(ui::ScrollView& panel, const ui::Widget& city) {
    const Rect view = panel.worldBoundingBox();
    const Vec2 from(view.midX(), view.midY());
    // The finger travels by the city's offset from the centre, reversed. With the view's centre at
    // (320, 500) and the city at (420, 450) it goes to (220, 550), and a map that follows the
    // finger carries the city by (-100, +50) onto the centre.
    const Vec2 to = from + (from - centreOf(&city));
    panel.touchBegan(from);
    panel.touchMoved(to);
    panel.touchEnded(to);
}

} // namespace

TEST_F(FrameSizeLayoutTest, EveryCityOfEveryModeCanBeScrolledWhollyIntoTheMapAtEveryFrameSize) {
    for (const Size frame : kFrames) {
        SCOPED_TRACE(std::to_string(int(frame.width)) + "x" + std::to_string(int(frame.height)));
        launch(frame);
        // Opens the map page through the menu's own callback, with the item a player would tap as
        // the sender.
        m_game->menuPauseCallback(m_game->getChildByTag(kBottomMenuTag)->getChildByTag(kMapButton));
        auto* map = dynamic_cast<GameMapLayer*>(m_game->getChildByTag(kMapPageTag));
        ASSERT_NE(map, nullptr);
        ui::ScrollView* panel = firstIn<ui::ScrollView>(map);
        ASSERT_NE(panel, nullptr);
        const Rect area = clearOfBottomMenu();
        expectTappableWithin(map, area, "mode buttons and map panel");
        // Taken once, because a drag moves the inner container and not the panel's frame.
        const Rect view = panel->worldBoundingBox();
        for (void (GameMapLayer::*show)() : {&GameMapLayer::leftButtonclick, &GameMapLayer::rightButtonclick,
                                             &GameMapLayer::threeButtonclick}) {
            (map->*show)();
            // Looked up after each mode switch, so that the loop works on the cities of the mode
            // just shown.
            Node* root = panel->getInnerContainer()->getChildByTag(301);
            ASSERT_NE(root, nullptr);
            int cities = 0;
            for (const auto& child : root->getChildren()) {
                auto* city = dynamic_cast<ui::Widget*>(child.get());
                // Touch-enabled widgets count as cities; other children of the map are passed
                // over.
                if (!city || !city->isTouchEnabled()) continue;
                ++cities;
                // Both centres are measured afresh inside the call, so it does not matter where
                // the drag for the city before left the map.
                dragTowardsCentre(*panel, *city);
                EXPECT_TRUE(inside(city->worldBoundingBox(), view))
                    << city->getName() << " at best " << describe(city->worldBoundingBox())
                    << ", the map shows " << describe(view);
            }
            // Without the count, a mode that shows no city would pass, since the loop would have
            // nothing to check.
            EXPECT_EQ(cities, 21);
        }
        quit();
    }
}

TEST_F(FrameSizeLayoutTest, EveryPopUpStaysClearOfTheBottomMenuAtEveryFrameSize) {
    using Make = std::function<RefPtr<Node>(const HeroType&, const ZhuangBeiType&)>;
    // The table holds factories and not finished nodes: it is built once, before any launch, while
    // each pop-up has to be created inside the running game of its frame size.
    const std::pair<const char*, Make> popUps[] = {
        {"picker", [](const HeroType& c,
                      const ZhuangBeiType&) { return create<HeroListLayer>(c, kPickerLevelUpMode); }},
        {"recruit", [](const HeroType& c, const ZhuangBeiType&) { return create<GetHeroLayer>(c); }},
        {"card level-up", [](const HeroType& c, const ZhuangBeiType&) { return create<ShengJiLayer>(c); }},
        {"strengthening", [](const HeroType& c, const ZhuangBeiType&) { return create<QiangHuaLayer>(c); }},
        {"details", [](const HeroType& c, const ZhuangBeiType&) { return create<HeroInfoLayer>(c); }},
        {"equipment list",
         [](const HeroType&, const ZhuangBeiType&) {
             return create<ZhuangBeiListLayer>(HeroType{}, -1, ZhuangBeiType{});
         }},
        {"item level-up",
         [](const HeroType&, const ZhuangBeiType& i) { return create<ZhuangBeiShengjiLayer>(i); }},
        {"level rewards", [](const HeroType&, const ZhuangBeiType&) { return create<JiangLiLayer>(); }},
        {"allowance notice",
         [](const HeroType&, const ZhuangBeiType&) { return create<TipWindows>("银子:1\n元宝:1"); }},
        {"stage list", [](const HeroType&, const ZhuangBeiType&) { return create<FightLayer>(0); }},
        {"currency store", [](const HeroType&, const ZhuangBeiType&) { return create<StoreLayer>(); }},
    };
    for (const Size frame : kFrames) {
        SCOPED_TRACE(std::to_string(int(frame.width)) + "x" + std::to_string(int(frame.height)));
        launch(frame);
        // Sample arguments for the factories, copied from the lists of the game just launched;
        // at() throws if a list is empty.
        const HeroType card = GameData::shareGameData()->getHeros().at(0);
        const ZhuangBeiType item = GameData::shareGameData()->getZhuangbei().at(0);
        Node* home = m_game->getChildByTag(kHomePageTag);
        ASSERT_NE(home, nullptr);
        for (const auto& [name, make] : popUps) {
            RefPtr<Node> popUp = make(card, item);
            ASSERT_NE(popUp, nullptr) << name;
            // The pop-up is attached before it is measured, so that its world boxes include the
            // home page's transform. It is detached again after the check, which leaves the page
            // free for the next one.
            home->addChild(popUp, 10);
            expectTappableWithin(popUp.get(), clearOfBottomMenu(), name);
            popUp->removeFromParent();
        }
        quit();
    }
}

TEST_F(FrameSizeLayoutTest, TheRecruitedCardItsStarsAndNameShowClearOfTheBottomMenuAtEveryFrameSize) {
    for (const Size frame : kFrames) {
        SCOPED_TRACE(std::to_string(int(frame.width)) + "x" + std::to_string(int(frame.height)));
        launch(frame);
        const HeroType card = GameData::shareGameData()->getHeros().at(0);
        Node* home = m_game->getChildByTag(kHomePageTag);
        ASSERT_NE(home, nullptr);
        auto recruit = create<GetHeroLayer>(card);
        home->addChild(recruit, 10);
        // The card, its frame, stars and name; the pop-up's background may run beyond the screen.
        for (const auto& child : recruit->getChildren()) {
            // A negative z-order marks the background here. A new child drawn behind the card with
            // such an order would go unchecked as well.
            if (child->getZOrder() < 0 || dynamic_cast<Menu*>(child.get()))
                continue; // a menu spans the window
            // The whole box has to fit, up to the slack of inside(), which is stricter than the
            // nine tenths asked of buttons.
            EXPECT_TRUE(inside(child->worldBoundingBox(), clearOfBottomMenu()))
                << "recruit pop-up: " << typeid(*child).name() << " at "
                << describe(child->worldBoundingBox());
        }
        quit();
    }
}
