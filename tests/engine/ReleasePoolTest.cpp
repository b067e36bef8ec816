/*
 * Checks that the release pool holds a reference to autoreleased objects until it is cleared,
 * using a class that counts its live instances.
 */
#include "engine/base/ReleasePool.h"
#include "engine/base/Ref.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {
// Counts its live instances; may autorelease another one when it dies.
class Tracked : public Ref {
public:
    explicit Tracked(bool spawnOnDeath = false) : m_spawn(spawnOnDeath) { ++alive; }
    ~Tracked() override {
        --alive;
        // Runs inside the pool's clear, so a new object joins the pool while it is being emptied.
        if (m_spawn) (new Tracked)->autorelease();
    }
    // Shared by all tests here, so each must bring it back to zero.
    static inline int alive = 0;

private:
    bool m_spawn;
};
} // namespace

TEST(ReleasePoolTest, AnAutoreleasedObjectLivesUntilTheEndOfTheFrame) {
    (new Tracked)->autorelease();
    EXPECT_EQ(Tracked::alive, 1);
    ReleasePool::instance().clear();
    EXPECT_EQ(Tracked::alive, 0);
}

TEST(ReleasePoolTest, AHandleKeepsAnAutoreleasedObjectBeyondTheFrame) {
    RefPtr<Tracked> kept = makeRef<Tracked>();
    kept->autorelease();
    // One reference belongs to the handle and one to the pool.
    EXPECT_EQ(kept->referenceCount(), 2u);
    ReleasePool::instance().clear();
    EXPECT_EQ(kept->referenceCount(), 1u);
    kept.reset();
    EXPECT_EQ(Tracked::alive, 0);
}

TEST(ReleasePoolTest, ObjectsAutoreleasedWhileClearingAreReleasedToo) {
    (new Tracked(true))->autorelease();
    // One pass over the first entry is not enough: its destructor adds a second object, which must
    // go as well.
    ReleasePool::instance().clear();
    EXPECT_EQ(Tracked::alive, 0);
    EXPECT_EQ(ReleasePool::instance().size(), 0u);
}
