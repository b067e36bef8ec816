/*
 * Drives the Director singleton frame by frame and checks when its state changes take effect:
 * scene swaps, stopping and ending the loop, the release of autoreleased objects, window size and
 * reset. Tests set something up, advance with stepFrames() and then look at the running scene,
 * frame count or counters. The probes are a layer that counts touches and a render backend that
 * counts texture invalidations. Both report through plain integers that the test reads afterwards.
 */
#include "engine/scene/Director.h"
#include "engine/platform/Platform.h"
#include "engine/render/DrawList.h"
#include "engine/scene/Layer.h"
#include "engine/scene/NotificationCenter.h"
#include "engine/scene/Scene.h"
#include "engine/scene/actions/CallFunc.h"
#include "tests/engine/SceneProbes.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {
class DirectorTest : public EngineFixture {
protected:
    Director& director() { return Director::instance(); }
};

// Counts touches that reach it while it is registered.
class CountingLayer : public Layer {
public:
    CountingLayer() { setTouchEnabled(true); }
    bool onTouchBegan(Touch*) override {
        ++touches;
        return false;
    }
    int touches = 0;
};

// Counts texture invalidations.
class CountingRenderBackend : public RenderBackend {
public:
    // The counter is borrowed, so the backend has to be replaced before the test's local integer
    // goes out of scope.
    explicit CountingRenderBackend(int* invalidations) : m_invalidations(invalidations) {}
    void render(const DrawList&) override {}
    Image readPixels() override { return {}; }
    void invalidateTextures() override { ++*m_invalidations; }

private:
    int* m_invalidations;
};
} // namespace

TEST_F(DirectorTest, ReplaceSceneSwapsAtTheNextFrameAndReleasesTheOldScene) {
    bool storyAlive = false;
    auto story = makeRef<LifeProbe<Scene>>(&storyAlive);
    auto storyLayer = makeRef<CountingLayer>();
    story->addChild(storyLayer);
    director().runWithScene(story);
    EXPECT_TRUE(story->isRunning()) << "the first scene runs at once";
    // The raw pointer is kept only for comparison. Dropping the test's own reference leaves the
    // scene to be kept alive by the director, so its release can be observed.
    Scene* storyRaw = story.get();
    story.reset();

    auto game = Scene::create();
    director().replaceScene(game);
    // replaceScene() only notes the request; the old scene stays current until a frame is stepped.
    EXPECT_EQ(director().getRunningScene(), storyRaw);
    stepFrames(1);
    EXPECT_EQ(director().getRunningScene(), game.get());
    EXPECT_TRUE(game->isRunning());
    EXPECT_FALSE(storyAlive);
    // The test still holds its own reference to the layer, so the layer outlives its scene and can
    // be asked whether it was stopped.
    EXPECT_FALSE(storyLayer->isRunning());
    tapAt({1, 1});
    EXPECT_EQ(storyLayer->touches, 0) << "the old scene's layer left the dispatcher";
}

// A story without lines hands over while it is being built, before it runs: it still starts,
// and the game scene takes over at the next frame.
TEST_F(DirectorTest, ReplacementAskedForBeforeTheFirstSceneRunsTakesOverAtTheNextFrame) {
    auto game = Scene::create();
    // No scene is running yet, so the request has to survive the runWithScene() call below instead
    // of being overwritten by it.
    director().replaceScene(game);
    auto story = Scene::create();
    director().runWithScene(story);
    EXPECT_EQ(director().getRunningScene(), story.get());
    EXPECT_TRUE(story->isRunning());
    stepFrames(1);
    EXPECT_EQ(director().getRunningScene(), game.get());
    EXPECT_FALSE(story->isRunning());
}

TEST_F(DirectorTest, StoppedOrEndedLoopDoesNotAdvance) {
    stepFrames(2);
    director().stopAnimation();
    // Five steps while stopped leave the count at 2, and one step after restarting makes it 3.
    stepFrames(5);
    EXPECT_EQ(director().getFrameCount(), 2u);
    director().startAnimation();
    stepFrames(1);
    EXPECT_EQ(director().getFrameCount(), 3u);
    // After end() a further step still leaves the count at 3.
    director().end();
    stepFrames(1);
    EXPECT_TRUE(director().isEnded());
    EXPECT_EQ(director().getFrameCount(), 3u);
}

TEST_F(DirectorTest, AutoreleasedObjectLivesUntilTheEndOfItsFrame) {
    bool alive = false, aliveInLastPhase = false;
    auto battle = makeRef<Node>();
    // The object is created inside an action, with nothing but the autorelease pool to hold it.
    // The scheduled callback below runs later in the same frame and must still find it alive, so
    // the pool may be emptied only after the timers.
    battle->runAction(CallFunc::create([&] { (new LifeProbe<>(&alive))->autorelease(); }));
    battle->schedule([&](float) { aliveInLastPhase = alive; }, 0, "countdown");
    stepFrames(1);
    EXPECT_TRUE(aliveInLastPhase);
    EXPECT_FALSE(alive);
}

TEST_F(DirectorTest, WinSizeIsTheDesignSizeOnceSet) {
    // Until a design size is set, the window size falls back to the frame size.
    EXPECT_EQ(director().getWinSize(), director().getFrameSize());
    director().setFrameSize({1080, 1920});
    // The height is 640 * 1920 / 1080, about 1137.8, which gives the design size the same
    // proportions as the frame.
    director().setDesignResolutionSize(640, 640.0f * 1920 / 1080, ResolutionPolicy::ShowAll);
    EXPECT_EQ(director().getWinSize(), Size(640, 640.0f * 1920 / 1080));
    EXPECT_EQ(Scene::create()->getContentSize(), director().getWinSize());
    EXPECT_EQ(Layer::create()->getContentSize(), director().getWinSize());
}

TEST_F(DirectorTest, ResetDropsSceneTimersDelegatesAndObservers) {
    // The test's reference keeps the layer alive through the reset, so a timer, touch or observer
    // left registered would still raise one of the counters.
    auto layer = addToRunningScene<CountingLayer>();
    int ticks = 0, posts = 0;
    layer->schedule([&](float) { ++ticks; }, 0, "t");
    NotificationCenter::instance().addObserver(
        layer.get(), [&](std::optional<int>) { ++posts; }, "buy");
    stepFrames(1);

    director().reset();
    EXPECT_EQ(director().getRunningScene(), nullptr);
    EXPECT_FALSE(layer->isRunning());
    EXPECT_EQ(director().getTotalTime(), 0);
    stepFrames(1);
    tapAt({1, 1});
    NotificationCenter::instance().postNotification("buy");
    // The single tick comes from the frame stepped before the reset; the frame after it adds none.
    EXPECT_EQ(ticks, 1);
    EXPECT_EQ(layer->touches, 0);
    EXPECT_EQ(posts, 0);
}

TEST_F(DirectorTest, PurgingGraphicsStateInvalidatesTheBackendsTextures) {
    int invalidations = 0;
    Platform::instance().setRenderBackend(std::make_unique<CountingRenderBackend>(&invalidations));
    director().purgeGraphicsState();
    // Removing the backend also covers the second purge, which has to cope with having none: the
    // count stays at 1.
    Platform::instance().setRenderBackend(nullptr);
    director().purgeGraphicsState();
    EXPECT_EQ(invalidations, 1);
}
