#include "GameFixture.h"

#include "app/AppDelegate.h"
#include "core/SaveFiles.h"
#include "core/SaveOperation.h"

#include "engine/base/CommitWriter.h"
#include "engine/base/JsonValue.h"

#include "tests/game/NodeQueries.h"
#include "tests/support/WriterGate.h"

#include <chrono>
#include <thread>

// The saves of player operations go to disk on the writer thread: the operation returns at once,
// a read sees what is on its way, a failure is told on the game thread and nothing lands
// without it, and the exit waits for all of it.

namespace {

const char* kRoster = R"([{"type":3,"index":0,"pos":1,"level":4}])";

engine::JsonValue parsed(const std::string& text) {
    std::optional<engine::JsonValue> doc = engine::JsonValue::parse(text);
    return doc ? *doc : engine::JsonValue();
}

} // namespace

class BackgroundSaveTest : public CoreFixture {
protected:
    void SetUp() override {
        CoreFixture::SetUp();
        writeSave(kRosterFile, kRoster);
        writeSave(kEquipmentFile, "[]");
        writeSave("settings.json", R"({"first":true})");
        data(); // loaded before the writer thread runs
    }

    GameData* data() { return GameData::shareGameData(); }
    HeroType newCard() { return Config::sharedConfig()->getHerosType().at(5); }
    /// The file as this process reads it (through the engine), not as the disk holds it.
    engine::JsonValue read(const std::string& name) {
        return parsed(engine::FileUtils::instance().readFile(savePath(name)).bytes);
    }
};

TEST_F(BackgroundSaveTest, AnOperationReturnsBeforeItsCommitAndEveryReadSeesItsFiles) {
    WriterGate gate;
    {
        SaveOperation recruit({GameData::kSettings, GameData::kRoster});
        data()->setCoin(400);
        data()->addKapai(newCard());
    }
    gate.waitUntilHeld(); // the commit is being written while the game goes on
    data()->setMoney(77);
    EXPECT_EQ(readSave(kRosterFile), kRoster);
    EXPECT_EQ(read(kRosterFile).size(), 2u);
    EXPECT_EQ(read("settings.json")["coin"].asInt(), 400);
    EXPECT_EQ(read("settings.json")["money"].asInt(), 77);

    gate.open();
    GameData::saveBeforeExit(); // the exit waits for the writer
    EXPECT_EQ(parsed(readSave(kRosterFile)).size(), 2u);
    EXPECT_EQ(parsed(readSave("settings.json"))["coin"].asInt(), 400);
    EXPECT_EQ(parsed(readSave("settings.json"))["money"].asInt(), 77);
    EXPECT_EQ(gate.journals(), 2) << "the recruit, then the silver behind it";
}

TEST_F(BackgroundSaveTest, AFailedSaveIsToldOnTheGameThreadAndNothingLaterLandsWithoutIt) {
    engine::Director::instance().runWithScene(engine::Scene::create());
    stepFrames(1);
    engine::Scene* scene = engine::Director::instance().getRunningScene();
    WriterGate gate;
    gate.open();
    gate.failOn(kRosterFile);
    testing::internal::CaptureStdout();
    data()->addKapai(newCard());
    engine::CommitWriter::instance().wait();
    EXPECT_EQ(childLabelTexts(scene), std::vector<std::string>{}) << "not from the writer thread";
    stepFrames(1);
    EXPECT_EQ(childLabelTexts(scene), std::vector<std::string>{"保存失败，稍后会再试"});

    data()->setMoney(77); // carries the card, so it fails too
    engine::CommitWriter::instance().wait();
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(readSave(kRosterFile), kRoster);
    EXPECT_EQ(readSave("settings.json"), R"({"first":true})");

    gate.stopFailing();
    data()->setMoney(78);
    engine::CommitWriter::instance().wait();
    EXPECT_EQ(parsed(readSave(kRosterFile)).size(), 2u);
    EXPECT_EQ(parsed(readSave("settings.json"))["money"].asInt(), 78);
}

TEST_F(BackgroundSaveTest, GoingToTheBackgroundReturnsOnceTheSavesAreOnDisk) {
    AppDelegate app;
    WriterGate gate;
    data()->setCoin(400);
    gate.waitUntilHeld();
    // The commit is held a while longer; the move to the background must wait it out.
    std::thread opener([&gate] {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        gate.open();
    });
    app.applicationDidEnterBackground();
    EXPECT_EQ(parsed(readSave("settings.json"))["coin"].asInt(), 400);
    opener.join();
}
