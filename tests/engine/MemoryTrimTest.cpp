/*
 * Checks when MemoryTrim calls its callback: once enough texture bytes have been released and a
 * run of frames without releases has followed. The tests drop textures, end frames by hand and
 * count the calls.
 */
#include "engine/scene/MemoryTrim.h"
#include "engine/render/Texture.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {
// A texture of about the bytes given, dropped at once (as a closed page drops its texts).
void letGo(size_t bytes) {
    // Four bytes a pixel in a single row: 1024 bytes give a 256 × 1 image.
    const int side = 1, width = int(bytes / 4);
    makeRef<Texture>(Image{width, side, std::vector<uint8_t>(bytes, 0)}, "let go");
}

class MemoryTrimTest : public ::testing::Test {
protected:
    int trims = 0;
    MemoryTrim trim{[this] { ++trims; }};

    void frames(int n) {
        for (int i = 0; i < n; ++i)
            trim.frameEnded();
    }
};
} // namespace

TEST_F(MemoryTrimTest, TrimsOnceQuietFramesAfterAPageWentAndNotInItsFrame) {
    letGo(MemoryTrim::kDueBytes);
    frames(MemoryTrim::kQuietFrames); // the frame it went in, then one short of quiet
    EXPECT_EQ(trims, 0);
    frames(1);
    EXPECT_EQ(trims, 1);
    frames(10 * MemoryTrim::kQuietFrames);
    EXPECT_EQ(trims, 1) << "nothing went since";
}

TEST_F(MemoryTrimTest, SmallReleasesAddUpAndChurnPutsItOff) {
    struct Case {
        const char* what;
        size_t bytesEachFrame;
        int framesLettingGo;
        int trimsAfterQuiet;
    };
    // Four eighths stay below the due amount, eight eighths reach it, and many times the amount
    // still gives a single trim.
    const Case cases[] = {
        {"less than due", MemoryTrim::kDueBytes / 8, 4, 0},
        {"adding up to due", MemoryTrim::kDueBytes / 8, 8, 1},
        {"going every frame", MemoryTrim::kDueBytes, 5 * MemoryTrim::kQuietFrames, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        trims = 0;
        // Without this, the half left over from the first case would count towards the second.
        trim.reset();
        for (int i = 0; i < c.framesLettingGo; ++i) {
            letGo(c.bytesEachFrame);
            frames(1);
        }
        EXPECT_EQ(trims, 0) << "not while textures go";
        // The last release's own frame has already ended in the loop, so no extra frame is needed
        // here.
        frames(MemoryTrim::kQuietFrames);
        EXPECT_EQ(trims, c.trimsAfterQuiet);
    }
}
