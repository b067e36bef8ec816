#include "GameFixture.h"

#include "core/SaveFiles.h"
#include "core/SaveOperation.h"

#include "engine/base/CommitWriter.h"
#include "engine/base/JsonValue.h"

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <random>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

// The game killed (SIGKILL) at each file operation of a saving run and at random moments: the
// next start must find every file whole, the three of them from one operation boundary (never the
// silver of a round without its card and item), and nothing older than the last round completed.
// CINNABAR_KILLS sets the number of random kills (scripts/kill-test.sh runs thousands).

namespace {

constexpr int kRounds = 100000; ///< more than any child lives to do
constexpr int kRoundsAWait = 2; ///< rounds handed to the writer before the child waits for it

int randomKills() {
    const char* wanted = std::getenv("CINNABAR_KILLS");
    return wanted ? std::max(0, std::atoi(wanted)) : 200;
}

/// One round of play, one player operation changing every file: silver, a new card and a new item.
void playRound(GameData* d, int round) {
    SaveOperation op({GameData::kSettings, GameData::kRoster, GameData::kEquipment});
    d->setMoney(round);
    d->addKapai(Config::sharedConfig()->getHerosType().at(5));
    ZhuangBeiType item = Config::sharedConfig()->getZhuangBei().at(401);
    item.level = 1;
    d->addZhuangBei(item);
}

} // namespace

class KillTest : public CoreFixture {
protected:
    /// Forks a child that plays rounds, telling the pipe each finished round; the child kills
    /// itself at file operation killAt of the player's directory (0: never). Returns its pid.
    pid_t startPlaying(int killAt, int rounds, int pipeOut) {
        const std::string dir = savePath("");
        const pid_t child = fork();
        if (child != 0) return child;
        ::dup2(::open("/dev/null", O_WRONLY), STDOUT_FILENO);
        engine::FileUtils::instance().setFaultHook(
            [dir, killAt, seen = 0](engine::FileOp, const std::string& path) mutable {
                if (path.compare(0, dir.size(), dir) == 0 && ++seen == killAt) ::raise(SIGKILL);
                return 0;
            });
        GameData* d = GameData::shareGameData();
        // As the game saves: on the writer thread, the rounds handed over while one is written
        // folded into one commit. A round counts as finished once the writer has put it in place.
        engine::CommitWriter::instance().setInline(false);
        for (int round = 1; round <= rounds; ++round) {
            playRound(d, round);
            if (round % kRoundsAWait != 0 && round != rounds) continue;
            engine::CommitWriter::instance().wait();
            if (::write(pipeOut, &round, sizeof round) != sizeof round) break;
        }
        engine::CommitWriter::instance().finish();
        ::_exit(0);
    }

    /// The last round the child reported before it died.
    static int lastReported(int pipeIn) {
        int round = 0, got = 0;
        while (::read(pipeIn, &got, sizeof got) == sizeof got)
            round = got;
        return round;
    }

    /// What the next start finds after a kill when the child had finished `done` rounds.
    void expectWholeAndNotOlder(int done) {
        for (const char* name : {kRosterFile, kEquipmentFile, "settings.json"}) {
            if (!saveExists(name)) continue;
            EXPECT_TRUE(engine::JsonValue::parse(readSave(name))) << name << ": " << readSave(name);
        }
        testing::internal::CaptureStdout();
        engine::FileUtils::instance().setWritablePath(savePath("")); // the next start
        restart();
        GameData* d = GameData::shareGameData();
        testing::internal::GetCapturedStdout();
        for (const auto& entry : std::filesystem::directory_iterator(savePath("")))
            EXPECT_EQ(entry.path().filename().string().find(".tmp."), std::string::npos) << entry.path();
        EXPECT_FALSE(saveExists(std::string(kRosterFile) + ".bad"));
        EXPECT_FALSE(saveExists(std::string(kEquipmentFile) + ".bad"));
        EXPECT_FALSE(saveExists("settings.json.bad"));
        // Beyond the starting set: two cards, five items.
        const int cards = int(d->getHeros().size()) - 2, items = int(d->getZhuangbei().size()) - 5;
        EXPECT_TRUE(cards >= done && cards <= done + kRoundsAWait)
            << cards << " cards after " << done << " rounds";
        // All three files from the same round.
        EXPECT_EQ(items, cards);
        EXPECT_EQ(d->money, cards == 0 ? 20000 : cards);
    }

    /// Plays from a new player's files until killed (at a file operation, or after a delay);
    /// the rounds finished, or -1 when the child was not killed (it played all its rounds).
    int playUntilKilled(int killAt, int rounds, std::chrono::microseconds delay) {
        std::filesystem::remove_all(savePath(""));
        std::filesystem::create_directories(savePath(""));
        writeSave("settings.json", R"({"first":true})");
        restart();
        int fds[2];
        EXPECT_EQ(::pipe(fds), 0);
        const pid_t child = startPlaying(killAt, rounds, fds[1]);
        ::close(fds[1]);
        if (killAt == 0) {
            std::this_thread::sleep_for(delay);
            ::kill(child, SIGKILL);
        }
        int status = 0;
        ::waitpid(child, &status, 0);
        const int done = lastReported(fds[0]);
        ::close(fds[0]);
        if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return -1;
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "status " << status;
        return done;
    }
};

TEST_F(KillTest, AKillAtEveryFileOperationOfFourRounds) {
    // Loading (and seeding) the new player's files, then four rounds of one commit each, or fewer
    // when the writer folds a round into the one behind it.
    int killAt = 1;
    for (;; ++killAt) {
        SCOPED_TRACE("killed at operation " + std::to_string(killAt));
        const int done = playUntilKilled(killAt, 4, {});
        if (done < 0) break; // past the last operation
        expectWholeAndNotOlder(done);
    }
    EXPECT_GT(killAt, 2 * 20); // two commits at least, of three files: about twenty operations each
}

TEST_F(KillTest, KillsAtRandomMoments) {
    std::mt19937 random(14);
    std::uniform_int_distribution<int> micros(0, 20000);
    const int kills = randomKills();
    for (int k = 0; k < kills; ++k) {
        const int delay = micros(random);
        SCOPED_TRACE("killed after " + std::to_string(delay) + " us");
        const int done = playUntilKilled(0, kRounds, std::chrono::microseconds(delay));
        ASSERT_GE(done, 0) << "the child finished every round before the kill";
        expectWholeAndNotOlder(done);
    }
}
