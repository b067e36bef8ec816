#include "engine/base/FileUtils.h"
#include "engine/platform/Platform.h"
#include "engine/render/DrawList.h"
#include "engine/scene/Director.h"
#include "engine/scene/DrawNode.h"
#include "engine/scene/Label.h"
#include "engine/scene/LabelAtlas.h"
#include "engine/scene/ProgressTimer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/sdl/SdlRenderBackend.h"
#include "engine/ui/ScrollView.h"
#include "tests/host/GoldenImage.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/TestPaths.h"

#include <functional>

using namespace engine;

namespace {

constexpr Size kFrame(320, 240);

// An image whose pixel (x, y), y down, is colour(x, y).
Image paint(int w, int h, const std::function<Color4B(int, int)>& colour) {
    Image image{w, h, std::vector<uint8_t>(size_t(w) * h * 4)};
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const Color4B c = colour(x, y);
            uint8_t* p = &image.rgba[size_t(y * w + x) * 4];
            p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = c.a;
        }
    return image;
}

class RenderGoldenTest : public EngineFixture {
protected:
    std::unique_ptr<SdlRenderBackend> backend = SdlRenderBackend::createOffscreen(kFrame);

    void SetUp() override {
        EngineFixture::SetUp();
        // The pictures of the scene are made here, so that they say plainly what each shows.
        const std::string dir = testpaths::freshTempDir();
        ImageDecoder* png = Platform::instance().imageDecoder();
        // Four quadrants: red top-left, green top-right, blue bottom-left, white bottom-right.
        png->savePng(paint(48, 32,
                           [](int x, int y) {
                               const bool right = x >= 24, bottom = y >= 16;
                               return bottom ? (right ? Color4B{255, 255, 255, 255} : Color4B{0, 0, 255, 255})
                                             : (right ? Color4B{0, 255, 0, 255} : Color4B{255, 0, 0, 255});
                           }),
                     dir + "tiles.png");
        // Digit d: a cell of 16x24 with a bar at x = d and d + 1 short rungs, over transparency.
        png->savePng(paint(160, 24,
                           [](int x, int y) {
                               const int d = x / 16, cx = x % 16;
                               const bool bar = cx == d + 3 || cx == d + 4;
                               const bool rung = y % 4 < 2 && y / 4 <= d && cx >= 8;
                               return bar || rung ? Color4B{255, 200, 0, 255} : Color4B{0, 0, 0, 0};
                           }),
                     dir + "digits.png");
        // Green on the left to red on the right.
        png->savePng(paint(120, 16,
                           [](int x, int) {
                               return Color4B{uint8_t(x * 2), uint8_t(255 - x * 2), 0, 255};
                           }),
                     dir + "bar.png");
        FileUtils::instance().setSearchPaths({dir, testpaths::resDir()});
        Director::instance().setFrameSize(kFrame);
        Director::instance().setDesignResolutionSize(kFrame.width, kFrame.height, ResolutionPolicy::ShowAll);
    }

    Image render() {
        Director::instance().mainLoop(1.0f / 60);
        DrawList list;
        Director::instance().drawScene(list);
        backend->setDesignSize(Director::instance().getWinSize());
        backend->render(list);
        return backend->readPixels();
    }
};

} // namespace

TEST_F(RenderGoldenTest, EngineNodesDrawWithTheirTransformsColoursAndText) {
    ASSERT_TRUE(backend);
    auto scene = Scene::create();

    // An opaque sprite under a copy turned 30° about its left edge, yellow-tinted at half opacity.
    auto under = Sprite::create("tiles.png");
    under->setPosition(60, 180);
    scene->addChild(under);
    auto turned = Sprite::create("tiles.png");
    turned->setAnchorPoint(Vec2(0, 0.5f));
    turned->setPosition(60, 180);
    turned->setRotation(30);
    turned->setOpacity(128);
    turned->setColor(kYellow);
    scene->addChild(turned);

    // A parent turned and scaled carries its child: anchored at its top-right corner, magenta.
    auto parent = makeRef<Node>();
    parent->setPosition(250, 190);
    parent->setRotation(-20);
    parent->setScale(1.25f);
    auto child = Sprite::create("tiles.png");
    child->setAnchorPoint(Vec2(1, 1));
    child->setColor(kMagenta);
    parent->addChild(child);
    scene->addChild(parent);

    auto chinese = Label::create("你好，朱砂", "", 28);
    chinese->setPosition(160, 115);
    chinese->setColor(kRed);
    scene->addChild(chinese);
    auto kai = Label::create("天下太平", "STKaiti", 22);
    kai->setPosition(160, 80);
    scene->addChild(kai);

    auto digits = LabelAtlas::create("2048", "digits.png", 16, 24, '0');
    digits->setPosition(12, 12);
    scene->addChild(digits);

    auto bar = ProgressTimer::create(Sprite::create("bar.png"));
    bar->setType(ProgressTimer::Type::Bar);
    bar->setMidpoint(Vec2(0, 0.5f));
    bar->setBarChangeRate(Vec2(1, 0));
    bar->setPercentage(60);
    bar->setPosition(240, 30);
    scene->addChild(bar);

    auto outline = DrawNode::create();
    outline->setLineWidth(2);
    outline->drawRect(Vec2(175, 15), Vec2(305, 45), Color4B{255, 255, 255, 255});
    scene->addChild(outline);

    // Invisible and fully transparent nodes draw nothing.
    auto hidden = Sprite::create("tiles.png");
    hidden->setPosition(160, 200);
    hidden->setVisible(false);
    scene->addChild(hidden);
    auto clear = Sprite::create("tiles.png");
    clear->setPosition(160, 200);
    clear->setOpacity(0);
    scene->addChild(clear);

    Director::instance().runWithScene(scene);
    EXPECT_TRUE(matchesGolden(render(), "engine_nodes"));
}

TEST_F(RenderGoldenTest, AScrollViewClipsItsContentAndNestedClipsIntersect) {
    ASSERT_TRUE(backend);
    auto scene = Scene::create();
    auto view = ui::ScrollView::create();
    view->setSize(Size(140, 100));
    view->setPosition(90, 70);
    view->setBackGroundColor(Color3B{60, 60, 60});
    view->setInnerContainerSize(Size(140, 300));
    // Rows of content down the inner container; the view shows the band from y 90 to 190.
    for (int row = 0; row < 6; ++row) {
        auto tile = Sprite::create("tiles.png");
        tile->setPosition(row % 2 ? 110 : 30, 25 + 50 * row);
        view->addChild(tile);
        auto label = Label::create("第" + std::to_string(row) + "行", "", 20);
        label->setPosition(70, 25 + 50 * row);
        view->addChild(label);
    }
    // A clipping panel inside, sticking out of the view to the right: clipped by both.
    auto panel = ui::Layout::create();
    panel->setSize(Size(60, 40));
    panel->setPosition(110, 120);
    panel->setClippingEnabled(true);
    panel->setBackGroundColor(Color3B{0, 90, 160});
    auto wide = Label::create("裁剪测试文字", "", 24);
    wide->setPosition(30, 20);
    panel->addChild(wide);
    view->addChild(panel);
    view->getInnerContainer()->setPosition(0, -90); // scrolled part-way down
    scene->addChild(view);

    Director::instance().runWithScene(scene);
    EXPECT_TRUE(matchesGolden(render(), "scroll_view"));
}
