/*
 * Brings the engine's shared instances to a known state around each test, since they outlive it
 * and would carry one test's leftovers into the next. Time moves only when a test asks: step()
 * turns seconds into frames, and stepFrames() runs the Director's main loop once for each.
 */
#include "tests/support/EngineFixture.h"

#include "engine/base/CommitWriter.h"
#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/base/SettingsStore.h"
#include "engine/base/WallClock.h"
#include "engine/render/AnimationCache.h"
#include "engine/render/FontRegistry.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/sdl/HeadlessPlatform.h"
#include "tests/support/TestPaths.h"

#include <cmath>

using namespace engine;

namespace {
constexpr float kFrame = 1.0f / 60;

void dropCaches() {
    AnimationCache::instance().removeAll();
    SpriteFrameCache::instance().removeAll();
    TextureCache::instance().removeAll();
    TextureCache::instance().setByteLimit(TextureCache::kDefaultByteLimit); // a headless battle lifts it
}
} // namespace

void EngineFixture::SetUp() {
    // Saves are put in place before the operation returns, so that a test reads them at once; the
    // tests of the writer thread turn it on themselves.
    CommitWriter::instance().setInline(true);
    CommitWriter::instance().forgetFailures();
    installHeadlessPlatform();
    Director::instance().reset();
    dropCaches();
    clearMissingResources();
    FileUtils& files = FileUtils::instance();
    files.setSearchPaths({testpaths::resDir()});
    files.setWritablePath(testpaths::freshTempDir());
    // Disarms a write failure that an earlier test may have set.
    files.failAtomicWritesAt(AtomicWriteStep::None);
    // Has to follow setWritablePath(), so that the settings come from the new empty directory.
    SettingsStore::instance().reload();
    setTimeSource({});
    seedRandom(1);
    FontRegistry::instance().setDefaultFamily(FontRegistry::sansFamily());
}

void EngineFixture::TearDown() {
    CommitWriter::instance().setInline(true);
    Director::instance().reset();
    dropCaches();
}

// Rounds because a float quotient can fall just below a whole number and lose a frame. 0.02 s is
// 1.2 frames and runs one; 0.008 s is 0.48 and runs none.
void EngineFixture::step(float seconds) { stepFrames(int(std::lround(seconds / kFrame))); }

void EngineFixture::stepFrames(int frames) {
    for (int i = 0; i < frames; ++i)
        Director::instance().mainLoop(kFrame);
}

void EngineFixture::tapAt(Vec2 point) {
    TouchDispatcher* touches = Director::instance().getTouchDispatcher();
    // Both halves come without a frame between them, so no game time passes during the tap.
    touches->touchBegan(point);
    touches->touchEnded(point);
}
