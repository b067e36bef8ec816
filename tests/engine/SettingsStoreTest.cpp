/*
 * Tests the settings store against a real file in a fresh temporary directory. Setters change only
 * the values in memory, flush writes them to the file, and reload drops them and reads the file
 * again, which is how a restart is played. What the last reload found decides what flush may do: a
 * file that does not parse is moved aside and replaced, while one that could not be read blocks
 * writing until a later reload succeeds. Failures are forced at single steps of a write or at
 * reads.
 */
#include "engine/base/SettingsStore.h"
#include "engine/base/FileUtils.h"
#include "tests/support/FaultInjector.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

using namespace engine;

namespace {
class SettingsStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = testpaths::freshTempDir();
        // The path has to change before the reload, which then finds an empty directory and clears
        // whatever an earlier test left in the singleton.
        FileUtils::instance().setWritablePath(dir);
        store().reload();
    }
    // The forced failure is kept in a singleton, so it is cleared even when a test ends early;
    // otherwise it would hit the next one.
    void TearDown() override { FileUtils::instance().failAtomicWritesAt(AtomicWriteStep::None); }

    static SettingsStore& store() { return SettingsStore::instance(); }
    void writeSettingsFile(const std::string& text) const { std::ofstream(dir + "settings.json") << text; }
    std::string settingsFile() const {
        return FileUtils::instance().getStringFromFile(dir + "settings.json");
    }
    // Counts all entries in the directory, so a temporary file left behind shows up.
    size_t filesInDir() const {
        return size_t(
            std::distance(std::filesystem::directory_iterator(dir), std::filesystem::directory_iterator()));
    }

    std::string dir;
};
} // namespace

TEST_F(SettingsStoreTest, AbsentKeysYieldTheDefault) {
    EXPECT_EQ(store().getIntegerForKey("money", 100), 100);
    EXPECT_TRUE(store().getBoolForKey("first", true));
    EXPECT_FALSE(store().getBoolForKey("first"));
}

TEST_F(SettingsStoreTest, FlushedValuesSurviveARestart) {
    store().setIntegerForKey("money", 25000);
    store().setIntegerForKey("minute", -1);
    store().setBoolForKey("countrylevel3", true);
    ASSERT_TRUE(store().flush());
    // The keys are written in alphabetical order, not in the order they were set, and without
    // spaces.
    EXPECT_EQ(settingsFile(), R"({"countrylevel3":true,"minute":-1,"money":25000})");

    store().setIntegerForKey("money", 1); // not flushed: lost on restart
    store().reload();
    EXPECT_EQ(store().getIntegerForKey("money"), 25000);
    EXPECT_EQ(store().getIntegerForKey("minute"), -1);
    EXPECT_TRUE(store().getBoolForKey("countrylevel3"));
}

TEST_F(SettingsStoreTest, AFlushThatFailsKeepsTheOldFileAndTheNewValuesInMemory) {
    store().setIntegerForKey("coin", 10);
    ASSERT_TRUE(store().flush());
    // Whichever step fails, the outcome must be the same: the new value stays in memory and the
    // old file stays whole.
    for (auto step :
         {AtomicWriteStep::Create, AtomicWriteStep::Write, AtomicWriteStep::Sync, AtomicWriteStep::Rename}) {
        SCOPED_TRACE(int(step));
        FileUtils::instance().failAtomicWritesAt(step);
        store().setIntegerForKey("coin", 99);
        testing::internal::CaptureStdout();
        EXPECT_FALSE(store().flush());
        std::string log = testing::internal::GetCapturedStdout();
        // One line break means one log line for each failed flush.
        EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1) << log;
        EXPECT_EQ(store().getIntegerForKey("coin"), 99);
        EXPECT_EQ(settingsFile(), R"({"coin":10})");
        EXPECT_EQ(filesInDir(), 1u) << "the temporary file is removed";
    }
    FileUtils::instance().failAtomicWritesAt(AtomicWriteStep::None);
    store().reload();
    // The 99 never reached the file, so a restart brings back the last flushed value.
    EXPECT_EQ(store().getIntegerForKey("coin"), 10);
}

TEST_F(SettingsStoreTest, AFileThatIsNotAnObjectOfIntegersAndBooleansReadsAsDefaults) {
    // Empty text, text cut short, text that is no JSON, valid JSON that is not an object, and an
    // object with one brace too many.
    const char* files[] = {
        "", "{", "not json", "[1, 2]", "42", "null", "{\"money\": 5", "{\"money\": 5}}",
    };
    for (const char* text : files) {
        SCOPED_TRACE(text);
        writeSettingsFile(text);
        testing::internal::CaptureStdout();
        store().reload();
        testing::internal::GetCapturedStdout();
        // The default of -5 differs from the 5 in the broken texts, so a half-read value would be
        // noticed.
        EXPECT_EQ(store().getIntegerForKey("money", -5), -5);
    }
}

TEST_F(SettingsStoreTest, MembersOfTheWrongKindReadAsTheirDefault) {
    writeSettingsFile(
        R"({"a": "12", "b": 3.5, "c": 2147483648, "d": [1], "e": null, "f": 1, "g": true, "h": 7})");
    store().reload();
    // 2147483648 is one more than a 32-bit signed integer holds, and true is not read as 1.
    for (const char* key : {"a", "b", "c", "d", "e", "g"})
        EXPECT_EQ(store().getIntegerForKey(key, -1), -1) << key;
    // The reverse holds too: the number 1 is not read as true.
    EXPECT_FALSE(store().getBoolForKey("f"));
    EXPECT_TRUE(store().getBoolForKey("g"));
    // The wrong members do not spoil the others in the same file.
    EXPECT_EQ(store().getIntegerForKey("h"), 7);
}

TEST_F(SettingsStoreTest, AFileThatDoesNotParseIsKeptAsideEveryTime) {
    const char* texts[] = {"{\"coin\": 5", "[\"first\"]"};
    for (const char* text : texts) {
        writeSettingsFile(text);
        testing::internal::CaptureStdout();
        store().reload();
        testing::internal::GetCapturedStdout();
        EXPECT_EQ(store().fileState(), SettingsStore::FileState::KeptAside);
        store().setBoolForKey("first", true);
        // With the bad file moved away, writing is allowed; the next round overwrites this new
        // file with its own text.
        EXPECT_TRUE(store().flush());
    }
    // The second copy gets a number in its name, so the first is not overwritten.
    EXPECT_EQ(FileUtils::instance().getStringFromFile(dir + "settings.json.bad"), texts[0]);
    EXPECT_EQ(FileUtils::instance().getStringFromFile(dir + "settings.json.bad2"), texts[1]);
}

TEST_F(SettingsStoreTest, AFileThatCannotBeReadIsNeverWrittenInThatRunAndReadsAtTheNextStart) {
    writeSettingsFile(R"({"coin":5,"money":1})");
    FaultInjector faults;
    // Reads of this file keep failing until the injector is stopped, so trying again does not
    // help.
    faults.failEvery(FileOp::Read, "settings.json");
    testing::internal::CaptureStdout();
    store().reload();
    EXPECT_EQ(store().fileState(), SettingsStore::FileState::Unreadable);
    EXPECT_EQ(store().getIntegerForKey("coin", -1), -1);
    store().setIntegerForKey("money", 7); // derived from the defaults: never written over the file
    EXPECT_FALSE(store().flush());
    faults.stop(); // the read error was passing, but this run knows only defaults
    EXPECT_FALSE(store().flush());
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(settingsFile(), R"({"coin":5,"money":1})");

    // This drops the unflushed 7 and reads the untouched file, after which flush works again.
    store().reload(); // the next start
    EXPECT_EQ(store().getIntegerForKey("coin"), 5);
    EXPECT_EQ(store().getIntegerForKey("money"), 1);
    EXPECT_TRUE(store().flush());
}

TEST_F(SettingsStoreTest, AReadThatFailsOnceIsTriedAgain) {
    writeSettingsFile(R"({"coin":5})");
    FaultInjector faults;
    // Only the first read fails. The store has to try again within the same reload to end in the
    // Ok state.
    faults.failAt(1, FaultInjector::Mode::Once, EIO,
                  [](FileOp op, const std::string& path) { return op == FileOp::Read; });
    store().reload();
    // Without this check the test would also pass if the fault had never been triggered.
    EXPECT_TRUE(faults.injected());
    EXPECT_EQ(store().fileState(), SettingsStore::FileState::Ok);
    EXPECT_EQ(store().getIntegerForKey("coin"), 5);
}

TEST_F(SettingsStoreTest, AFileBeyondTheBoundsIsKeptAsideAndTheGameStarts) {
    std::string manyKeys = "{";
    // The loop includes kMaxKeys itself, so it writes one key more than allowed.
    for (size_t k = 0; k <= SettingsStore::kMaxKeys; ++k)
        manyKeys += (k ? ",\"k" : "\"k") + std::to_string(k) + "\":1";
    manyKeys += "}";
    // The value alone fills kMaxBytes, and the eight characters around it push the text past the
    // limit.
    const std::string tooLong = "{\"a\":\"" + std::string(SettingsStore::kMaxBytes, 'x') + "\"}";
    for (const std::string* text : {static_cast<const std::string*>(&manyKeys), &tooLong}) {
        writeSettingsFile(*text);
        testing::internal::CaptureStdout();
        store().reload();
        const std::string said = testing::internal::GetCapturedStdout();
        EXPECT_NE(said.find("kept as"), std::string::npos) << said;
        EXPECT_EQ(store().fileState(), SettingsStore::FileState::KeptAside);
        // The first text does contain k1, so the default shows that nothing was taken from a file
        // over the limit.
        EXPECT_EQ(store().getIntegerForKey("k1", -1), -1);
        EXPECT_EQ(FileUtils::instance().getStringFromFile(dir + "settings.json.bad"), *text);
        // Frees the name, so the next round's copy is again called .bad and not .bad2.
        std::filesystem::remove(dir + "settings.json.bad");
    }
}
