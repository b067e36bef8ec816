#include "GameFixture.h"

#include "campaign/GameMapLayer.h"
#include "equipment/ZhuangBeiListLayer.h"
#include "heroes/GroupLayer.h"
#include "heroes/HeroListLayer.h"
#include "shop/TuJianLayer.h"
#include "shop/shopLayer.h"

#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

#include <gtest/gtest.h>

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

} // namespace
