/*
 * Checks that a seed makes the random numbers repeatable, that a peek leaves the stream where it
 * was, and that the clock follows a supplied time source.
 */
#include "engine/base/Random.h"
#include "engine/base/WallClock.h"

#include <gtest/gtest.h>

#include <vector>

using namespace engine;

TEST(RandomTest, ASeedRepeatsBothSequences) {
    auto draw = [] {
        std::vector<int64_t> values;
        // Even turns draw from random31 and odd ones from random32, so the seed has to restart
        // both streams for the lists to match.
        for (int i = 0; i < 50; ++i)
            values.push_back(i % 2 ? int64_t(random32()) : int64_t(random31()));
        return values;
    };
    seedRandom(7);
    auto first = draw();
    seedRandom(7);
    EXPECT_EQ(draw(), first);
    seedRandom(8);
    EXPECT_NE(draw(), first);
}

TEST(RandomTest, APeekTellsTheNextWideNumberWithoutDrawingIt) {
    seedRandom(3);
    const uint32_t peeked = peekRandom32();
    EXPECT_EQ(peekRandom32(), peeked);
    random31(); // the other stream
    EXPECT_EQ(random32(), peeked);
    const uint32_t next = peekRandom32();
    EXPECT_NE(next, peeked);
    EXPECT_EQ(random32(), next);
}

TEST(RandomTest, ThirtyOneBitNumbersAreNeverNegative) {
    seedRandom(1);
    for (int i = 0; i < 10000; ++i)
        ASSERT_GE(random31(), 0);
}

TEST(WallClockTest, TheTimeSourceDrivesLocalTimeAndBack) {
    std::time_t fixed = 1'700'000'000;
    // The source captures the variable by reference, so changing it below moves the clock.
    setTimeSource([&] { return fixed; });
    std::tm local = localNow();
    EXPECT_EQ(makeCalendarTime(local), fixed);
    fixed += 3600;
    EXPECT_EQ(currentTime(), fixed);
    local.tm_hour += 1;
    EXPECT_EQ(makeCalendarTime(local), fixed) << "fields out of range are normalised";
    // An empty source brings back the system clock; the lambda refers to a local and must not
    // outlive this test.
    setTimeSource({});
    EXPECT_NEAR(double(currentTime()), double(std::time(nullptr)), 5);
}
