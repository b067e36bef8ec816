/*
 * Runs the shared FileUtils against real temporary directories: name lookup along the search
 * paths, reads that tell missing from failed, atomic writes broken at a chosen step, and the
 * handling of leftover and set-aside files. The fixture makes two fresh directories the search
 * paths for each test and puts the earlier ones back afterwards, since the instance outlives the
 * test. Failures are armed on that same instance, so a test arms a step first, then writes, then
 * reads the target back to see which contents survived.
 */
#include "engine/base/FileUtils.h"
#include "tests/support/FaultInjector.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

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
        // An armed step stays armed on the shared instance, so leaving one here would make a later
        // test's save fail.
        files().failAtomicWritesAt(AtomicWriteStep::None);
    }
    static FileUtils& files() { return FileUtils::instance(); }
    static void write(const std::string& path, const std::string& text) {
        // The stream is a temporary that closes at the end of the statement, so the bytes are in
        // the file before the next line reads it.
        std::ofstream(path, std::ios::binary) << text;
    }

    std::vector<std::string> saved;
    // File names are appended directly, so both must end in a separator.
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
    // A name found nowhere comes back unchanged instead of empty.
    EXPECT_EQ(files().fullPathForFilename("absent.png"), "absent.png");
    // Both directories hold hero.json; a path that already names its directory is not redirected
    // to the copy in the first one.
    EXPECT_EQ(files().fullPathForFilename(second + "hero.json"), second + "hero.json");
}

TEST_F(FileUtilsTest, NewSearchPathsForgetNamesFoundInTheOldOnes) {
    write(first + "hero.json", "first");
    // This lookup has to succeed first, so that an answer remembered from the old paths would show
    // up below. The file itself stays on disk.
    ASSERT_EQ(files().fullPathForFilename("hero.json"), first + "hero.json");
    files().setSearchPaths({});
    EXPECT_EQ(files().fullPathForFilename("hero.json"), "hero.json");
    EXPECT_FALSE(files().isFileExist("hero.json"));
}

TEST_F(FileUtilsTest, AMissingFileReadsAsSizeZero) {
    EXPECT_TRUE(files().getFileData("absent.json").empty());
    EXPECT_FALSE(files().isFileExist("absent.json"));
    EXPECT_TRUE(files().getFileData(first).empty()) << "a directory is not a file";
    // The explicit length keeps the zero byte; without it the string would end after "a".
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
    // These are the steps up to the rename, so a failure at any of them must leave the target as
    // it was.
    for (auto step :
         {AtomicWriteStep::Create, AtomicWriteStep::Write, AtomicWriteStep::Sync, AtomicWriteStep::Rename}) {
        SCOPED_TRACE(int(step));
        files().failAtomicWritesAt(step);
        testing::internal::CaptureStdout();
        EXPECT_FALSE(files().writeFileAtomically(target, "new"));
        EXPECT_NE(testing::internal::GetCapturedStdout().find(target), std::string::npos);
        EXPECT_EQ(files().getStringFromFile(target), "old");
        // One entry, the target itself, means the failed attempt left no temporary file behind.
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

TEST_F(FileUtilsTest, AFailedDirectorySyncAfterTheRenameIsStillASave) {
    std::string target = first + "settings.json";
    // By this step the rename has put the new contents in place, so the write reports success and
    // the problem is only printed.
    files().failAtomicWritesAt(AtomicWriteStep::SyncDirectory);
    testing::internal::CaptureStdout();
    EXPECT_TRUE(files().writeFileAtomically(target, "new"));
    EXPECT_NE(testing::internal::GetCapturedStdout().find("directory fsync"), std::string::npos);
    EXPECT_EQ(files().getStringFromFile(target), "new");
}

TEST_F(FileUtilsTest, AFileThatCannotBeReadIsNotAMissingOne) {
    write(first + "myhero.json", "[1]");
    EXPECT_EQ(files().readFile(first + "absent.json").status, FileRead::Status::Missing);
    EXPECT_EQ(files().readFile(second).status, FileRead::Status::Missing) << "a directory is no file";
    // The same directory gives Missing through readFile but Failed through readSavedFile, which
    // reports Missing only where nothing exists.
    EXPECT_EQ(files().readSavedFile(second).status, FileRead::Status::Failed) << "nor a missing save";
    EXPECT_EQ(files().readSavedFile(first + "absent.json").status, FileRead::Status::Missing);
    EXPECT_EQ(files().readFile(first + "myhero.json").bytes, "[1]");
    for (FileOp op : {FileOp::Open, FileOp::Read}) {
        FaultInjector faults;
        faults.failEvery(op, "myhero.json");
        const FileRead read = files().readFile(first + "myhero.json");
        EXPECT_EQ(read.status, FileRead::Status::Failed);
        EXPECT_TRUE(read.bytes.empty());
    }
}

TEST_F(FileUtilsTest, KeptAsideCopiesNeverReplaceEachOther) {
    const std::string path = first + "myhero.json";
    const char* names[] = {"myhero.json.bad", "myhero.json.bad2", "myhero.json.bad3"};
    for (int n = 0; n < 3; ++n) {
        // Each pass writes the file anew because keepAside moves it away. On the second pass .bad
        // already holds copy0, so copy1 must go to .bad2.
        write(path, "copy" + std::to_string(n));
        testing::internal::CaptureStdout();
        EXPECT_EQ(files().keepAside(path), first + names[n]);
        testing::internal::GetCapturedStdout();
    }
    EXPECT_FALSE(std::filesystem::exists(path));
    for (int n = 0; n < 3; ++n)
        EXPECT_EQ(files().getStringFromFile(first + names[n]), "copy" + std::to_string(n));
}

TEST_F(FileUtilsTest, TemporaryFilesOfAKilledSaveGoAtTheNextStart) {
    // Removed names have something before ".tmp." and exactly six characters after it. Of the kept
    // ones, "txt" is three characters, "1234567" is seven, and ".tmp.abcdef" has nothing in front.
    const char* left[] = {"myhero.json.tmp.a1B2c3", "settings.json.tmp.XXXXXX"};
    const char* kept[] = {"myhero.json", "notes.tmp.txt", "x.tmp.1234567", ".tmp.abcdef"};
    for (const char* name : left)
        write(first + name, "half");
    for (const char* name : kept)
        write(first + name, "mine");
    testing::internal::CaptureStdout();
    // Setting the writable path is what triggers the sweep of that directory.
    files().setWritablePath(first);
    testing::internal::GetCapturedStdout();
    for (const char* name : left)
        EXPECT_FALSE(std::filesystem::exists(first + name)) << name;
    for (const char* name : kept)
        EXPECT_TRUE(std::filesystem::exists(first + name)) << name;
}

TEST_F(FileUtilsTest, AFileSizeLimitFailsTheSaveInsteadOfKillingTheGame) {
    const std::string target = first + "myhero.json";
    // The limit applies to a whole process, so it is set in a child and the test runner keeps its
    // own.
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The 1000-byte save runs past 16 bytes, where the default action of SIGXFSZ would kill
        // the process.
        rlimit limit{16, 16};
        setrlimit(RLIMIT_FSIZE, &limit);
        testing::internal::CaptureStdout();
        const bool saved = FileUtils::instance().writeFileAtomically(target, std::string(1000, 'x'));
        // Exit code 0 means the save was refused, as wanted. _exit skips the exit handlers and
        // buffered output inherited from the parent.
        _exit(saved ? 1 : 0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status)) << "killed by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_FALSE(std::filesystem::exists(target));
}
