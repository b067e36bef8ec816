/*
 * Loads sprite sheets from plist texts and checks that frames come out with the right rectangle,
 * offset, size, rotation and texture, and that bad input adds no frames and is reported. The
 * fixture points the file search at a fresh temporary folder; tests write plists and pictures
 * there, load them by relative name and look frames up by name. The caches, search paths and
 * missing-resource list are process-wide singletons or globals, so set-up clears leftovers and
 * tear-down restores the paths. Log checks capture standard output around the calls under test.
 */
#include "engine/render/SpriteFrameCache.h"
#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/platform/Platform.h"
#include "engine/render/AnimationCache.h"
#include "engine/render/TextureCache.h"
#include "engine/sdl/HeadlessPlatform.h"
#include "engine/ui/LayoutReader.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>

using namespace engine;

namespace {
// The two rectangles at x = 50 test the bounds check on a 64 × 32 sheet. Turned, 1002.png covers x
// 50 to 60 and y 0 to 30 and fits; outside.png has the same numbers unturned, would reach x = 80,
// and must be skipped. The last two tests search this text for exact substrings, so edits to the
// picture name entry affect them.
const char* const kFormat2 = R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">
<plist version="1.0">
<dict>
    <key>frames</key>
    <dict>
        <key>1001.png</key>
        <dict>
            <key>frame</key><string>{{0,0},{20,30}}</string>
            <key>offset</key><string>{1,-2}</string>
            <key>rotated</key><false/>
            <key>sourceColorRect</key><string>{{3,0},{20,30}}</string>
            <key>sourceSize</key><string>{24,34}</string>
        </dict>
        <key>1002.png</key>
        <dict>
            <key>frame</key><string>{{50,0},{30,10}}</string>
            <key>offset</key><string>{0,0}</string>
            <key>rotated</key><true/>
            <key>sourceSize</key><string>{30,10}</string>
        </dict>
        <key>outside.png</key>
        <dict>
            <key>frame</key><string>{{50,0},{30,10}}</string>
            <key>rotated</key><false/>
        </dict>
    </dict>
    <key>metadata</key>
    <dict>
        <key>format</key><integer>2</integer>
        <key>textureFileName</key><string>sheet.png</string>
        <key>size</key><string>{64,32}</string>
    </dict>
</dict>
</plist>
)";

// Format 3 uses other keys for the same facts (textureRect, spriteOffset, textureRotated) and adds
// aliases, further names for one frame. The fractional offset -1.5 shows that offsets are not read
// as whole numbers.
const char* const kFormat3 = R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0">
<dict>
    <key>frames</key>
    <dict>
        <key>2001.png</key>
        <dict>
            <key>aliases</key><array><string>2001-copy.png</string></array>
            <key>spriteOffset</key><string>{-1.5,2}</string>
            <key>spriteSize</key><string>{10,20}</string>
            <key>spriteSourceSize</key><string>{16,24}</string>
            <key>textureRect</key><string>{{4,8},{10,20}}</string>
            <key>textureRotated</key><true/>
        </dict>
    </dict>
    <key>metadata</key>
    <dict>
        <key>format</key><integer>3</integer>
        <key>realTextureFileName</key><string>sheet3.png</string>
    </dict>
</dict>
</plist>
)";

class SpriteFrameCacheTest : public ::testing::Test {
protected:
    // The old search paths must be saved before they are replaced, or tear-down would restore the
    // temporary folder. Clearing the missing-resource list matters because a name is logged once;
    // a name left over from an earlier test would be silent here.
    void SetUp() override {
        installHeadlessPlatform();
        dir = testpaths::freshTempDir();
        saved = FileUtils::instance().searchPaths();
        FileUtils::instance().setSearchPaths({dir});
        SpriteFrameCache::instance().removeAll();
        TextureCache::instance().removeAll();
        clearMissingResources();
    }
    // Animations are dropped as well, since one of the tests registers some under a fixed name.
    // Restoring the search paths keeps later tests from looking in this test's folder.
    void TearDown() override {
        SpriteFrameCache::instance().removeAll();
        TextureCache::instance().removeAll();
        AnimationCache::instance().removeAll();
        FileUtils::instance().setSearchPaths(saved);
    }
    // Joins dir and name without adding a separator, so dir has to end in one. Parent folders are
    // made first because ofstream does not create them; "effects/effect3.plist" needs that.
    void write(const std::string& name, const std::string& text) const {
        std::filesystem::create_directories(std::filesystem::path(dir + name).parent_path());
        std::ofstream(dir + name) << text;
    }
    // Writes a uniform picture, four bytes per pixel, all 200; only its size matters to the tests.
    // A failed ASSERT_TRUE here returns from this helper alone, and the calling test carries on
    // with the failure recorded.
    void writePng(const std::string& name, int width, int height) const {
        Image image{width, height, std::vector<uint8_t>(size_t(width) * size_t(height) * 4, 200)};
        std::filesystem::create_directories(std::filesystem::path(dir + name).parent_path());
        ASSERT_TRUE(Platform::instance().imageDecoder()->savePng(image, dir + name));
    }
    // Runs fn and returns what it printed.
    template <class Fn> static std::string printedBy(Fn fn) {
        // GoogleTest allows one stdout capture at a time, so calls to this helper must not be
        // nested.
        testing::internal::CaptureStdout();
        fn();
        return testing::internal::GetCapturedStdout();
    }
    // Gives a null reference for a name without a frame, which the tests use to check that nothing
    // was added.
    static RefPtr<SpriteFrame> frame(const std::string& name) {
        return SpriteFrameCache::instance().spriteFrameByName(name);
    }

    std::string dir;
    std::vector<std::string> saved;
};
} // namespace

TEST_F(SpriteFrameCacheTest, Format2SheetGivesFramesWithOffsetsAndRotation) {
    writePng("sheet.png", 64, 32);
    write("effect1.plist", kFormat2);
    std::string log =
        printedBy([] { SpriteFrameCache::instance().addSpriteFramesWithFile("effect1.plist"); });

    auto plain = frame("1001.png");
    ASSERT_TRUE(plain);
    EXPECT_EQ(plain->rect(), Rect(0, 0, 20, 30));
    EXPECT_FALSE(plain->isRotated());
    EXPECT_EQ(plain->offset(), Vec2(1, -2));
    EXPECT_EQ(plain->originalSize(), Size(24, 34));
    EXPECT_EQ(plain->texture()->contentSize(), Size(64, 32));
    EXPECT_EQ(plain->name(), "1001.png");

    // Stored turned: it occupies 10 × 30 pixels of the sheet, which fit only that way.
    auto turned = frame("1002.png");
    ASSERT_TRUE(turned);
    EXPECT_TRUE(turned->isRotated());
    // The rectangle keeps the upright 30 × 10 size although the sheet stores it turned;
    // isRotated() tells a reader to swap the sides.
    EXPECT_EQ(turned->rect(), Rect(50, 0, 30, 10));
    // Frames of one sheet share one texture object, not two equal copies.
    EXPECT_EQ(turned->texture(), plain->texture());

    EXPECT_FALSE(frame("outside.png"));
    EXPECT_NE(log.find("effect1.plist"), std::string::npos) << "the skipped frame is reported";
}

TEST_F(SpriteFrameCacheTest, Format3SheetNextToItsPlistWithAliases) {
    writePng("effects/sheet3.png", 32, 32);
    write("effects/effect3.plist", kFormat3);
    SpriteFrameCache::instance().addSpriteFramesWithFile("effects/effect3.plist");

    auto f = frame("2001.png");
    ASSERT_TRUE(f);
    EXPECT_EQ(f->rect(), Rect(4, 8, 10, 20));
    EXPECT_TRUE(f->isRotated());
    EXPECT_EQ(f->offset(), Vec2(-1.5f, 2));
    EXPECT_EQ(f->originalSize(), Size(16, 24));
    // An alias leads to the very same frame object, so this compares identity rather than
    // contents.
    EXPECT_EQ(frame("2001-copy.png"), f);
    // The plist says just "sheet3.png"; the name is resolved against the plist's own folder,
    // giving "effects/sheet3.png".
    EXPECT_EQ(f->texture()->name(), "effects/sheet3.png");
}

TEST_F(SpriteFrameCacheTest, SheetWithoutTextureNameUsesThePlistNameWithPng) {
    writePng("effect9.png", 64, 32);
    std::string plist = kFormat2;
    const std::string textureName = "<key>textureFileName</key><string>sheet.png</string>";
    // With the entry gone, "effect9.plist" has to lead to "effect9.png". No sheet.png is written
    // in this test, so a loader still using that name would find no picture.
    plist.erase(plist.find(textureName), textureName.size());
    write("effect9.plist", plist);
    SpriteFrameCache::instance().addSpriteFramesWithFile("effect9.plist");
    ASSERT_TRUE(frame("1001.png"));
    EXPECT_EQ(frame("1001.png")->texture()->name(), "effect9.png");
}

TEST_F(SpriteFrameCacheTest, MissingResourcesLogOneLinePerDistinctName) {
    std::string log = printedBy([] {
        // Three rounds of three missing names make nine failed loads, of which three may be
        // logged.
        for (int i = 0; i < 3; ++i) {
            SpriteFrameCache::instance().addSpriteFramesWithFile("absent.plist");
            EXPECT_FALSE(TextureCache::instance().addImage("absent.png"));
            EXPECT_FALSE(TextureCache::instance().addImage("other.png"));
        }
    });
    // Compares the whole output, so an extra line or another order fails too. The order is that of
    // first request.
    EXPECT_EQ(log,
              "missing resource: absent.plist\nmissing resource: absent.png\nmissing resource: other.png\n");
    EXPECT_EQ(missingResources(), (std::vector<std::string>{"absent.plist", "absent.png", "other.png"}));
}

TEST_F(SpriteFrameCacheTest, BrokenSheetsAddNothingAndSayWhyOnce) {
    writePng("sheet.png", 64, 32);
    std::string deep;
    // Builds 100 arrays nested in one another, closed properly, so the nesting depth and the wrong
    // type are the trouble rather than the syntax.
    for (int i = 0; i < 100; ++i)
        deep += "<array>";
    for (int i = 0; i < 100; ++i)
        deep += "</array>";
    // The texts fail at different stages: XML cut off inside the first frame's entry, text that is
    // not XML, a plist without frames, a deeply nested array in place of the frames dictionary,
    // and a frames key with no value after it.
    struct Case {
        const char* name;
        std::string text;
    } cases[] = {
        {"truncated.plist", std::string(kFormat2).substr(0, 300)},
        {"notxml.plist", "{\"frames\": {}}"},
        {"noframes.plist", "<plist><dict><key>metadata</key><dict/></dict></plist>"},
        {"deep.plist", "<plist><dict><key>frames</key>" + deep + "</dict></plist>"},
        {"dangling.plist", "<plist><dict><key>frames</key></dict></plist>"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        write(c.name, c.text);
        // Loads the same broken sheet twice under one capture, so the single line expected below
        // covers both attempts.
        std::string log = printedBy([&] {
            SpriteFrameCache::instance().addSpriteFramesWithFile(c.name);
            SpriteFrameCache::instance().addSpriteFramesWithFile(c.name);
        });
        EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1) << log;
        // Matters most for the truncated sheet, where the name 1001.png comes before the cut: a
        // partly read sheet must not leave frames behind.
        EXPECT_FALSE(frame("1001.png"));
    }
}

TEST_F(SpriteFrameCacheTest, AnimationsFromFramesByName) {
    writePng("sheet.png", 64, 32);
    write("effect1.plist", kFormat2);
    SpriteFrameCache::instance().addSpriteFramesWithFile("effect1.plist");
    // The second argument is the time per frame, so two frames at 0.1 s last 0.2 s in total. The
    // list takes the frames by name from the sheet just loaded, hence the load has to come first.
    auto animation = makeRef<Animation>(std::vector{frame("1001.png"), frame("1002.png")}, 0.1f);
    AnimationCache::instance().addAnimation(animation, "effect1");
    EXPECT_EQ(AnimationCache::instance().animationByName("effect1"), animation);
    EXPECT_FLOAT_EQ(animation->duration(), 0.2f);
    // An unregistered name yields null rather than an empty animation.
    EXPECT_FALSE(AnimationCache::instance().animationByName("effect2"));
}

TEST_F(SpriteFrameCacheTest, NamesReachingOutsideTheResourceFoldersAreRefused) {
    // The picture and the layout outside really exist, so a null result below cannot be put down
    // to a missing file.
    writePng("outside.png", 8, 8); // beside the resource folder, not in it
    writePng("res/sheet.png", 64, 32);
    write("layout.json", R"({"root":{"type":"Widget"}})");
    // Narrows the search to res/, which turns dir itself into the outside. The files above are
    // written with paths relative to dir, whatever the search path is.
    FileUtils::instance().setSearchPaths({dir + "res/"});
    std::string sheet = kFormat2;
    // Replaces the opening tag together with the name and leaves the closing tag in place, so the
    // plist stays well formed and differs in its picture name alone.
    sheet.replace(sheet.find("<string>sheet.png"), std::strlen("<string>sheet.png"),
                  "<string>../outside.png");
    write("res/up.plist", sheet);
    const std::string log = printedBy([&] {
        EXPECT_FALSE(TextureCache::instance().addImage(dir + "outside.png"));
        // The first ".." cancels "sub" and the second climbs out of res/, so checking just the
        // start of a name would miss it.
        EXPECT_FALSE(TextureCache::instance().addImage("sub/../../outside.png"));
        SpriteFrameCache::instance().addSpriteFramesWithFile("up.plist"); // its picture is ../outside.png
        // This path ends up inside res/ again, yet it is refused because it leaves the folder on
        // the way.
        SpriteFrameCache::instance().addSpriteFramesWithFile("../res/up.plist");
        EXPECT_FALSE(ui::LayoutReader::widgetFromJsonFile("../layout.json"));
    });
    // A sheet whose picture is refused adds no frames, even though up.plist itself lies inside the
    // folder.
    EXPECT_FALSE(frame("1001.png"));
    for (const std::string& name :
         {dir + "outside.png", std::string("sub/../../outside.png"), std::string("../outside.png"),
          std::string("../res/up.plist"), std::string("../layout.json")})
        EXPECT_NE(log.find("resource name " + name + " reaches outside the resource folders; refused"),
                  std::string::npos)
            << name << " in " << log;
    // Names inside load as ever, dots in them included.
    writePng("res/a..b/c..png", 4, 4);
    EXPECT_TRUE(TextureCache::instance().addImage("sheet.png"));
    // Two dots within a longer path part are ordinary characters; just a part that is exactly ".."
    // climbs a folder.
    EXPECT_TRUE(TextureCache::instance().addImage("a..b/c..png"));
}
