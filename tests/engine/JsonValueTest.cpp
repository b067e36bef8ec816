/*
 * Pins down how JsonValue parses, reads, builds and writes JSON. Tables of texts go through
 * parse() or parseElements(), and the result is mostly compared through toCompactString(), which
 * gives one exact spelling for a value. Reading is lenient, with wrong kinds and missing members
 * giving zero or empty, while parsing is strict and refuses the whole document. The remaining
 * tests cover chained building, copies that do not share changes, and member order in larger
 * objects.
 */
#include "engine/base/JsonValue.h"

#include <gtest/gtest.h>

#include <string>

using engine::JsonValue;

// Each text breaks one strict rule, such as single quotes, a trailing comma, a comment, a leading
// zero, invalid UTF-8 or text after the end. None may yield a partial document.
TEST(JsonValueTest, BadDocumentsDoNotParse) {
    const std::string cases[] = {
        "",
        "   ",
        "{",
        "{\"a\": 1",
        "{\"a\": 1}}",
        "{\"a\": 1} trailing",
        "{'a': 1}",
        "{a: 1}",
        "{\"a\": 1,}",
        "[1, 2,]",
        "// comment\n{}",
        "{\"a\": NaN}",
        "{\"a\": 01}",
        "{\"a\": \"\xff\xfe\"}",
        "{\"a\": \"unterminated}",
        "{\"a\": \"\\x41\"}",
    };
    for (const auto& text : cases) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(JsonValue::parse(text));
    }
}

TEST(JsonValueTest, NestingDeeperThan64LevelsIsRefused) {
    // Builds depth opening brackets followed by as many closing ones, so nested(2) is [[]].
    auto nested = [](int depth) { return std::string(size_t(depth), '[') + std::string(size_t(depth), ']'); };
    EXPECT_TRUE(JsonValue::parse(nested(64)));
    EXPECT_FALSE(JsonValue::parse(nested(65)));
    // A very deep text must be refused rather than use up the stack.
    EXPECT_FALSE(JsonValue::parse(nested(1'000'000)));
    // Brackets inside strings do not count.
    EXPECT_TRUE(JsonValue::parse("[\"" + std::string(100, '[') + "\"]"));
}

// A leading byte order mark is skipped, and escapes are written back as plain UTF-8. Half a
// surrogate pair, malformed UTF-8 and raw control characters inside strings are refused.
TEST(JsonValueTest, TextsAndNumbersReadAsStrictJsonHasThem) {
    using namespace std::string_literals;
    // For numbers the written form shows the kind chosen: 9223372036854775807 stays an integer,
    // one more becomes a floating-point value, 1E+2 is written 100.0 and -0 becomes 0. Too small a
    // number such as 1e-400 reads as 0.0, but 1e400 is refused.
    struct Case {
        std::string text;
        const char* written; ///< null when refused
    } cases[] = {
        {"\xEF\xBB\xBF[1]", "[1]"},
        {"[1]\0\0"s, "[1]"}, // zeros padding the file end it
        {" \t\r\n[ 1 , {\"a\" : [ ] } ] \n", R"([1,{"a":[]}])"},
        {R"(["\u00e9\ud83d\ude00\/"])", "[\"é😀/\"]"},
        {R"(["\ud83d"])", nullptr},
        {R"(["\ude00"])", nullptr},
        {R"(["\ud83d\u0041"])", nullptr},
        {R"(["\u12"])", nullptr},
        {"[\"\xe4\xb8\xad\"]", "[\"中\"]"},
        {"[\"\xe4\xb8\"]", nullptr},
        {"[\"\xc0\xaf\"]", nullptr},         // overlong
        {"[\"\xed\xa0\x80\"]", nullptr},     // a surrogate
        {"[\"\xf4\x90\x80\x80\"]", nullptr}, // past U+10FFFF
        {"[\"a\tb\"]", nullptr},
        {"[\"a\0b\"]"s, nullptr},
        {"[-0,9223372036854775807,-9223372036854775808]", "[0,9223372036854775807,-9223372036854775808]"},
        {"[9223372036854775808]", "[9.223372036854776e+18]"},
        {"[1E+2,1e-400]", "[100.0,0.0]"},
        {"[1e400]", nullptr},
        {"[1.]", nullptr},
        {"[.5]", nullptr},
        {"[-]", nullptr},
        {"[+1]", nullptr},
        {"[tru]", nullptr},
        {"{\"a\" 1}", nullptr},
        {"{1:2}", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        auto doc = JsonValue::parse(c.text);
        ASSERT_EQ(bool(doc), c.written != nullptr);
        if (doc) {
            EXPECT_EQ(doc->toCompactString(), c.written);
        }
    }
}

TEST(JsonValueTest, AListIsHandedOverAnElementAtATime) {
    using namespace std::string_literals;
    struct Case {
        std::string text;
        bool list;
        size_t count;
        const char* elements; ///< handed over, written one after another
    } cases[] = {
        {R"([1,{"a":[2,3],"b":"x,]"},"[",[]])", true, 4, R"(1{"a":[2,3],"b":"x,]"}"["[])"},
        {" [ ] ", true, 0, ""},
        {"null", true, 0, ""},
        // Cut or followed by more: what came before the fault is handed over all the same, but
        // no room is asked for it.
        {"[1,2", false, 0, "12"},
        {"[1] x", false, 0, "1"},
        {"[1,2]\0\0"s, true, 2, "12"},
        {R"({"a":1,"b":2})", false, 0, ""},
        {"5", false, 0, ""},
        {"", false, 0, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // Starting from 99 shows that the count callback is called in each case, even when the
        // number it passes is 0.
        size_t count = 99;
        std::string elements;
        // For [1,2 the call returns false and reports 0, yet both elements arrive and give "12". A
        // caller must therefore look at the result before relying on the elements. The text null
        // counts as an empty list, while an object or a plain number does not.
        const bool list = JsonValue::parseElements(
            c.text, [&count](size_t n) { count = n; },
            [&elements](JsonValue v) { elements += v.toCompactString(); });
        EXPECT_EQ(list, c.list);
        EXPECT_EQ(count, c.count);
        EXPECT_EQ(elements, c.elements);
    }
}

TEST(JsonValueTest, MissingMembersAndWrongKindsReadAsZeroOrEmpty) {
    auto doc = JsonValue::parse(R"({"n": 7, "s": "text", "list": [1, 2], "obj": {"k": true}, "nul": null})");
    ASSERT_TRUE(doc);
    const JsonValue& d = *doc;
    EXPECT_EQ(d["n"].asInt(), 7);
    EXPECT_EQ(d["s"].asString(), "text");
    EXPECT_EQ(d["absent"].asInt(), 0);
    EXPECT_EQ(d["absent"].asString(), "");
    // A missing member reads as null, and null can be indexed again, so a chain of lookups needs
    // no checks on the way.
    EXPECT_TRUE(d["absent"]["deeper"][3].isNull());
    EXPECT_EQ(d["s"].asInt(), 0);
    EXPECT_EQ(d["n"].asString(), "");
    EXPECT_EQ(d["list"].asInt(), 0);
    // Kinds are not converted: true is not 1 as an integer, and 7 is not true as a boolean.
    EXPECT_EQ(d["obj"]["k"].asInt(), 0);
    EXPECT_EQ(d["nul"].asInt(), 0);
    EXPECT_FALSE(d["n"].asBool());
    EXPECT_EQ(d["list"][1].asInt(), 2);
    EXPECT_TRUE(d["list"][2].isNull());
    // Negative indexes do not count from the end.
    EXPECT_TRUE(d["list"][-1].isNull());
    // Objects have no numeric index and lists have no names, so both lookups give null.
    EXPECT_TRUE(d[0].isNull());
    EXPECT_TRUE(d["list"]["n"].isNull());
    // The member holding null counts too, which makes five.
    EXPECT_EQ(d.size(), 5u);
    EXPECT_EQ(d["list"].size(), 2u);
    EXPECT_EQ(d["n"].size(), 0u);
}

// The fraction is cut off towards zero before the range is checked, so 2147483647.5 still fits and
// gives 2147483647. Values outside the range become 0 and are not clamped to the nearest limit.
TEST(JsonValueTest, NumbersOutsideSigned32BitsReadAsZero) {
    struct Case {
        const char* number;
        int expected;
    } cases[] = {
        {"2147483647", 2147483647},
        {"-2147483648", -2147483647 - 1},
        {"2147483648", 0},
        {"-2147483649", 0},
        {"18446744073709551615", 0},
        {"1e300", 0},
        {"-1e300", 0},
        {"3.9", 3},
        {"-3.9", -3},
        {"2147483647.5", 2147483647},
        {"2147483648.0", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.number);
        auto doc = JsonValue::parse(std::string("[") + c.number + "]");
        ASSERT_TRUE(doc);
        EXPECT_EQ((*doc)[0].asInt(), c.expected);
    }
}

TEST(JsonValueTest, CompactWriterPutsTheDocumentOnOneLineAndReadsBack) {
    JsonValue record = JsonValue::object();
    record.set("name", "宋江\n及时雨").set("level", 3).set("ratio", 0.5).set("flag", true);
    JsonValue list = JsonValue::array();
    list.append(record).append(JsonValue()).append(-7);
    std::string text = list.toCompactString();
    // The line break inside the name is written as a backslash and an n, so the output keeps to
    // one line.
    EXPECT_EQ(text.find('\n'), std::string::npos);
    EXPECT_EQ(text, R"([{"name":"宋江\n及时雨","level":3,"ratio":0.5,"flag":true},null,-7])");
    auto back = JsonValue::parse(text);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->toCompactString(), text);
    EXPECT_EQ((*back)[0]["name"].asString(), "宋江\n及时雨");
}

TEST(JsonValueTest, BuildersReplaceMembersAndOnlyTurnNullIntoContainers) {
    JsonValue v;
    // The first set() turns the null value into an object. Setting "a" again replaces its value in
    // place, so it stays ahead of "b".
    v.set("a", 1).set("b", 2).set("a", 3);
    EXPECT_EQ(v.toCompactString(), R"({"a":3,"b":2})");
    JsonValue number(5);
    // On a number both calls change nothing, but they still return the value so that chaining
    // works.
    number.set("a", 1).append(2);
    EXPECT_EQ(number.toCompactString(), "5");
    JsonValue list;
    list.append("x");
    EXPECT_TRUE(list.isArray());
}

TEST(JsonValueTest, CopiesAreIndependent) {
    auto original = JsonValue::parse(R"({"list": [1]})");
    ASSERT_TRUE(original);
    JsonValue copy = *original;
    copy.set("list", JsonValue::array());
    EXPECT_EQ(original->toCompactString(), R"({"list":[1]})");
    EXPECT_EQ(copy.toCompactString(), R"({"list":[]})");
    // A value given a part of itself keeps the part.
    JsonValue nested = *original;
    // The source lies inside the value being overwritten, so it must not be destroyed before it
    // has been taken over.
    nested = nested["list"];
    EXPECT_EQ(nested.toCompactString(), "[1]");
    JsonValue scalars = JsonValue::array();
    scalars.append(true).append(-3).append(2.5).append("x");
    JsonValue moved = std::move(scalars);
    // Copying after the move checks that the moved-to value owns its contents in full.
    const JsonValue copied = moved;
    EXPECT_EQ(copied.toCompactString(), R"([true,-3,2.5,"x"])");
}

TEST(JsonValueTest, LargeObjectsKeepDocumentOrderAndTheLastValueOfARepeatedKey) {
    // The key k1 appears twice in each text, first with a number and near the end with a string.
    for (int members : {3, 17, 40}) {
        SCOPED_TRACE(members);
        std::string text = "{";
        for (int k = 0; k < members; ++k)
            text += "\"k" + std::to_string(k) + "\":" + std::to_string(k) + ",";
        text += "\"k1\":\"again\",\"last\":{\"k0\":[1,2.5,null,\"\\u00e9\"]}}";
        auto doc = JsonValue::parse(text);
        ASSERT_TRUE(doc);
        // The repeated key counts once: with 3 members there are k0, k1, k2 and last, so 4.
        EXPECT_EQ(doc->size(), size_t(members) + 1);
        // The later value wins, but the key keeps the place of its first appearance.
        EXPECT_EQ(doc->memberNames()[1], "k1");
        EXPECT_EQ((*doc)["k1"].asString(), "again");
        EXPECT_EQ((*doc)["k" + std::to_string(members - 1)].asInt(), members - 1);
        EXPECT_TRUE(doc->hasMember("last"));
        EXPECT_FALSE(doc->hasMember("k" + std::to_string(members)));
        EXPECT_EQ((*doc)["last"].toCompactString(), R"({"k0":[1,2.5,null,"é"]})");

        JsonValue copy = *doc;
        // Replacing k0 and adding a member changes only the copy; the parsed document still reads
        // 0 for k0.
        copy.set("k0", "changed").set("new", 1);
        EXPECT_EQ(copy["k0"].asString(), "changed");
        EXPECT_EQ(copy.memberNames().back(), "new");
        EXPECT_EQ((*doc)["k0"].asInt(), 0);
        EXPECT_EQ(JsonValue::parse(copy.toCompactString())->toCompactString(), copy.toCompactString());
    }
}
