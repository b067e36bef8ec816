/*
 * Checks that equal texts end up as one stored copy, judged by the address c_str() returns, and
 * that a text still compares, joins and clears like a std::string. The second test repeats the
 * address check while eight threads make the same fifty texts at once.
 */
#include "core/SharedText.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

TEST(SharedTextTest, EqualTextsShareOneCopyAndReadAsStrings) {
    const SharedText name = std::string("宋江");
    const SharedText again = "宋江";
    EXPECT_EQ(name.c_str(), again.c_str());
    EXPECT_TRUE(name == again);
    EXPECT_TRUE(name == "宋江");
    EXPECT_TRUE(name == std::string("宋江"));
    EXPECT_FALSE(name == SharedText("宋"));
    EXPECT_EQ(name + "+2", "宋江+2");
    EXPECT_EQ(std::string("+") + name, "+宋江");
    const std::string& read = name;
    EXPECT_EQ(read, "宋江");
    EXPECT_EQ(name.size(), read.size());

    SharedText text = "addbutton.png";
    text.clear();
    EXPECT_TRUE(text.empty());
    EXPECT_EQ(text.str(), "");
    EXPECT_TRUE(text == SharedText(""));
    EXPECT_TRUE(SharedText().empty());
}

TEST(SharedTextTest, TextsMadeOnSeveralThreadsAtOnceStillShareOneCopy) {
    constexpr int kThreads = 8, kTexts = 50, kRounds = 200;
    std::vector<std::vector<const char*>> seen(kThreads, std::vector<const char*>(kTexts));
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([t, &seen] {
            // Each thread writes only its own row of seen, so the vectors need no lock. Later
            // rounds overwrite earlier addresses, and the rows are compared after the joins.
            for (int round = 0; round < kRounds; ++round)
                for (int k = 0; k < kTexts; ++k)
                    seen[t][k] = SharedText("thread text " + std::to_string(k)).c_str();
        });
    for (std::thread& thread : threads)
        thread.join();
    for (int t = 1; t < kThreads; ++t)
        EXPECT_EQ(seen[t], seen[0]);
}
