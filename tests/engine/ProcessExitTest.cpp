#include "engine/platform/Platform.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

using namespace engine;

// Objects held by caches and statics die during static destruction, after main returns. The
// singletons they reach from their destructors must still be there, whatever order they were
// first used in. Each case runs in a fresh process ("threadsafe" death tests re-execute the
// binary), so the cache below really is made before the singleton it reaches at exit.
namespace {

class ReportingRenderBackend : public RenderBackend {
public:
    void render(const DrawList&) override {}
    Image readPixels() override { return {}; }
    void invalidateTextures() override {}
    void forgetTexture(uint64_t) override { std::fputs("texture forgotten\n", stderr); }
};

// Leaves a cached texture whose destructor reports to the render backend, then ends the process.
[[noreturn]] void exitHoldingACachedTexture() {
    // Only the cache holds it: std::exit destroys statics, not this function's locals.
    SpriteFrameCache::instance().addSpriteFrame(
        SpriteFrame::fromTexture(makeRef<Texture>(Image{1, 1, {255, 255, 255, 255}}, "pixel"), "pixel"),
        "pixel");
    Platform::instance().setRenderBackend(std::make_unique<ReportingRenderBackend>());
    std::exit(0);
}

// Leaves a node with a timer in a static handle made before the Director, then ends the process.
[[noreturn]] void exitHoldingAScheduledNode() {
    static RefPtr<Node> kept = makeRef<Node>();
    kept->schedule([](float) {}, 1, "tick");
    std::exit(0);
}

} // namespace

TEST(ProcessExitTest, CachedTextureReachesTheRenderBackendDuringStaticDestruction) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(exitHoldingACachedTexture(), ::testing::ExitedWithCode(0), "texture forgotten");
}

TEST(ProcessExitTest, ScheduledNodeHeldByAStaticDiesCleanlyAtExit) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(exitHoldingAScheduledNode(), ::testing::ExitedWithCode(0), "");
}
