/*
 * Checks that formatted() returns the complete printf-style text for empty, UTF-8, smallest-int
 * and 600-character arguments.
 */
#include "core/Formatted.h"

#include <gtest/gtest.h>

#include <string>

TEST(FormattedTest, TextComesOutWholeWhateverItsLength) {
    EXPECT_EQ(formatted("Lv:%d", 12), "Lv:12");
    EXPECT_EQ(formatted("%s %d级", "宋江", -2147483647 - 1), "宋江 -2147483648级");
    EXPECT_EQ(formatted("%s", ""), "");
    const std::string name(600, 'x');
    EXPECT_EQ(formatted("必杀技:%s!", name.c_str()), "必杀技:" + name + "!");
}
