#include "GameFixture.h"

#include "core/GameData.h"
#include "core/SaveFiles.h"
#include "ui/FadingNotice.h"

#include "engine/base/JsonValue.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

#include "tests/game/NodeQueries.h"
#include "tests/support/FaultInjector.h"

namespace {

engine::JsonValue parsed(const std::string& text) {
    std::optional<engine::JsonValue> doc = engine::JsonValue::parse(text);
    return doc ? *doc : engine::JsonValue();
}

const char* kRoster = R"([{"type":3,"index":0,"pos":1,"level":4,"zhuang0":301002,"index0":0}])";
const char* kEquipment = R"([{"type":301,"index":0,"level":2,"exlevel":0,"user":0}])";

} // namespace

class PlayerDataSafetyTest : public CoreFixture {
protected:
    GameData* data() { return GameData::shareGameData(); }
    HeroType newCard() { return Config::sharedConfig()->getHerosType().at(5); }
    ZhuangBeiType newItem(int index) {
        ZhuangBeiType item = Config::sharedConfig()->getZhuangBei().at(401);
        item.index = index;
        item.level = 1;
        item.user = -1;
        return item;
    }
};

TEST_F(PlayerDataSafetyTest, ASaveFileThatCannotBeReadStaysAndIsNeverWrittenOver) {
    for (const char* file : {kRosterFile, kEquipmentFile}) {
        SCOPED_TRACE(file);
        useCatalogue("core");
        writeSave(kRosterFile, kRoster);
        writeSave(kEquipmentFile, kEquipment);
        {
            FaultInjector faults;
            faults.failEvery(engine::FileOp::Read, file);
            testing::internal::CaptureStdout();
            data();
            testing::internal::GetCapturedStdout();
        }
        const bool roster = std::string(file) == kRosterFile;
        EXPECT_EQ(data()->getHeros().size(), roster ? 0u : 1u);
        EXPECT_EQ(data()->getZhuangbei().size(), roster ? 1u : 0u);
        data()->addKapai(newCard());
        data()->addZhuangBei(newItem(1));
        data()->setMoney(5);
        EXPECT_EQ(readSave(roster ? kRosterFile : kEquipmentFile), roster ? kRoster : kEquipment);
        EXPECT_FALSE(saveExists(std::string(file) + ".bad"));

        auto scene = engine::Scene::create();
        showWaitingNotices(scene.get());
        EXPECT_EQ(childLabelTexts(scene.get()), std::vector<std::string>{"存档读取失败，本次不会写入存档"});

        restart(); // the read error has passed: everything is still there
        EXPECT_EQ(data()->getHeros().at(0).level, 4);
        EXPECT_EQ(data()->getZhuangbei().at(0).level, 2);
    }
}

TEST_F(PlayerDataSafetyTest, NoticesWaitingForTheFirstSceneShowAsOne) {
    // No roster, so the default one is written, and that write fails; the equipment cannot be read.
    writeSave(kEquipmentFile, kEquipment);
    {
        FaultInjector faults;
        faults.failAt(1, FaultInjector::Mode::FromThenOn, EIO,
                      [](engine::FileOp op, const std::string& path) {
                          return (op == engine::FileOp::Read && path.ends_with(kEquipmentFile)) ||
                                 (op == engine::FileOp::Write && path.ends_with(kRosterFile));
                      });
        testing::internal::CaptureStdout();
        data();
        testing::internal::GetCapturedStdout();
    }
    auto scene = engine::Scene::create();
    showWaitingNotices(scene.get());
    // A second notice would replace the first: both texts share one.
    EXPECT_EQ(childLabelTexts(scene.get()),
              std::vector<std::string>{"存档读取失败，本次不会写入存档\n保存失败，稍后会再试"});
}

TEST_F(PlayerDataSafetyTest, EveryCopyKeptAsideSurvives) {
    const char* texts[] = {"[{\"type\":3,", "{\"type\":3}", "[1,"};
    for (const char* text : texts) {
        writeSave(kRosterFile, text);
        testing::internal::CaptureStdout();
        EXPECT_EQ(data()->getHeros().size(), 0u);
        testing::internal::GetCapturedStdout();
        data()->addKapai(newCard()); // a save after the loss writes a new file, never over a copy
        restart();
    }
    EXPECT_EQ(readSave("myhero.json.bad"), texts[0]);
    EXPECT_EQ(readSave("myhero.json.bad2"), texts[1]);
    EXPECT_EQ(readSave("myhero.json.bad3"), texts[2]);
}

TEST_F(PlayerDataSafetyTest, AFailedSaveIsToldKeptAndWrittenAtTheNextSaveAndAtExit) {
    writeSave(kRosterFile, kRoster);
    writeSave(kEquipmentFile, kEquipment);
    engine::Director::instance().runWithScene(engine::Scene::create());
    stepFrames(1);
    engine::Scene* scene = engine::Director::instance().getRunningScene();
    data();

    FaultInjector faults;
    faults.failEvery(engine::FileOp::Write, kRosterFile, ENOSPC);
    testing::internal::CaptureStdout();
    data()->addKapai(newCard());
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(childLabelTexts(scene), std::vector<std::string>{"保存失败，稍后会再试"});
    EXPECT_EQ(data()->getHeros().size(), 2u);
    EXPECT_EQ(readSave(kRosterFile), kRoster);

    faults.stop();
    data()->setMoney(77); // the next save of anything writes the roster too
    EXPECT_EQ(parsed(readSave(kRosterFile)).size(), 2u);

    faults.failEvery(engine::FileOp::Rename, kEquipmentFile);
    testing::internal::CaptureStdout();
    data()->addZhuangBei(newItem(1));
    testing::internal::GetCapturedStdout();
    faults.stop();
    GameData::saveBeforeExit();
    restart();
    EXPECT_EQ(data()->getHeros().size(), 2u);
    EXPECT_EQ(data()->getZhuangbei().size(), 2u);
    EXPECT_EQ(data()->money, 77);
}

TEST_F(PlayerDataSafetyTest, AFailedSettingsSaveIsRetriedToo) {
    data();
    FaultInjector faults;
    faults.failEvery(engine::FileOp::Sync, "settings.json");
    testing::internal::CaptureStdout();
    data()->setCoin(4321);
    engine::SettingsStore::instance().setBoolForKey("country30", true); // as a page flushes it
    engine::SettingsStore::instance().flush();
    testing::internal::GetCapturedStdout();
    faults.stop();
    GameData::saveBeforeExit();
    restart();
    EXPECT_EQ(data()->coin, 4321);
    EXPECT_TRUE(engine::SettingsStore::instance().getBoolForKey("country30"));
}

TEST_F(PlayerDataSafetyTest, RecordsOfTypesTheCatalogueLacksAreCarriedThroughEveryRewrite) {
    // Type 999 is in no catalogue (a truncated or older resource set); the card of type 77 neither.
    writeSave(kRosterFile, R"([{"type":3,"index":0,"pos":1,"level":1,"zhuang0":999005,"index0":3,)"
                           R"("zhuang1":401001,"index1":1},)"
                           R"({"type":77,"index":1,"pos":0,"level":2,"zhuang0":301001,"index0":0}])");
    writeSave(kEquipmentFile, R"([{"type":999,"index":3,"level":5,"exlevel":0,"user":0,"mark":"x"},)"
                              R"({"type":401,"index":1,"level":1,"exlevel":0,"user":0}])");
    EXPECT_EQ(data()->getZhuangbei().size(), 1u); // not shown
    const HeroType zhao = data()->getHeros().at(0);
    EXPECT_EQ(zhao.totalhp, data()->getHeros().at(0).hp + 110) << "the unknown slot counts for nothing";

    data()->setHero(zhao);
    data()->addZhuangBei(newItem(3)); // the index a kept record holds: it gets a free one
    data()->updateZhuang(data()->getZhuangbei().at(0));
    restart();
    const engine::JsonValue roster = parsed(readSave(kRosterFile));
    EXPECT_EQ(roster[0]["zhuang0"].asInt(), 999005);
    EXPECT_EQ(roster[0]["index0"].asInt(), 3);
    EXPECT_EQ(roster[1]["zhuang0"].asInt(), 301001);
    EXPECT_EQ(roster[1]["index0"].asInt(), 0);
    const engine::JsonValue items = parsed(readSave(kEquipmentFile));
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[2].toCompactString(),
              R"({"type":999,"index":3,"level":5,"exlevel":0,"user":0,"mark":"x"})");
    EXPECT_EQ(data()->getZhuangbei().at(1).index, 4);
}

TEST_F(PlayerDataSafetyTest, AnEmptySlotNeverNamesOwnedItemZero) {
    // The story's old roster had no slot indexes; one saved since wrote 0 for each placeholder.
    const char* rosters[] = {
        R"([{"type":3,"index":0,"pos":1,"level":1,"zhuang0":300000,"zhuang1":400000},)"
        R"({"type":108,"index":1,"pos":2,"level":1,"zhuang0":300000,"zhuang1":400000}])",
        R"([{"type":3,"index":0,"pos":1,"level":1,"zhuang0":300000,"index0":0,"zhuang1":400000,"index1":0},)"
        R"({"type":108,"index":1,"pos":2,"level":1,"zhuang0":300000,"index0":0,"zhuang1":400000,"index1":0}])"};
    for (const char* roster : rosters) {
        SCOPED_TRACE(roster);
        useCatalogue("core");
        writeSave(kRosterFile, roster);
        writeSave(kEquipmentFile, equipmentJson(startingEquipment()).toCompactString());
        for (const HeroType& card : data()->getHeros())
            for (const ZhuangBeiType& slot : card.zhuang)
                EXPECT_NE(slot.index, 0);

        ZhuangBeiType item0 = data()->getZhuangbei().at(0);
        data()->changeZhuangBei(data()->getHeros().at(0), item0, 0);
        item0 = data()->getZhuangbei().at(0);
        data()->updateZhuang(item0);
        const std::vector<HeroType> heros = data()->getHeros();
        EXPECT_EQ(heros[0].zhuang[0].type, 301);
        EXPECT_EQ(heros[0].zhuang[0].level, 2);
        EXPECT_EQ(heros[1].zhuang[0].type, 300) << "the other card's empty slot is untouched";
        EXPECT_EQ(heros[1].zhuang[0].level, 0);
        EXPECT_EQ(heros[0].zhuang[1].level, 0);
        EXPECT_EQ(parsed(readSave(kRosterFile))[1]["zhuang0"].asInt(), 300000);
    }
}

TEST_F(PlayerDataSafetyTest, EquipmentWithoutARosterKeepsItsItemsAndGetsTheDefaultCards) {
    writeSave(kEquipmentFile, kEquipment); // a kill between the story's two writes
    EXPECT_EQ(data()->getHeros().size(), 2u);
    EXPECT_EQ(data()->getZhuangbei().size(), 1u);
    EXPECT_EQ(data()->getZhuangbei().at(0).level, 2);
}
