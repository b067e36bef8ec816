/*
 * Checks that a commit of several files lands whole or not at all, wherever it is stopped. The
 * fixture writes old files, stops a commit between its journal and its renames by injected faults,
 * and runs the recovery a start would run; listing then compares the whole directory, so a
 * leftover journal or temporary file shows up as well. Further tests damage, replace or hide the
 * journal between those steps, and one records the order of the file operations themselves.
 */
#include "engine/base/FileCommit.h"
#include "engine/base/FileUtils.h"
#include "tests/support/FaultInjector.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>

using namespace engine;

namespace {

/// Every file of a directory by name, with its contents.
using Listing = std::map<std::string, std::string>;

class FileCommitTest : public ::testing::Test {
protected:
    void SetUp() override { dir = testpaths::freshTempDir(); }

    void write(const std::string& name, const std::string& text) const {
        std::ofstream(dir + name, std::ios::binary) << text;
    }
    // Takes in every entry, temporary files and the journal too, so comparing with a state also
    // proves that nothing else is left behind.
    Listing listing() const {
        Listing files;
        for (const auto& entry : std::filesystem::directory_iterator(dir)) {
            std::ostringstream text;
            text << std::ifstream(entry.path(), std::ios::binary).rdbuf();
            files[entry.path().filename().string()] = text.str();
        }
        return files;
    }
    bool commitNewState() const {
        FileCommit commit(dir);
        commit.write("a.json", "new a");
        commit.write("b.json", "new b");
        return commit.commit();
    }
    /// A commit stopped right after its journal became durable: the journal and its temporary
    /// files are there, no file is in place yet.
    void stopAfterTheJournal() const {
        FaultInjector faults;
        // Fails each rename except the journal's own, from the first one on. The journal therefore
        // gets its final name, while a.json and b.json keep their old contents.
        faults.failAt(1, FaultInjector::Mode::FromThenOn, EIO, [](FileOp op, const std::string& path) {
            return op == FileOp::Rename && path.find(FileCommit::kJournalName) == std::string::npos;
        });
        testing::internal::CaptureStdout();
        EXPECT_FALSE(commitNewState());
        testing::internal::GetCapturedStdout();
    }
    /// What a start makes of the directory.
    std::string recover() const {
        // The output is captured and returned so that a test can look for what the recovery
        // reported.
        testing::internal::CaptureStdout();
        FileUtils::instance().recoverDirectory(dir);
        return testing::internal::GetCapturedStdout();
    }

    const Listing oldState{{"a.json", "old a"}, {"b.json", "old b"}};
    const Listing newState{{"a.json", "new a"}, {"b.json", "new b"}};
    std::string dir;
};

} // namespace

TEST_F(FileCommitTest, ACommitPutsEveryFileInPlaceAndLeavesNothingElse) {
    write("a.json", "old a");
    EXPECT_TRUE(commitNewState());
    // Only a.json existed before, so this covers both replacing a file and creating one.
    EXPECT_EQ(listing(), newState);
}

TEST_F(FileCommitTest, ACompleteJournalIsFinishedAtTheNextStart) {
    write("a.json", "old a");
    write("b.json", "old b");
    stopAfterTheJournal();
    ASSERT_EQ(listing().size(), 2u + 3u) << "the journal and two temporary files";
    EXPECT_EQ(listing().at("a.json"), "old a");
    const std::string said = recover();
    EXPECT_EQ(listing(), newState);
    EXPECT_NE(said.find("finished the commit of a.json"), std::string::npos) << said;
}

TEST_F(FileCommitTest, AJournalCutAnywhereInItsCommitRecordIsDropped) {
    write("a.json", "old a");
    write("b.json", "old b");
    stopAfterTheJournal();
    const Listing stopped = listing();
    const std::string journal = stopped.at(FileCommit::kJournalName);
    // Searches from the end, since the commit record is the journal's last part. Cutting from here
    // on leaves the files' lines intact and only the record incomplete.
    const size_t record = journal.rfind("commit\t");
    ASSERT_NE(record, std::string::npos);
    // The first cut removes the record entirely and the last one lacks a single byte; even that
    // journal must not be acted on.
    for (size_t cut = record; cut < journal.size(); ++cut) {
        SCOPED_TRACE("cut at byte " + std::to_string(cut));
        // Every round puts back all five files, because the recovery of the round before has
        // removed the journal and the temporary files.
        for (const auto& [name, text] : stopped)
            write(name, name == FileCommit::kJournalName ? journal.substr(0, cut) : text);
        recover();
        EXPECT_EQ(listing(), oldState);
    }
    // One byte changed in the files' lines is caught by the record's checksum.
    std::string damaged = journal;
    // Turns the first a.json in the journal into c.json. The length stays the same, so only the
    // checksum can tell.
    damaged[damaged.find("a.json")] = 'c';
    for (const auto& [name, text] : stopped)
        write(name, name == FileCommit::kJournalName ? damaged : text);
    recover();
    EXPECT_EQ(listing(), oldState);
}

TEST_F(FileCommitTest, AStaleJournalFromAnOlderRunChangesNothing) {
    write("a.json", "old a");
    write("b.json", "old b");
    stopAfterTheJournal();
    const Listing stopped = listing();
    recover(); // the older run's next start finished it...
    FileCommit later(dir);
    later.write("a.json", "later a");
    ASSERT_TRUE(later.commit());
    // ...and its journal, as a failed removal or a lost directory entry leaves it, comes back with
    // a temporary file of the same name that another save left half-written.
    const std::string journal = stopped.at(FileCommit::kJournalName);
    write(FileCommit::kJournalName, journal);
    std::string reused;
    // Temporary names have a varying end, so the file is found by its prefix; the stale journal
    // refers to this very name.
    for (const auto& [name, text] : stopped)
        if (name.rfind("b.json.tmp.", 0) == 0) reused = name;
    ASSERT_FALSE(reused.empty());
    write(reused, "half");
    // Following the stale journal would put half into b.json. Both files must keep what the later,
    // finished commits gave them.
    recover();
    EXPECT_EQ(listing(), (Listing{{"a.json", "later a"}, {"b.json", "new b"}}));
}

TEST_F(FileCommitTest, AJournalThatCannotBeReadKeepsItsFilesForALaterStart) {
    write("a.json", "old a");
    write("b.json", "old b");
    stopAfterTheJournal();
    {
        // The scope ends the fault before the second recovery, which can then read the journal.
        FaultInjector faults;
        faults.failEvery(FileOp::Read, FileCommit::kJournalName);
        recover();
    }
    // Two old files, the journal and two temporary files: an unreadable journal is not treated as
    // a broken one, or the commit would be lost.
    EXPECT_EQ(listing().size(), 5u);
    recover();
    EXPECT_EQ(listing(), newState);
}

TEST_F(FileCommitTest, ALaterCommitCarriesTheFilesOfOneThatCouldNotFinish) {
    write("a.json", "old a");
    write("b.json", "old b");
    stopAfterTheJournal();
    FileCommit later(dir);
    later.write("c.json", "new c");
    // Only c.json is named here, yet a.json and b.json land too, taken over from the unfinished
    // commit.
    ASSERT_TRUE(later.commit());
    EXPECT_EQ(listing(), (Listing{{"a.json", "new a"}, {"b.json", "new b"}, {"c.json", "new c"}}));

    stopAfterTheJournal();
    FileCommit rewrite(dir); // the same file written anew: its unfinished temporary file goes
    rewrite.write("a.json", "newer a");
    ASSERT_TRUE(rewrite.commit());
    // The unfinished commit held new a and new b. The rewrite replaces the first and still carries
    // the second.
    EXPECT_EQ(listing(), (Listing{{"a.json", "newer a"}, {"b.json", "new b"}, {"c.json", "new c"}}));
}

TEST_F(FileCommitTest, EveryFileIsDurableBeforeTheJournalAndTheJournalBeforeAnyRename) {
    // The seam performs the operations it reports, so a sync left out is missing here.
    std::vector<std::pair<FileOp, std::string>> seen;
    // Returning 0 lets each operation go ahead. Cutting off the directory's path leaves plain
    // names, and an empty one for the directory itself.
    FileUtils::instance().setFaultHook([&seen, this](FileOp op, const std::string& path) {
        seen.emplace_back(op, path.substr(dir.size()));
        return 0;
    });
    commitNewState();
    // The hook holds a reference to a local list, so it is removed before that list goes out of
    // scope.
    FileUtils::instance().setFaultHook({});
    const std::string journal = FileCommit::kJournalName;
    // Each file is synced and closed before the journal is opened, and the directory is synced
    // after the journal's rename, before any file is replaced. A second directory sync comes
    // before the journal is removed; without it, a crash could lose a rename with no journal left
    // to repeat it.
    const std::vector<std::pair<FileOp, std::string>> expected = {
        {FileOp::Open, "a.json"},    {FileOp::Write, "a.json"},  {FileOp::Sync, "a.json"},
        {FileOp::Close, "a.json"},   {FileOp::Open, "b.json"},   {FileOp::Write, "b.json"},
        {FileOp::Sync, "b.json"},    {FileOp::Close, "b.json"},  {FileOp::Open, journal},
        {FileOp::Write, journal},    {FileOp::Sync, journal},    {FileOp::Close, journal},
        {FileOp::Rename, journal},   {FileOp::Open, ""},         {FileOp::SyncDirectory, ""},
        {FileOp::Rename, "a.json"},  {FileOp::Rename, "b.json"}, {FileOp::Open, ""},
        {FileOp::SyncDirectory, ""}, {FileOp::Remove, journal},
    };
    EXPECT_EQ(seen, expected);
}

TEST_F(FileCommitTest, ACommitThatFailsAfterReplacingAnUnfinishedJournalKeepsEveryFileWhole) {
    write("a.json", "old a");
    write("b.json", "old b");
    stopAfterTheJournal(); // the journal holds a and b, neither in place
    {
        // The retry of a alone replaces that journal, then its directory fsync fails.
        FaultInjector faults;
        // The first directory sync follows the journal's rename, so the failure strikes when the
        // old journal has already been replaced.
        faults.failAt(1, FaultInjector::Mode::Once, EIO,
                      [](FileOp op, const std::string&) { return op == FileOp::SyncDirectory; });
        FileCommit retry(dir);
        retry.write("a.json", "newer a");
        testing::internal::CaptureStdout();
        EXPECT_FALSE(retry.commit());
        testing::internal::GetCapturedStdout();
    }
    recover();
    const Listing files = listing();
    // Either outcome will do as long as the two files belong together. What must not appear is a
    // mixture, such as newer a beside old b, which would mean the retry had dropped b from the
    // journal.
    const bool older = files.at("a.json") == "old a" && files.at("b.json") == "old b";
    const bool newer = files.at("a.json") == "newer a" && files.at("b.json") == "new b";
    EXPECT_TRUE(older || newer) << "a: " << files.at("a.json") << ", b: " << files.at("b.json");
}
