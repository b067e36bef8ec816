#include "engine/base/FileUtils.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using namespace engine;

namespace {
class FileUtilsTest : public ::testing::Test {
protected:
    void SetUp() override {
        saved = files().searchPaths();
        first = testpaths::freshTempDir();
        second = testpaths::freshTempDir();
        files().setSearchPaths({first, second});
    }
    void TearDown() override {
        files().setSearchPaths(saved);
        files().failAtomicWritesAt(AtomicWriteStep::None);
    }
    static FileUtils& files() { return FileUtils::instance(); }
    static void write(const std::string& path, const std::string& text) {
        std::ofstream(path, std::ios::binary) << text;
    }

    std::vector<std::string> saved;
    std::string first, second;
};
} // namespace

TEST_F(FileUtilsTest, TheFirstSearchPathHoldingANameWins) {
    write(second + "hero.json", "second");
    write(second + "enemy.json", "second");
    write(first + "hero.json", "first");
    files().addSearchPath(testpaths::freshTempDir());
    EXPECT_EQ(files().getStringFromFile("hero.json"), "first");
    EXPECT_EQ(files().fullPathForFilename("enemy.json"), second + "enemy.json");
    EXPECT_EQ(files().fullPathForFilename("absent.png"), "absent.png");
    EXPECT_EQ(files().fullPathForFilename(second + "hero.json"), second + "hero.json");
}

TEST_F(FileUtilsTest, NewSearchPathsForgetNamesFoundInTheOldOnes) {
    write(first + "hero.json", "first");
    ASSERT_EQ(files().fullPathForFilename("hero.json"), first + "hero.json");
    files().setSearchPaths({});
    EXPECT_EQ(files().fullPathForFilename("hero.json"), "hero.json");
    EXPECT_FALSE(files().isFileExist("hero.json"));
}

TEST_F(FileUtilsTest, AMissingFileReadsAsSizeZero) {
    EXPECT_TRUE(files().getFileData("absent.json").empty());
    EXPECT_FALSE(files().isFileExist("absent.json"));
    EXPECT_TRUE(files().getFileData(first).empty()) << "a directory is not a file";
    std::string bytes("a\0b\r\n", 5);
    write(first + "data.bin", bytes);
    auto data = files().getFileData("data.bin");
    EXPECT_EQ(std::string(data.begin(), data.end()), bytes);
}

TEST_F(FileUtilsTest, TheWritablePathIsCreatedAbsoluteAndEndsInASeparator) {
    std::string nested = first + "save/slot";
    files().setWritablePath(nested);
    EXPECT_EQ(files().getWritablePath(), nested + "/");
    EXPECT_TRUE(std::filesystem::is_directory(nested));
    // A bare name is written into the writable directory, never found through the search paths.
    ASSERT_TRUE(files().writeFileAtomically("myhero.json", "[]"));
    EXPECT_EQ(files().getStringFromFile(nested + "/myhero.json"), "[]");
}

TEST_F(FileUtilsTest, AnAtomicWriteThatFailsLeavesTheOldFileAlone) {
    std::string target = first + "myzhuangbei.json";
    ASSERT_TRUE(files().writeFileAtomically(target, "old"));
    for (auto step :
         {AtomicWriteStep::Create, AtomicWriteStep::Write, AtomicWriteStep::Sync, AtomicWriteStep::Rename}) {
        SCOPED_TRACE(int(step));
        files().failAtomicWritesAt(step);
        testing::internal::CaptureStdout();
        EXPECT_FALSE(files().writeFileAtomically(target, "new"));
        EXPECT_NE(testing::internal::GetCapturedStdout().find(target), std::string::npos);
        EXPECT_EQ(files().getStringFromFile(target), "old");
        EXPECT_EQ(
            std::distance(std::filesystem::directory_iterator(first), std::filesystem::directory_iterator()),
            1);
    }
    files().failAtomicWritesAt(AtomicWriteStep::None);
    EXPECT_TRUE(files().writeFileAtomically(target, "new"));
    EXPECT_EQ(files().getStringFromFile(target), "new");
}

TEST_F(FileUtilsTest, AnAtomicWriteIntoAMissingDirectoryFails) {
    testing::internal::CaptureStdout();
    EXPECT_FALSE(files().writeFileAtomically(first + "no/such/dir/file.json", "x"));
    testing::internal::GetCapturedStdout();
}
