#include "engine/render/FontRegistry.h"
#include "engine/base/FileUtils.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace engine;

namespace {
class FontRegistryTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!FontRegistry::hasFontconfig()) GTEST_SKIP() << "faces come from a folder in this build";
        FontRegistry asked; // what fontconfig itself answers, nothing kept
        installed = asked.fontFaceFor("STKaiti");
        ASSERT_FALSE(installed.file.empty());
        dir = testpaths::freshTempDir();
        cache = dir + "/installed-fonts.txt";
    }
    FontFace kaiWithCache() {
        FontRegistry fonts;
        fonts.keepInstalledFacesIn(cache);
        return fonts.fontFaceFor("STKaiti");
    }
    std::string cacheText() const { return FileUtils::instance().getStringFromFile(cache); }
    /// The file's line for the installed Kai face.
    std::string installedLine() const {
        return std::string(FontRegistry::kaiFamily()) + "\t" + std::to_string(installed.index) + "\t" +
               installed.file + "\n";
    }
    void writeCache(const std::string& text) const {
        ASSERT_TRUE(FileUtils::instance().writeFileAtomically(cache, text));
    }

    FontFace installed;
    std::string dir, cache;
};
} // namespace

TEST_F(FontRegistryTest, AFaceFoundIsKeptAndTakenFromTheFileWhileItExists) {
    EXPECT_EQ(kaiWithCache(), installed);
    EXPECT_NE(cacheText().find(installed.file), std::string::npos) << cacheText();

    // A kept face that fontconfig would never give shows that the next start took it from the file.
    const std::string standIn = dir + "/stand-in.ttc";
    writeCache(std::string(FontRegistry::kaiFamily()) + "\t2\t" + standIn + "\n");
    ASSERT_TRUE(FileUtils::instance().writeFileAtomically(standIn, "a face"));
    EXPECT_EQ(kaiWithCache(), (FontFace{standIn, 2}));
}

TEST_F(FontRegistryTest, AKeptFaceWhoseFileIsGoneOrAFileThatIsNoFacesFallsBackToFontconfig) {
    const std::string family = FontRegistry::kaiFamily();
    const std::string cases[] = {
        family + "\t0\t" + dir + "/removed-since.ttc\n",
        family + "\t0\t" + dir + "\nOther Family\t1\t" + dir + "/removed-since.ttc\n",
        family + "\tx\t/usr\n\t\t\n" + family + "\t0\t\nnot a face at all",
        "",
    };
    for (const std::string& text : cases) {
        writeCache(text);
        EXPECT_EQ(kaiWithCache(), installed) << text;
        EXPECT_EQ(cacheText(), installedLine()) << "the answer found replaces what was kept";
    }
}

// The first start writes the file in its first page's build: it is put in place whole, but no
// fsync waits for the disk (lost, it costs the next start a lookup).
TEST_F(FontRegistryTest, TheKeptFacesAreWrittenWholeWithoutWaitingForTheDisk) {
    int syncs = 0;
    FileUtils::instance().setFaultHook([&syncs](FileOp op, const std::string&) {
        syncs += op == FileOp::Sync || op == FileOp::SyncDirectory;
        return 0;
    });
    const FontFace kept = kaiWithCache();
    FileUtils::instance().setFaultHook({});
    EXPECT_EQ(kept, installed);
    EXPECT_EQ(cacheText(), installedLine());
    EXPECT_EQ(syncs, 0);
}

// A kept face whose file is still there but which fontconfig no longer gives (a face installed
// since) serves the start that finds it; the check as that run ends puts fontconfig's answer in
// the file, and the next start takes it.
TEST_F(FontRegistryTest, AStaleKeptFaceIsReplacedForTheNextStart) {
    const std::string standIn = dir + "/stand-in.ttc";
    ASSERT_TRUE(FileUtils::instance().writeFileAtomically(standIn, "a face"));
    writeCache(std::string(FontRegistry::kaiFamily()) + "\t2\t" + standIn + "\n");
    FontRegistry fonts;
    fonts.keepInstalledFacesIn(cache);
    EXPECT_EQ(fonts.fontFaceFor("STKaiti"), (FontFace{standIn, 2}));

    fonts.checkKeptFaces();
    EXPECT_EQ(fonts.fontFaceFor("STKaiti"), (FontFace{standIn, 2})) << "this run draws on with its face";
    EXPECT_EQ(cacheText(), installedLine());
    EXPECT_EQ(kaiWithCache(), installed);
}
