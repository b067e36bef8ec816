/*
 * Checks text measuring and rendering, and the choice of a font face for a font name, on the
 * headless platform. The fixture takes the platform's rasterizer, and tests pass it a text with a
 * style, then compare sizes or pixels, mostly against a second text or style so that no exact
 * glyph measures are needed. The font registry is a singleton: a test that changes its default
 * family or font folder has to set it back, or later tests would draw with other faces.
 */
#include "engine/base/FileUtils.h"
#include "engine/platform/Platform.h"
#include "engine/render/FontRegistry.h"
#include "engine/sdl/HeadlessPlatform.h"
#include "engine/sdl/SdlTextRasterizer.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

using namespace engine;

namespace {
class TextRasterizerTest : public ::testing::Test {
protected:
    // The platform has to be installed before its rasterizer is fetched. A failed ASSERT in SetUp
    // makes GoogleTest skip the test body, so tests can use the pointer without checking it.
    void SetUp() override {
        installHeadlessPlatform();
        FileUtils::instance().setSearchPaths({testpaths::resDir()}); // the font folder, without fontconfig
        text = Platform::instance().textRasterizer();
        ASSERT_NE(text, nullptr);
    }
    static TextStyle style(std::string font, float size = 24) {
        TextStyle s;
        s.font = std::move(font);
        s.size = size;
        return s;
    }
    // Columns [first, last] that hold any ink; {-1, -1} for none.
    static std::pair<int, int> inkColumns(const Image& image) {
        // The first column doubles as the "nothing found yet" mark, which is why it starts below
        // any real column.
        std::pair<int, int> columns{-1, -1};
        // Going column by column, from left to right, means the first hit is the leftmost ink and
        // the latest hit the rightmost. The index picks the alpha byte, the fourth of each pixel;
        // values up to 128 are passed over, so faint smoothed edges do not count as ink.
        for (int x = 0; x < image.width; ++x)
            for (int y = 0; y < image.height; ++y)
                if (image.rgba[(size_t(y) * size_t(image.width) + size_t(x)) * 4 + 3] > 128) {
                    if (columns.first < 0) columns.first = x;
                    columns.second = x;
                }
        return columns;
    }
    // Borrowed from the platform; the fixture does not delete it.
    TextRasterizer* text = nullptr;
};

// Mixes an empty name, known names and one no system should have, since each of them must end in a
// face that can draw Chinese.
const char* const kFontNames[] = {"", "Arial", "Marker Felt", "STKaiti", "Unknown Face"};
} // namespace

TEST_F(TextRasterizerTest, EveryGameFontDrawsChineseWithRealGlyphs) {
    for (const char* font : kFontNames) {
        SCOPED_TRACE(font);
        Size size = text->measure("攻占城市", style(font, 32));
        // Four characters at size 32 would take about 128 pixels; asking for more than 96 leaves
        // room for narrower glyphs but not for a lost character.
        EXPECT_GT(size.width, 32 * 3);
        EXPECT_GE(size.height, 32);
        // Missing glyphs would all be the same box: two different characters must differ.
        auto zhong = text->render("中", style(font));
        auto guo = text->render("国", style(font));
        ASSERT_TRUE(zhong && guo);
        EXPECT_NE(zhong->rgba, guo->rgba);
    }
}

TEST_F(TextRasterizerTest, KaiFaceIsItsOwnFaceAndTheDefaultFamilyServesEveryOtherName) {
    FontRegistry& fonts = FontRegistry::instance();
    EXPECT_NE(fonts.fontFaceFor("STKaiti"), fonts.fontFaceFor("Arial"));
    EXPECT_EQ(fonts.fontFaceFor("Marker Felt"), fonts.fontFaceFor(""));
    fonts.setDefaultFamily(FontRegistry::kaiFamily());
    EXPECT_EQ(fonts.fontFaceFor("Arial"), fonts.fontFaceFor("STKaiti"));
    fonts.setDefaultFamily("No Such Family");
    // Kept as a copy, because the family is set back to sans before the comparison. The second
    // lookup of "Arial" then gives the true sans face to compare with.
    const FontFace fallback = fonts.fontFaceFor("Arial");
    fonts.setDefaultFamily(FontRegistry::sansFamily());
    EXPECT_EQ(fallback, fonts.fontFaceFor("Arial")) << "a family that is not installed falls back to sans";
}

TEST_F(TextRasterizerTest, WrapsChineseAndWordsAtTheWidth) {
    struct Case {
        const char* text;
        float wrap;
    } cases[] = {
        {"这是一段很长的中文文字用来测试自动换行是否正确", 150},
        {"several short words that cannot fit on one line", 150},
        {"unbreakablewordthatislongerthanthewrapwidth", 100},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        TextStyle wrapped = style("Arial");
        wrapped.wrapWidth = c.wrap;
        Size one = text->measure(c.text, style("Arial"));
        Size many = text->measure(c.text, wrapped);
        // Makes sure the text is too wide for one line, without which the two checks below would
        // prove nothing about wrapping.
        EXPECT_GT(one.width, c.wrap);
        // The third case has no spaces, so it can meet this only by breaking inside the word.
        EXPECT_LE(many.width, c.wrap);
        EXPECT_GE(many.height, 2 * one.height);
    }
}

TEST_F(TextRasterizerTest, LineBreaksAddLines) {
    Size one = text->measure("第一行", style(""));
    Size two = text->measure("第一行\n第二行", style(""));
    // Both lines hold three full-width characters, so the wider of the two is as wide as the first
    // alone.
    EXPECT_EQ(two.width, one.width);
    EXPECT_EQ(two.height, 2 * one.height);
}

TEST_F(TextRasterizerTest, EmptyTextHasNoSizeUnlessGivenAnArea) {
    EXPECT_EQ(text->measure("", style("")), Size());
    // Rendering gives an empty optional here, not an image of zero size.
    EXPECT_FALSE(text->render("", style("")));
    TextStyle boxed = style("");
    boxed.area = Size(80, 40);
    EXPECT_EQ(text->measure("", boxed), Size(80, 40));
}

TEST_F(TextRasterizerTest, TextAreaAlignsTheInk) {
    TextStyle boxed = style("Arial");
    // The image takes the size of the area, not of the text. The single glyph is far narrower than
    // 200 pixels, so its ink must start before column 10 when aligned left and end after column
    // 190 when aligned right.
    boxed.area = Size(200, 60);
    boxed.hAlign = TextHAlign::Left;
    auto left = text->render("天", boxed);
    boxed.hAlign = TextHAlign::Right;
    auto right = text->render("天", boxed);
    ASSERT_TRUE(left && right);
    EXPECT_EQ(left->width, 200);
    EXPECT_EQ(left->height, 60);
    EXPECT_LT(inkColumns(*left).first, 10);
    EXPECT_GT(inkColumns(*right).second, 190);
}

TEST_F(TextRasterizerTest, GlyphsAreWhiteOnTransparent) {
    auto image = text->render("字", style("", 40));
    ASSERT_TRUE(image);
    bool anyInk = false;
    // Steps through whole pixels of four bytes. The red byte has to be 255 even where alpha is 0,
    // so the shape lies in alpha alone and the text can be tinted when drawn.
    for (size_t i = 0; i < image->rgba.size(); i += 4) {
        EXPECT_EQ(image->rgba[i], 255);
        anyInk = anyInk || image->rgba[i + 3] == 255;
    }
    EXPECT_TRUE(anyInk);
}

TEST_F(TextRasterizerTest, MalformedUtf8NeverCrashes) {
    TextStyle wrapped = style("");
    // A narrow width sends the broken bytes through line wrapping too, where text is split between
    // characters.
    wrapped.wrapWidth = 30;
    // Covers bytes that never occur in UTF-8, a three-byte character missing its last byte after
    // valid letters, and a lone first byte of a two-byte character.
    for (std::string bad : {std::string("\xff\xfe"), std::string("ab\xe4\xb8"), std::string("\xc3")}) {
        // Results are ignored on purpose: what counts is that both calls return.
        text->measure(bad, wrapped);
        text->render(bad, wrapped);
    }
}

TEST_F(TextRasterizerTest, AHugeAreaIsMeasuredButNotRenderedAndAHugeWrapWidthIsNoWrap) {
    TextStyle huge = style("Arial");
    huge.area = Size(100000, 100000);
    // Measuring just reports the area and allocates no pixels, so it still answers. Rendering
    // would need 100000 × 100000 × 4 bytes.
    EXPECT_EQ(text->measure("中文", huge), huge.area);
    EXPECT_FALSE(text->render("中文", huge)) << "refused, not an image of 40 GB";

    TextStyle wide = style("Arial");
    // Far beyond the range of int, so the width cannot simply be converted to a pixel count.
    wide.wrapWidth = 1e30f;
    auto image = text->render("中文", wide);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->width, int(std::ceil(text->measure("中文", wide).width)));
}

namespace {
// A font folder holding the faces fontconfig picked for the two families, under their folder names.
std::string folderOfInstalledFaces(bool withKai) {
    // Finds each family's file by making it the default and asking for "Arial", a name the default
    // family serves. The folder then holds links to those files, so both routes read identical
    // font data. Must run while no font folder is set, and leaves sans as the default.
    FontRegistry& fonts = FontRegistry::instance();
    const std::string folder = testpaths::freshTempDir();
    for (const char* family : {FontRegistry::sansFamily(), FontRegistry::kaiFamily()}) {
        if (family == FontRegistry::kaiFamily() && !withKai) continue;
        fonts.setDefaultFamily(family);
        std::filesystem::create_symlink(fonts.fontFaceFor("Arial").file,
                                        folder + FontRegistry::folderFileOf(family));
    }
    fonts.setDefaultFamily(FontRegistry::sansFamily());
    return folder;
}
} // namespace

TEST_F(TextRasterizerTest, AFontFolderOfTheSameFilesDrawsTheSamePixels) {
    // Without fontconfig there are no installed faces to link to, so the comparison has no first
    // half.
    if (!FontRegistry::hasFontconfig()) GTEST_SKIP() << "the installed faces are found through fontconfig";
    FontRegistry& fonts = FontRegistry::instance();
    const std::string folder = folderOfInstalledFaces(true);
    std::vector<std::optional<Image>> installed, fromFolder;
    for (const char* font : {"Arial", "STKaiti"})
        installed.push_back(text->render("攻占城市 Lv.10", style(font)));
    fonts.setFontFolder(folder);
    for (const char* font : {"Arial", "STKaiti"})
        fromFolder.push_back(text->render("攻占城市 Lv.10", style(font)));
    EXPECT_EQ(fonts.fontFaceFor("STKaiti").file,
              folder + FontRegistry::folderFileOf(FontRegistry::kaiFamily()));
    // Set back before the ASSERT below, which leaves the test at once on failure and would
    // otherwise keep the temporary folder in use for later tests.
    fonts.setFontFolder("");
    ASSERT_TRUE(installed[0] && installed[1] && fromFolder[0] && fromFolder[1]);
    // Guards the comparison below: if both names drew the same face, a mix-up of the two files
    // would go unnoticed.
    EXPECT_NE(installed[0]->rgba, installed[1]->rgba) << "the Kai face is a face of its own";
    for (size_t i = 0; i < installed.size(); ++i) {
        EXPECT_EQ(installed[i]->width, fromFolder[i]->width);
        EXPECT_EQ(installed[i]->rgba, fromFolder[i]->rgba);
    }
}

TEST_F(TextRasterizerTest, AFontFolderWithoutAFaceFallsBackToSansOrDrawsNothing) {
    if (!FontRegistry::hasFontconfig()) GTEST_SKIP() << "the installed faces are found through fontconfig";
    FontRegistry& fonts = FontRegistry::instance();
    // The argument is evaluated first, so the installed faces are looked up before the folder
    // replaces them.
    fonts.setFontFolder(folderOfInstalledFaces(false));
    EXPECT_EQ(fonts.fontFaceFor("STKaiti"), fonts.fontFaceFor("Arial")) << "no Kai file: the sans face";
    EXPECT_TRUE(text->render("中", style("STKaiti")));
    // A folder with no fonts at all: the lookup gives a default-constructed face, and measuring
    // and rendering must cope with it.
    fonts.setFontFolder(testpaths::freshTempDir());
    EXPECT_EQ(fonts.fontFaceFor("Arial"), FontFace());
    EXPECT_EQ(text->measure("中文", style("Arial")), Size());
    EXPECT_FALSE(text->render("中文", style("Arial"))) << "no face: no text, no crash";
    fonts.setFontFolder("");
    EXPECT_NE(fonts.fontFaceFor("Arial"), FontFace()) << "back to the installed faces";
}

TEST_F(TextRasterizerTest, TextsDrawTheSameAfterTheFontPagesWereGivenBack) {
    // Separate from the fixture's rasterizer, which never gives its memory back in this test and
    // so supplies the reference pixels.
    SdlTextRasterizer released; // its own mappings, given back between texts
    for (const char* font : {"", "STKaiti"}) {
        SCOPED_TRACE(font);
        ASSERT_TRUE(released.render("攻占城市", style(font)));
        // The first render above matters: it makes sure a face has been opened and used before its
        // memory is given back.
        released.releaseMemory();
        // A new size opens the face again over the given-back pages and loads new glyphs.
        auto again = released.render("梁山好汉，天下太平", style(font, 30));
        auto expected = text->render("梁山好汉，天下太平", style(font, 30));
        ASSERT_TRUE(again && expected);
        EXPECT_EQ(again->rgba, expected->rgba);
    }
}
