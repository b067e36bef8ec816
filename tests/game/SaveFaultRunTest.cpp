#include "GameFixture.h"
#include "tests/game/BattleFixture.h"

#include "battle/GameOver.h"
#include "core/SaveFiles.h"
#include "equipment/ZhuangBeiShengjiLayer.h"
#include "heroes/ShengJiLayer.h"
#include "rules/IdleAllowance.h"
#include "rules/LevelRewards.h"
#include "rules/Recruitment.h"
#include "rules/Strengthening.h"
#include "scenes/LoginScene.h"
#include "scenes/SceneGame.h"

#include "engine/base/CommitWriter.h"
#include "engine/base/Random.h"
#include "engine/base/WallClock.h"
#include "engine/scene/Director.h"

#include "tests/support/FaultInjector.h"

#include <filesystem>
#include <functional>
#include <map>
#include <optional>

// Every file operation of a player operation is made to fail in turn, once and from then on. After
// each run the files, as the next start finds them, must hold the old state or the new one as a
// whole (never the price without the goods), with nothing stray beside them; and the next save of
// the same run must bring them all to the new state.

namespace {

const char* const kPlayerFiles[] = {"myhero.json", "myzhuangbei.json", "settings.json"};

/// The player's files in a directory: contents, or nothing for a missing file.
using Snapshot = std::map<std::string, std::optional<std::string>>;

Snapshot snapshot(const std::string& dir) {
    Snapshot files;
    for (const char* name : kPlayerFiles) {
        std::ifstream in(dir + name, std::ios::binary);
        if (!in) {
            files[name] = std::nullopt;
            continue;
        }
        std::ostringstream text;
        text << in.rdbuf();
        files[name] = text.str();
    }
    return files;
}

/// Puts the directory back to exactly the snapshot: nothing else is left in it.
void restore(const std::string& dir, const Snapshot& files) {
    for (const auto& entry : std::filesystem::directory_iterator(dir))
        if (entry.is_regular_file()) std::filesystem::remove(entry.path());
    for (const auto& [name, text] : files)
        if (text) std::ofstream(dir + name, std::ios::binary) << *text;
}

/// What is in the directory besides the player's files (temporaries, kept-aside copies).
std::vector<std::string> strayFiles(const std::string& dir) {
    std::vector<std::string> stray;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        const std::string name = entry.path().filename().string();
        if (entry.is_regular_file() &&
            std::find(std::begin(kPlayerFiles), std::end(kPlayerFiles), name) == std::end(kPlayerFiles))
            stray.push_back(name);
    }
    return stray;
}

std::string describe(const std::optional<std::string>& text) { return text ? *text : "(missing)"; }

/// A new process: nothing of the player in memory, the settings read again from disk.
void restartProcess() {
    engine::Director::instance().reset();
    GameData::resetForTests();
    engine::SettingsStore::instance().reload();
}

/// What the next start finds: a copy of the directory, recovered as a start recovers it.
Snapshot asTheNextStartFindsIt(const std::string& dir, std::vector<std::string>& stray) {
    const std::string copy = testpaths::freshTempDir();
    for (const auto& entry : std::filesystem::directory_iterator(dir))
        if (entry.is_regular_file())
            std::filesystem::copy_file(entry.path(), copy + entry.path().filename().string());
    engine::FileUtils::instance().recoverDirectory(copy);
    stray = strayFiles(copy);
    Snapshot found = snapshot(copy);
    std::filesystem::remove_all(copy);
    return found;
}

/// Runs act after prepare once cleanly, then under a fault at each of its file operations.
/// prepare brings the old state into memory from the directory as a start would; act is one
/// player operation.
void proveAgainstFaults(const std::string& dir, const std::function<void()>& prepare,
                        const std::function<void()>& act) {
    // Only the player's directory: resources are read once and cached, so their count varies.
    const FaultInjector::Filter inPlayerDirectory = [dir](engine::FileOp, const std::string& path) {
        return path.compare(0, dir.size(), dir) == 0;
    };
    const Snapshot before = snapshot(dir);
    restartProcess();
    prepare();
    int operations = 0;
    {
        FaultInjector counting;
        counting.failAt(0, FaultInjector::Mode::Once, 0, inPlayerDirectory);
        act();
        operations = counting.count();
    }
    const Snapshot after = snapshot(dir);
    ASSERT_NE(before, after) << "the run saves nothing";
    ASSERT_GT(operations, 0);

    for (auto mode : {FaultInjector::Mode::Once, FaultInjector::Mode::FromThenOn}) {
        for (int n = 1; n <= operations; ++n) {
            SCOPED_TRACE("fault at operation " + std::to_string(n) +
                         (mode == FaultInjector::Mode::Once ? " once" : " and after"));
            restore(dir, before);
            restartProcess();
            prepare();
            testing::internal::CaptureStdout();
            bool injected = false;
            {
                FaultInjector faults;
                faults.failAt(n, mode, n % 2 ? EIO : ENOSPC, inPlayerDirectory);
                act();
                injected = faults.injected();
            }
            std::vector<std::string> stray;
            const Snapshot found = asTheNextStartFindsIt(dir, stray);
            testing::internal::GetCapturedStdout();
            ASSERT_TRUE(injected);
            EXPECT_TRUE(found == before || found == after)
                << "between the two states: " << describe(found.at(kPlayerFiles[0])) << " / "
                << describe(found.at(kPlayerFiles[1])) << " / " << describe(found.at(kPlayerFiles[2]));
            EXPECT_EQ(stray, std::vector<std::string>{});

            testing::internal::CaptureStdout();
            GameData::saveBeforeExit(); // the next save, the machine well again
            testing::internal::GetCapturedStdout();
            EXPECT_EQ(snapshot(dir), after);
        }
    }
    restartProcess();
}

/// Seeds the generator so that the next recruit of the four-star offer draws type 36.
void drawTypeThirtySixNext() {
    for (uint32_t seed = 1;; ++seed) {
        engine::seedRandom(seed);
        if (engine::random32() % 72 == 0) return engine::seedRandom(seed);
    }
}

} // namespace

class SaveFaultRun : public CoreFixture {
protected:
    GameData* data() { return GameData::shareGameData(); }
    std::string dir() const { return savePath(""); }

    void SetUp() override {
        CoreFixture::SetUp();
        // The pages draw pictures of the shipped resources; the catalogue stays the test's.
        engine::FileUtils::instance().addSearchPath(testpaths::resDir());
        engine::setTimeSource([] { return std::time_t(1700000000); });
    }
    void TearDown() override {
        engine::setTimeSource({});
        CoreFixture::TearDown();
    }

    /// Four cards (two of one type, for strengthening) and two items, one of them worn, and a
    /// profile.
    void writeOldState() {
        writeSave(kRosterFile,
                  R"([{"type":3,"index":0,"pos":1,"level":2,"zhuang0":301001,"index0":0},)"
                  R"({"type":108,"index":1,"pos":2,"level":1},{"type":5,"index":2,"pos":0,"level":1},)"
                  R"({"type":3,"index":3,"pos":0,"level":1}])");
        writeSave(kEquipmentFile, R"([{"type":301,"index":0,"level":1,"exlevel":0,"user":0},)"
                                  R"({"type":401,"index":1,"level":3,"exlevel":0,"user":-1}])");
        writeSave("settings.json", R"({"first":true,"money":5000,"coin":2000,"xp":300,"level":10})");
    }
};

TEST_F(SaveFaultRun, EveryKindOfPlayerOperation) {
    struct Case {
        const char* what;
        std::function<void(GameData*)> act;
    };
    const Case cases[] = {
        {"a card into the team",
         [](GameData* d) {
             HeroType c = d->getHeros()[2];
             c.pos = 3;
             d->addHero(c);
         }},
        {"a card swapped in", [](GameData* d) { d->changeHero(d->getHeros()[1], d->getHeros()[2]); }},
        {"a card raised for silver",
         [](GameData* d) { engine::create<ShengJiLayer>(d->getHeros()[0])->menuPauseCallback(nullptr); }},
        {"an item raised for silver",
         [](GameData* d) {
             engine::create<ZhuangBeiShengjiLayer>(d->getZhuangbei()[0])->menuPauseCallback(nullptr);
         }},
        {"a card strengthened", [](GameData* d) { Strengthening::strengthen(d->getHeros()[0]); }},
        {"an item equipped",
         [](GameData* d) { d->changeZhuangBei(d->getHeros()[1], d->getZhuangbei()[1], 1); }},
        {"a recruit paid for",
         [](GameData*) {
             drawTypeThirtySixNext();
             ASSERT_EQ(Recruitment::recruit(1).outcome, Recruitment::Outcome::Recruited);
         }},
        {"the idle allowance", [](GameData*) { claimIdleAllowance(); }},
        {"a level gift", [](GameData*) { ASSERT_TRUE(claimLevelReward(0)); }},
        {"a conquest", [](GameData* d) { d->setCountryLevel(4); }},
    };
    // On the test's thread, then on the writer thread as the game saves (each operation is one
    // commit, so the count of its file operations is the same every run).
    for (const bool onWriterThread : {false, true}) {
        engine::CommitWriter::instance().setInline(!onWriterThread);
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + (onWriterThread ? ", on the writer thread" : ""));
            writeOldState();
            proveAgainstFaults(
                dir(), [this] { data(); },
                [this, &c] {
                    c.act(data());
                    engine::CommitWriter::instance().wait();
                });
            std::filesystem::remove_all(dir());
            std::filesystem::create_directories(dir());
        }
    }
}

TEST_F(SaveFaultRun, TheStorysEnd) {
    const std::string fixtures = testpaths::sourceDir() + "tests/game/fixtures/";
    engine::FileUtils::instance().setSearchPaths(
        {fixtures + "story/", fixtures + "core/", testpaths::resDir()});
    writeSave("settings.json", R"({"first":true})");
    proveAgainstFaults(
        dir(),
        [] {
            engine::Director::instance().runWithScene(LoginScene::scene());
            engine::Director::instance().mainLoop(1.0f / 60);
            auto* story = dynamic_cast<LoginScene*>(
                engine::Director::instance().getRunningScene()->getChildren().at(0).get());
            story->showNextMsg(); // three lines: the last one is showing
            story->showNextMsg();
        },
        [] {
            auto* story = dynamic_cast<LoginScene*>(
                engine::Director::instance().getRunningScene()->getChildren().at(0).get());
            story->showNextMsg(); // the tap after the last line
            engine::Director::instance().mainLoop(1.0f / 60);
            ASSERT_TRUE(dynamic_cast<SceneGame*>(engine::Director::instance().getRunningScene()));
        });
}

class BattleFaultRun : public BattleFixture {};

TEST_F(BattleFaultRun, AWonBattleWithADrop) {
    writeSides({Fighter{1, 1000000, 1000000, 5}}, {Fighter{7, 1}},
               R"({"type":301,"hp":5,"picture":"zb301.png"})");
    const std::string dir = engine::FileUtils::instance().getWritablePath();
    BattleFixture::writeFile(dir + "myzhuangbei.json", "null");
    BattleFixture::writeFile(dir + "settings.json", R"({"first":true})");
    engine::JsonValue record = stageRecord();
    record.set("card", 1);
    record.set("sword", 301001);
    engine::RefPtr<BattleScene> battle;
    uint32_t seed = 0;
    auto prepare = [&] {
        engine::Director::instance().runWithScene(engine::Scene::create());
        engine::Director::instance().mainLoop(kFrame);
        GameData::shareGameData();
        engine::seedRandom(seed);
        battle = startBattle(record);
        frames(269); // the last enemy is removed, and the result shown, in the next frame
    };
    auto win = [&] {
        frames(1);
        ASSERT_TRUE(battle->isBattleOver());
        battle = nullptr;
    };
    // A seed under which the victory drops the item.
    const Snapshot before = snapshot(dir);
    for (uint32_t s = 1; s < 500; ++s) {
        restore(dir, before);
        restartProcess();
        seed = s;
        prepare();
        win();
        if (GameData::shareGameData()->getZhuangbei().size() == 1) break;
    }
    restore(dir, before);
    ASSERT_EQ(GameData::shareGameData()->getZhuangbei().size(), 1u);
    proveAgainstFaults(dir, prepare, win);
}
