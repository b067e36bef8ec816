#include "engine/base/LineBreak.h"
#include "engine/base/FileUtils.h"
#include "engine/platform/Platform.h"
#include "engine/sdl/HeadlessPlatform.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;

TEST(LineBreakTest, BreakOpportunities) {
    struct Case {
        char32_t before, after;
        bool breaks;
    };
    // The rule depends on the order of the pair: closing marks may not start a line but may end
    // one, and opening marks the reverse. Latin letters hold together, while a Chinese character
    // may part from a letter on either side.
    const Case cases[] = {
        {U'城', U'市', true},  {U'a', U'城', true},   {U'城', U'a', true},   {U'a', U'b', false},
        {U'a', U' ', true},    {U'城', U'，', false}, {U'城', U'。', false}, {U'城', U'！', false},
        {U'城', U'？', false}, {U'城', U'；', false}, {U'城', U'：', false}, {U'城', U'」', false},
        {U'城', U'』', false}, {U'城', U'）', false}, {U'城', U'、', false}, {U'城', U'…', false},
        {U'「', U'城', false}, {U'『', U'城', false}, {U'（', U'城', false}, {U'《', U'城', false},
        {U'“', U'城', false},  {U'，', U'城', true},  {U'」', U'城', true},  {U'城', U'「', true},
        {U'城', U',', false},  {U'(', U'城', false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(uint32_t(c.before)) + " " + std::to_string(uint32_t(c.after)));
        EXPECT_EQ(mayBreakBetween(c.before, c.after), c.breaks);
    }
}

TEST(LineBreakTest, DecodesUtf8AndRefusesMalformedBytes) {
    // The pair holds the code point and the number of bytes it took up.
    EXPECT_EQ(decodeUtf8At("a", 0), std::make_pair(char32_t(U'a'), size_t(1)));
    EXPECT_EQ(decodeUtf8At("城", 0), std::make_pair(char32_t(U'城'), size_t(3)));
    EXPECT_EQ(decodeUtf8At("\xE5\x9F", 0).first, char32_t(0xFFFD));
    // A stray continuation byte yields the replacement character and a length of 1, so a caller
    // stepping by the length still moves forward.
    EXPECT_EQ(decodeUtf8At("\x80", 0), std::make_pair(char32_t(0xFFFD), size_t(1)));
}

// Wrapped through the real font at five characters a line: the break moves back one character
// rather than start a line with the comma or end one with the opening quote, so the widest line
// holds four characters instead of five.
TEST(LineBreakTest, WrappedTextKeepsPunctuationWithItsCharacter) {
    installHeadlessPlatform();
    FileUtils::instance().setSearchPaths({testpaths::resDir()}); // the font folder, without fontconfig
    TextRasterizer* text = Platform::instance().textRasterizer();
    ASSERT_NE(text, nullptr);
    TextStyle style;
    style.font = "Arial";
    style.size = 20;
    const Size glyph = text->measure("城", style);
    style.wrapWidth = glyph.width * 5.5f;
    for (const char* sample : {"城市城市城，城市", "城市城市「城」市"}) {
        SCOPED_TRACE(sample);
        const Size box = text->measure(sample, style);
        EXPECT_NEAR(box.height / glyph.height, 2, 0.01);
        EXPECT_LT(box.width, glyph.width * 4.5f);
    }
}
