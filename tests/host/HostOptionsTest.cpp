/*
 * Feeds argument lists to the options parser and checks that it yields either a filled result or
 * none plus an error text.
 */
#include "hosts/desktop/HostOptions.h"

#include <gtest/gtest.h>

TEST(HostOptions, ReadsEveryOptionAndDefaultsTheRest) {
    std::string error;
    auto o = HostOptions::parse({"--res", "r", "--data", "d", "--frame", "1080x1920", "--seed", "42",
                                 "--headless", "--script", "s.txt"},
                                error);
    // Ends the test on failure, because the lines below dereference the result.
    ASSERT_TRUE(o) << error;
    EXPECT_EQ(o->resDir, "r");
    EXPECT_EQ(o->dataDir, "d");
    EXPECT_EQ(o->frame, engine::Size(1080, 1920));
    EXPECT_EQ(o->seed, 42u);
    EXPECT_TRUE(o->headless);
    EXPECT_EQ(o->script, "s.txt");

    auto defaults = HostOptions::parse({}, error);
    ASSERT_TRUE(defaults);
    EXPECT_EQ(defaults->frame, engine::Size(640, 960));
    EXPECT_FALSE(defaults->seed);
    EXPECT_FALSE(defaults->headless);
    EXPECT_TRUE(defaults->resDir.empty() && defaults->dataDir.empty() && defaults->script.empty());
}

TEST(HostOptions, RefusesWhatItCannotUseWithAReason) {
    // 4294967296 is 2^32, one more than 32 unsigned bits hold; "12abc" catches a parser that stops
    // at the first non-digit, and "--res" lacks its value.
    const std::vector<std::vector<std::string>> bad = {
        {"--frame", "640"},       {"--frame", "0x960"},
        {"--frame", "640x960x2"}, {"--frame", "-640x960"},
        {"--seed", "-1"},         {"--seed", "4294967296"},
        {"--seed", "12abc"},      {"--res"},
        {"--fullscreen"},         {"game.txt"},
    };
    for (const auto& args : bad) {
        // Fresh per case, so an earlier message cannot satisfy the check below.
        std::string error;
        EXPECT_FALSE(HostOptions::parse(args, error)) << args[0];
        EXPECT_FALSE(error.empty()) << args[0];
    }
}
