/*
 * Checks how CommitWriter orders, merges and retries file commits, both inline and on its writer
 * thread. The fixture gives each test a new directory and records the thread on which each failure
 * is told; WriterGate holds the writer back, makes chosen files fail and counts journals. Tests
 * submit small commits, wait or finish, then compare the bytes on disk. The writer is one shared
 * instance, so its mode, failures and listener are reset around each test.
 */
#include "engine/base/CommitWriter.h"
#include "engine/base/FileCommit.h"
#include "engine/base/FileUtils.h"
#include "tests/support/TestPaths.h"
#include "tests/support/WriterGate.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>
#include <thread>
#include <vector>

using namespace engine;

namespace {

using Files = std::map<std::string, std::string>;

class CommitWriterTest : public ::testing::Test {
protected:
    // Old failures are forgotten before the new directory is made, so a commit left over from
    // another test cannot be carried into this one.
    void SetUp() override {
        writer().setInline(true);
        writer().forgetFailures();
        dir = testpaths::freshTempDir();
        writer().setFailureListener([this] { told.push_back(std::this_thread::get_id()); });
    }
    void TearDown() override {
        writer().setInline(true);
        writer().forgetFailures();
        // The listener captures the fixture, so it must be gone before the fixture is destroyed.
        writer().setFailureListener({});
    }

    static CommitWriter& writer() { return CommitWriter::instance(); }
    FileCommit commitOf(const Files& files) const {
        FileCommit commit(dir);
        for (const auto& [name, text] : files)
            commit.write(name, text);
        return commit;
    }
    /// What the file holds on disk (not what a read through FileUtils sees).
    std::string onDisk(const std::string& name) const {
        // Reads with a plain stream because FileUtils also sees commits still on their way. A
        // missing file gives an empty string, which the tests take as not landed.
        std::ostringstream text;
        text << std::ifstream(dir + name, std::ios::binary).rdbuf();
        return text.str();
    }

    std::string dir;
    std::vector<std::thread::id> told; ///< the thread of each failure the listener heard of
};

TEST_F(CommitWriterTest, CommitsHandedOverDuringOneAreFoldedIntoOneAndNeverOvertakeIt) {
    WriterGate gate;
    writer().submit(commitOf({{"a.json", "1"}}));
    gate.waitUntilHeld();
    writer().submit(commitOf({{"a.json", "2"}, {"b.json", "2"}}));
    writer().submit(commitOf({{"a.json", "3"}}));
    // Nothing is in place yet, but a read sees what is on its way.
    EXPECT_EQ(onDisk("a.json"), "");
    // The newest text for each name wins: a was handed over as 1, 2 and 3, while b was only in the
    // second commit.
    EXPECT_EQ(FileUtils::instance().readFile(dir + "a.json").bytes, "3");
    EXPECT_EQ(FileUtils::instance().readFile(dir + "b.json").bytes, "2");
    gate.open();
    writer().wait();
    EXPECT_EQ(onDisk("a.json"), "3");
    EXPECT_EQ(onDisk("b.json"), "2");
    EXPECT_EQ(gate.journals(), 2) << "the first, then the two behind it as one";
    EXPECT_EQ(FileUtils::instance().readFile(dir + "a.json").bytes, "3");
}

TEST_F(CommitWriterTest, AFailedCommitGoesWithTheNextAndNothingLandsWithoutIt) {
    for (const bool threaded : {false, true}) {
        SCOPED_TRACE(threaded ? "writer thread" : "inline");
        dir = testpaths::freshTempDir();
        told.clear();
        WriterGate gate;
        gate.open();
        writer().setInline(!threaded);
        gate.failOn("b.json");
        testing::internal::CaptureStdout();
        writer().submit(commitOf({{"a.json", "1"}, {"b.json", "1"}}));
        // The failed b travels with this commit, so a does not land either, although only b is set
        // to fail.
        writer().submit(commitOf({{"a.json", "2"}})); // fails too: it carries b
        writer().wait();
        testing::internal::GetCapturedStdout();
        EXPECT_EQ(onDisk("a.json"), "");
        EXPECT_EQ(onDisk("b.json"), "");
        if (threaded) {
            EXPECT_TRUE(told.empty()) << "told on the game thread's frame, not the writer's";
            writer().deliverFailures();
        }
        // Inline, each commit fails on its own; the thread may have taken both as one.
        EXPECT_GE(told.size(), threaded ? 1u : 2u);
        // Inline, the two bounds together demand exactly two failures. On the thread, one or two
        // will do, depending on whether the second submit arrived before the first was taken.
        EXPECT_LE(told.size(), 2u);
        for (std::thread::id thread : told)
            EXPECT_EQ(thread, std::this_thread::get_id());

        gate.stopFailing();
        // Naming only c is enough to bring the rest along: a lands with its later text 2 and b
        // with 1.
        writer().submit(commitOf({{"c.json", "3"}}));
        writer().wait();
        EXPECT_EQ(onDisk("a.json"), "2");
        EXPECT_EQ(onDisk("b.json"), "1");
        EXPECT_EQ(onDisk("c.json"), "3");
    }
}

TEST_F(CommitWriterTest, FinishTriesAFailedCommitOnceMoreAndSaysWhetherItLanded) {
    WriterGate gate;
    gate.open();
    gate.failOn("a.json");
    testing::internal::CaptureStdout();
    writer().submit(commitOf({{"a.json", "1"}}));
    // The inline submit has already failed once and finish fails again, which makes the two
    // failures counted below.
    EXPECT_FALSE(writer().finish());
    EXPECT_EQ(told.size(), 2u) << "the commit and its retry";
    gate.stopFailing();
    EXPECT_TRUE(writer().finish());
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(onDisk("a.json"), "1");
    EXPECT_EQ(told.size(), 2u);
    EXPECT_TRUE(writer().finish()) << "nothing left";
}

TEST_F(CommitWriterTest, ACommitMadeNowLandsAfterEverythingHandedOverBefore) {
    WriterGate gate;
    writer().submit(commitOf({{"a.json", "old"}}));
    gate.waitUntilHeld();
    bool inPlace = false;
    // This commit runs on its own thread because the gate still holds the older one; the test
    // thread must stay free to open the gate. Whichever moment the gate opens, new must be what
    // remains.
    std::thread now([&] { inPlace = commitOf({{"a.json", "new"}}).commit(); });
    gate.open();
    now.join();
    EXPECT_TRUE(inPlace);
    EXPECT_EQ(onDisk("a.json"), "new");
}

} // namespace
