#include "GameFixture.h"
#include "tests/game/HeroesFixture.h"

#include "campaign/GameMapLayer.h"
#include "equipment/ZhuangBeiListLayer.h"
#include "heroes/GroupLayer.h"
#include "heroes/HeroLayer.h"
#include "heroes/HeroListLayer.h"
#include "home/HomeLayer.h"
#include "home/JiangLiLayer.h"
#include "home/TipWindows.h"
#include "shop/TuJianLayer.h"
#include "shop/shopLayer.h"

#include "engine/render/DrawList.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <thread>

using namespace engine;

namespace {

class PicturesAheadTest : public GameFixture {};

// While a page shows, it holds a picture that one of its buttons opens on (one the page itself
// does not draw: a ground, or a small picture of the page opened), from its second frame on;
// once it closes, the cache may let it go.
TEST_F(PicturesAheadTest, APageHoldsThePicturesItsButtonsOpenOnUntilItCloses) {
    struct Case {
        const char* page;
        std::function<RefPtr<Node>()> open;
        const char* ahead;
    };
    const Case cases[] = {
        {"world map, the stage list", [] { return RefPtr<Node>(create<GameMapLayer>()); }, "zhanyi.png"},
        {"equipment list, the level-up page",
         [] { return RefPtr<Node>(create<ZhuangBeiListLayer>(HeroType{}, -1, ZhuangBeiType{})); },
         "herolistbg.png"},
        {"shop, the recruit", [] { return RefPtr<Node>(create<shopLayer>()); }, "herolistbg.png"},
        {"handbook, the details page", [] { return RefPtr<Node>(create<TuJianLayer>()); }, "infosheet.png"},
        {"handbook, the details page's stars", [] { return RefPtr<Node>(create<TuJianLayer>()); },
         "star.png"},
        {"formation, the picker's add button", [] { return RefPtr<Node>(create<GroupLayer>()); },
         "shangzhen1.png"},
        {"picker, the card level-up page",
         [] { return RefPtr<Node>(create<HeroListLayer>(HeroType{}, kPickerLevelUpMode)); }, "coins.png"},
    };
    TextureCache& cache = TextureCache::instance();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.page);
        auto scene = Scene::create();
        Director::instance().runWithScene(scene);
        cache.setByteLimit(0); // from here the cache keeps only what someone holds
        RefPtr<Node> page = c.open();
        ASSERT_TRUE(page);
        scene->addChild(page);
        stepFrames(1);
        EXPECT_FALSE(cache.holds(c.ahead)) << "its own pictures come first";
        for (int frame = 0; frame < 2000 && !cache.holds(c.ahead); ++frame) {
            stepFrames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        EXPECT_TRUE(cache.holds(c.ahead));
        page->removeFromParent(true);
        page = nullptr;
        cache.setByteLimit(0); // trims what nobody holds
        EXPECT_FALSE(cache.holds(c.ahead));
        cache.setByteLimit(TextureCache::kDefaultByteLimit);
        Director::instance().reset();
    }
}

class PageFirstPicturesTest : public HeroesFixture {};

// The pages opened from the press of a button: the list made ready from the press names every
// picture the page's first frame draws (its texts aside), those of the player's cards included,
// so a page changed to draw another picture without naming it here fails.
TEST_F(PageFirstPicturesTest, APagesFirstPicturesNameEveryPictureItsFirstFrameDraws) {
    // Cards of both frames in the team, a second card in the team to the right.
    ownCards({{108, 2, 6, 4}, {5, 0, 8}, {3, 1, 5, 0}, {12, 0, 9}});
    struct Case {
        const char* page;
        std::function<RefPtr<Node>()> open;
        std::vector<std::string> (*pictures)();
    };
    const Case cases[] = {
        {"home", [] { return RefPtr<Node>(create<HomeLayer>()); }, HomeLayer::firstPictures},
        {"formation", [] { return RefPtr<Node>(create<GroupLayer>()); }, GroupLayer::firstPictures},
        {"hero page", [] { return RefPtr<Node>(create<HeroLayer>()); }, HeroLayer::firstPictures},
        {"world map", [] { return RefPtr<Node>(create<GameMapLayer>()); }, GameMapLayer::firstPictures},
        {"handbook", [] { return RefPtr<Node>(create<TuJianLayer>()); }, TuJianLayer::firstPictures},
        {"shop", [] { return RefPtr<Node>(create<shopLayer>()); }, shopLayer::firstPictures},
        {"equipment list",
         [] { return RefPtr<Node>(create<ZhuangBeiListLayer>(HeroType{}, -1, ZhuangBeiType{})); },
         ZhuangBeiListLayer::firstPictures},
        {"picker, level-up",
         [] { return RefPtr<Node>(create<HeroListLayer>(HeroType{}, kPickerLevelUpMode)); },
         [] { return HeroListLayer::firstPictures(kPickerLevelUpMode); }},
        {"picker, add", [] { return RefPtr<Node>(create<HeroListLayer>(HeroType{}, kPickerAddMode)); },
         [] { return HeroListLayer::firstPictures(kPickerAddMode); }},
        {"allowance", [] { return RefPtr<Node>(create<TipWindows>("")); }, TipWindows::firstPictures},
        {"rewards", [] { return RefPtr<Node>(create<JiangLiLayer>()); }, JiangLiLayer::firstPictures},
    };
    const Size win = Director::instance().getWinSize();
    const Rect screen(0, 0, win.width, win.height);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.page);
        const std::vector<std::string> named = c.pictures();
        RefPtr<Node> page = c.open();
        ASSERT_TRUE(page);
        m_scene->addChild(page);
        stepFrames(1);
        DrawList drawn;
        page->visit(drawn, AffineTransform{}, 255);
        for (const DrawCommand& command : drawn.commands()) {
            if (!command.texture || command.texture->name().rfind("text: ", 0) == 0) continue;
            if (!command.transform.applyToRect(command.local).intersectsRect(screen))
                continue; // a page off screen
            EXPECT_TRUE(std::count(named.begin(), named.end(), command.texture->name()))
                << command.texture->name();
        }
        page->removeFromParent(true);
    }
}

} // namespace
