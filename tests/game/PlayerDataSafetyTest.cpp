/*
 * Checks that the player's three save files, the roster, the equipment and the settings, survive
 * faults and bad content. A typical test writes the files by hand, lets the first data() call load
 * them, performs an operation, then compares memory with what the files hold, often after a
 * restart. Read, write, sync and rename errors come from a FaultInjector, whose scope or stop()
 * decides which steps meet them. Diagnostics go to stdout, which the tests capture either to read
 * them or to keep the run quiet.
 */
#include "GameFixture.h"

#include "core/GameData.h"
#include "core/SaveFiles.h"
#include "ui/FadingNotice.h"

#include "rules/IdleAllowance.h"
#include "rules/LevelRewards.h"
#include "rules/Recruitment.h"

#include "engine/base/JsonValue.h"
#include "engine/base/Random.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

#include "tests/game/NodeQueries.h"
#include "tests/support/FaultInjector.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <functional>

namespace {

// Text that does not parse gives a default JsonValue, so an empty optional is never dereferenced
// and a broken file shows up as failed expectations in the caller.
engine::JsonValue parsed(const std::string& text) {
    std::optional<engine::JsonValue> doc = engine::JsonValue::parse(text);
    return doc ? *doc : engine::JsonValue();
}

/// Seeds the generator so that the next recruit of the four-star offer draws type 36, which the
/// test catalogue has.
void drawTypeThirtySixNext() {
    // Tries seeds 1, 2, 3 and so on until the first number drawn is a multiple of 72. The trial
    // uses that number up, so the same seed is set again before returning; otherwise the recruit
    // would get the second number of the sequence. Another draw between this call and the recruit
    // would spoil the result too.
    for (uint32_t seed = 1;; ++seed) {
        engine::seedRandom(seed);
        if (engine::random32() % 72 == 0) return engine::seedRandom(seed);
    }
}

// A slot value is the item's type times 1000 plus its level: 301002 is type 301 at level 2, and
// index0 is that item's place in the equipment file. It has to agree with kEquipment below, whose
// user 0 is this card's index.
const char* kRoster = R"([{"type":3,"index":0,"pos":1,"level":4,"zhuang0":301002,"index0":0}])";
const char* kEquipment = R"([{"type":301,"index":0,"level":2,"exlevel":0,"user":0}])";

} // namespace

class PlayerDataSafetyTest : public CoreFixture {
public:
    GameData* data() { return GameData::shareGameData(); }
    HeroType newCard() { return Config::sharedConfig()->getHerosType().at(5); }
    ZhuangBeiType newItem() {
        // A copy of the catalogue's entry, so setting the level leaves the catalogue as it is.
        ZhuangBeiType item = Config::sharedConfig()->getZhuangBei().at(401);
        item.level = 1;
        return item;
    }
};

// Runs six operations against six unreadable states, 36 rounds in all. An operation is refused
// when the unreadable file is among those it changes, and then no file may change; otherwise it
// goes through and changes exactly its listed files. With the roster unreadable, a recruit must
// leave the settings alone as well, while paying silver still writes them.
TEST_F(PlayerDataSafetyTest, WhileAFileCannotBeReadEveryOperationChangingItIsRefusedAndNothingIsPaid) {
    const std::string settings = R"({"first":true,"level":15,"money":100000,"coin":5000})";
    using Target = GameData::SaveTarget;
    // changes must list every file the operation writes: the test derives from it both whether the
    // operation is refused and which files may differ afterwards.
    const struct {
        const char* what;
        std::vector<Target> changes;
        std::function<void(PlayerDataSafetyTest*)> act;
    } operations[] = {
        {"recruit",
         {GameData::kSettings, GameData::kRoster},
         [](auto*) {
             drawTypeThirtySixNext();
             Recruitment::recruit(1);
         }},
        {"allowance", {GameData::kSettings}, [](auto*) { claimIdleAllowance(); }},
        {"level gift", {GameData::kSettings}, [](auto*) { claimLevelReward(0); }},
        {"silver paid", {GameData::kSettings}, [](auto* t) { t->data()->setMoney(5); }},
        {"a card found", {GameData::kRoster}, [](auto* t) { t->data()->addKapai(t->newCard()); }},
        {"an item found", {GameData::kEquipment}, [](auto* t) { t->data()->addZhuangBei(t->newItem()); }},
    };
    // A directory in a file's place cannot be read either: it is no missing file to write anew.
    const struct {
        // Also the index into before and after below, so those arrays keep the order of the
        // SaveTarget values: roster, equipment, settings.
        Target target;
        const char* file;
        bool directory;
    } unreadable[] = {
        {GameData::kRoster, kRosterFile, false},       {GameData::kEquipment, kEquipmentFile, false},
        {GameData::kSettings, "settings.json", false}, {GameData::kRoster, kRosterFile, true},
        {GameData::kEquipment, kEquipmentFile, true},  {GameData::kSettings, "settings.json", true}};
    for (const auto& [target, file, directory] : unreadable)
        for (const auto& op : operations) {
            SCOPED_TRACE(std::string(file) + ", " + op.what + (directory ? ", a directory" : ""));
            // Each round starts from the same catalogue and saves, since an operation that went
            // through has changed some of them.
            useCatalogue("core");
            writeSave(kRosterFile, kRoster);
            writeSave(kEquipmentFile, kEquipment);
            writeSave("settings.json", settings);
            const std::string away = savePath(std::string(file) + ".away");
            if (directory) {
                // The real file is only moved aside, so that the end of the round can put it back
                // and check its content.
                std::filesystem::rename(savePath(file), away);
                std::filesystem::create_directory(savePath(file));
            }
            {
                // The injector lives only for this block, so its faults cover the load alone. In
                // those rounds the file could be read again later, and what refuses the operation
                // is the state remembered from the load.
                FaultInjector faults; // both reads fail: the first one is tried again
                if (!directory) faults.failEvery(engine::FileOp::Read, file);
                testing::internal::CaptureStdout();
                restart();
                // The first call after a restart loads the files, so it has to happen while the
                // faults are active.
                data();
                testing::internal::GetCapturedStdout();
            }
            // The baseline is what the load left in memory, not the numbers written above: with
            // unreadable settings the two can differ.
            const int coin = data()->coin, money = data()->money;
            const size_t cards = data()->getHeros().size(), items = data()->getZhuangbei().size();
            const std::string before[] = {readSave(kRosterFile), readSave(kEquipmentFile),
                                          readSave("settings.json")};
            testing::internal::CaptureStdout();
            op.act(this);
            testing::internal::GetCapturedStdout();
            const std::string after[] = {readSave(kRosterFile), readSave(kEquipmentFile),
                                         readSave("settings.json")};
            // Holds for refused and accepted operations alike.
            EXPECT_EQ(after[target], before[target]) << "written over";
            EXPECT_EQ(std::filesystem::is_directory(savePath(file)), directory);
            // An unreadable file is not treated as a damaged one, which would be kept aside under
            // a .bad name.
            EXPECT_FALSE(saveExists(std::string(file) + ".bad"));

            auto scene = engine::Scene::create();
            showWaitingNotices(scene.get());
            // Every round reports the failed load; a refused operation adds a second line.
            std::string told = "存档读取失败，本次不会写入存档";
            const bool refused = std::find(op.changes.begin(), op.changes.end(), target) != op.changes.end();
            if (refused) {
                told += "\n存档读取失败，此操作无法保存"; // the waiting notices share one
                // Nothing may change in memory either. A recruit that took its price and then
                // could not store the card would show up here as a lower coin or money.
                EXPECT_EQ(data()->coin, coin);
                EXPECT_EQ(data()->money, money);
                EXPECT_EQ(data()->getHeros().size(), cards);
                EXPECT_EQ(data()->getZhuangbei().size(), items);
                for (int f = 0; f < 3; ++f)
                    EXPECT_EQ(after[f], before[f]) << "file " << f;
            } else {
                // f runs over the SaveTarget values. For "silver paid" with the roster unreadable,
                // only f = 2, the settings, may differ.
                for (int f = 0; f < 3; ++f) {
                    const bool changes =
                        std::find(op.changes.begin(), op.changes.end(), f) != op.changes.end();
                    EXPECT_EQ(after[f] != before[f], changes) << "file " << f;
                }
            }
            EXPECT_EQ(childLabelTexts(scene.get()), std::vector<std::string>{told});

            if (directory) {
                // filesystem::remove throws for a directory that is not empty, so anything written
                // into it would fail the round here.
                std::filesystem::remove(savePath(file));
                std::filesystem::rename(away, savePath(file));
            }
            restart(); // the read error has passed: what the file held is all there
            EXPECT_EQ(data()->getHeros().at(0).level, 4);
            EXPECT_EQ(data()->getZhuangbei().at(0).level, 2);
            EXPECT_EQ(data()->level, 15);
        }
}

TEST_F(PlayerDataSafetyTest, AReadThatFailsOnceIsTriedAgainAndGivesTheRealValues) {
    for (const char* file : {kRosterFile, "settings.json"}) {
        SCOPED_TRACE(file);
        writeSave(kRosterFile, kRoster);
        writeSave("settings.json", R"({"first":true,"level":15,"money":100000})");
        FaultInjector faults;
        // Fires once, on the first read whose path ends with the file name. The sizes are compared
        // first because the subtraction is unsigned: for a path shorter than the name it would
        // wrap round and compare() would throw.
        faults.failAt(1, FaultInjector::Mode::Once, EIO, [file](engine::FileOp op, const std::string& path) {
            return op == engine::FileOp::Read && path.size() >= std::strlen(file) &&
                   path.compare(path.size() - std::strlen(file), std::string::npos, file) == 0;
        });
        restart();
        EXPECT_EQ(data()->level, 15);
        EXPECT_EQ(data()->money, 100000);
        EXPECT_EQ(data()->getHeros().at(0).level, 4);
        // Without this the test would pass even if the fault never met a read of the file.
        EXPECT_TRUE(faults.injected());
        // A read that succeeded at the second try must leave no block behind.
        EXPECT_FALSE(data()->isBlocked(GameData::kRoster) || data()->isBlocked(GameData::kSettings));
        data()->setMoney(100001); // a normal save
        // A level of 15 in the rewritten file shows that the save put down the real values and not
        // defaults.
        EXPECT_EQ(parsed(readSave("settings.json"))["level"].asInt(), 15);
    }
}

TEST_F(PlayerDataSafetyTest, NoticesWaitingForTheFirstSceneShowAsOne) {
    // No roster, so the default one is written, and that write fails; the equipment cannot be read.
    writeSave(kEquipmentFile, kEquipment);
    {
        FaultInjector faults;
        // From the first match on, each matching operation fails, so a repeated read of the
        // equipment fails as well and cannot hide the error.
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
    // Three kinds of damage: an array cut off inside a record, a complete document that is an
    // object and not an array, and an array cut off after a comma.
    const char* texts[] = {"[{\"type\":3,", "{\"type\":3}", "[1,"};
    for (const char* text : texts) {
        writeSave(kRosterFile, text);
        testing::internal::CaptureStdout();
        // The round's first data() loads the damaged file. It counts as a roster of no cards,
        // unlike a missing file, which would bring the default cards.
        EXPECT_EQ(data()->getHeros().size(), 0u);
        testing::internal::GetCapturedStdout();
        data()->addKapai(newCard()); // a save after the loss writes a new file, never over a copy
        restart();
    }
    // Later copies get a number, so the second round's file goes to .bad2 instead of replacing the
    // first.
    EXPECT_EQ(readSave("myhero.json.bad"), texts[0]);
    EXPECT_EQ(readSave("myhero.json.bad2"), texts[1]);
    EXPECT_EQ(readSave("myhero.json.bad3"), texts[2]);
}

TEST_F(PlayerDataSafetyTest, AFailedSaveIsToldKeptAndWrittenAtTheNextSaveAndAtExit) {
    writeSave(kRosterFile, kRoster);
    writeSave(kEquipmentFile, kEquipment);
    // With a scene running, the notice appears on it at once; without one it would wait for
    // showWaitingNotices().
    engine::Director::instance().runWithScene(engine::Scene::create());
    stepFrames(1);
    engine::Scene* scene = engine::Director::instance().getRunningScene();
    // Loads the saves before the faults start, so that only the later save meets them.
    data();

    FaultInjector faults;
    faults.failEvery(engine::FileOp::Write, kRosterFile, ENOSPC);
    testing::internal::CaptureStdout();
    data()->addKapai(newCard());
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(childLabelTexts(scene), std::vector<std::string>{"保存失败，稍后会再试"});
    // The card stays in memory, one loaded plus one added, while the file keeps its old text to
    // the byte.
    EXPECT_EQ(data()->getHeros().size(), 2u);
    EXPECT_EQ(readSave(kRosterFile), kRoster);

    faults.stop();
    data()->setMoney(77); // the next save of anything writes the roster too
    EXPECT_EQ(parsed(readSave(kRosterFile)).size(), 2u);

    // This time the save fails at the rename, and no other change follows, so it is left to
    // saveBeforeExit() to bring the item to disk.
    faults.failEvery(engine::FileOp::Rename, kEquipmentFile);
    testing::internal::CaptureStdout();
    data()->addZhuangBei(newItem());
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
    // A failed sync has to count as a failed save, just like a failed write.
    faults.failEvery(engine::FileOp::Sync, "settings.json");
    testing::internal::CaptureStdout();
    data()->setCoin(4321);
    engine::SettingsStore::instance().setBoolForKey("country30", true); // as a page flushes it
    // This flush does not go through GameData and fails as well, so the exit has to save both the
    // coin and the flag.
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
    // Index 3 does not match the record's place 0, so the rewrite has something to renumber, and
    // mark is an extra field that must come back unchanged.
    writeSave(kEquipmentFile, R"([{"type":999,"index":3,"level":5,"exlevel":0,"user":0,"mark":"x"},)"
                              R"({"type":401,"index":1,"level":1,"exlevel":0,"user":0}])");
    EXPECT_EQ(data()->getZhuangbei().size(), 1u); // not shown
    const HeroType zhao = data()->getHeros().at(0);
    // Only the hat of type 401 adds to the total, 110 at level 1.
    EXPECT_EQ(zhao.totalhp, data()->getHeros().at(0).hp + 110) << "the unknown slot counts for nothing";

    // These three calls change the saves in different ways, by a card, a new item and an updated
    // item, and the kept records have to come through all of them.
    data()->setHero(zhao);
    data()->addZhuangBei(newItem()); // it takes the place a kept record held: that moves on
    data()->updateZhuang(data()->getZhuangbei().at(0));
    restart();
    const engine::JsonValue roster = parsed(readSave(kRosterFile));
    // Every record is numbered by its place in the file (the kept one now third), and the slot
    // naming the kept record follows it.
    EXPECT_EQ(roster[0]["zhuang0"].asInt(), 999005);
    EXPECT_EQ(roster[0]["index0"].asInt(), 2);
    EXPECT_EQ(roster[1]["zhuang0"].asInt(), 301001);
    EXPECT_EQ(roster[1]["index0"].asInt(), 0);
    const engine::JsonValue items = parsed(readSave(kEquipmentFile));
    // The known item from the file and the added one come first, at places 0 and 1, and the kept
    // record follows at 2.
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[2].toCompactString(),
              R"({"type":999,"index":2,"level":5,"exlevel":0,"user":0,"mark":"x"})");
    EXPECT_EQ(items[1]["index"].asInt(), 1);
    EXPECT_EQ(items[1]["type"].asInt(), 401);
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
        const std::vector<ZhuangBeiType> starting = startingEquipment();
        writeSave(kEquipmentFile, equipmentJson(starting, SavePositions({}, starting)).toCompactString());
        // itemId(0) is the id of the item at place 0. A placeholder such as 300000, type 300 at
        // level 0, must not get it, whether its index is absent or 0.
        for (const HeroType& card : data()->getHeros())
            for (const ZhuangBeiType& slot : card.zhuang)
                EXPECT_NE(slot.id, itemId(0));

        ZhuangBeiType item0 = data()->getZhuangbei().at(0);
        data()->changeZhuangBei(data()->getHeros().at(0), item0, 0);
        // Fetched again after the change, so that updateZhuang() gets the item as it stands now
        // and not the copy from before it was worn.
        item0 = data()->getZhuangbei().at(0);
        data()->updateZhuang(item0);
        // updateZhuang() carries the item to the slots that name it. If an empty slot named item
        // zero, the second card would show type 301 here too.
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
    // A missing roster gets the two default cards, but the equipment already on disk is not
    // replaced by a starting set.
    EXPECT_EQ(data()->getHeros().size(), 2u);
    EXPECT_EQ(data()->getZhuangbei().size(), 1u);
    EXPECT_EQ(data()->getZhuangbei().at(0).level, 2);
}

TEST_F(PlayerDataSafetyTest, ALoadNumbersCardsAndItemsByTheirPlacesAndItemsByTheirWearers) {
    // What the hero page's change used to leave: indexes [3, 1, 2, 0], the hat naming card 3 by its
    // old number while card 0 (now at place 3) wears it.
    writeSave(kRosterFile,
              R"([{"type":5,"index":3,"pos":0},{"type":108,"index":1,"pos":2},)"
              R"({"type":35,"index":2,"pos":0},{"type":3,"index":0,"pos":1,"zhuang1":401002,"index1":4}])");
    // The hat is at place 1 but numbered 4, and its user 0 means the card with index 0, which is
    // at place 3. After the load the card's index1 goes from 4 to 1, the hat's index from 4 to 1
    // and its user from 0 to 3.
    writeSave(kEquipmentFile, R"([{"type":301,"index":0,"level":1,"user":-1},)"
                              R"({"type":401,"index":4,"level":2,"user":0}])");
    testing::internal::CaptureStdout();
    data();
    EXPECT_NE(testing::internal::GetCapturedStdout().find("renumbered"), std::string::npos);
    data()->setMoney(1); // any save writes the repaired files
    const engine::JsonValue roster = parsed(readSave(kRosterFile));
    const engine::JsonValue items = parsed(readSave(kEquipmentFile));
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(roster[i]["index"].asInt(), i);
    EXPECT_EQ(roster[3]["index1"].asInt(), 1);
    EXPECT_EQ(items[1]["index"].asInt(), 1);
    EXPECT_EQ(items[1]["user"].asInt(), 3);
    // -1 means that nobody wears the item, and must not be renumbered as if it were a card.
    EXPECT_EQ(items[0]["user"].asInt(), -1);
    // The hat adds 120 at level 2, so the link between card and item survived the renumbering.
    EXPECT_EQ(data()->getHeros().at(3).totalhp - data()->getHeros().at(3).hp, 120); // still worn
}

TEST_F(PlayerDataSafetyTest, NumbersBelowWhatTheGameAllowsAreRaisedWithADiagnosticLine) {
    // Ten values are out of range: four here, four in the card, where pos 9 is too high and the
    // other three too low, and two in the item. The item's user of -1 is not counted, as it means
    // nobody.
    writeSave("settings.json", R"({"first":true,"money":-5,"coin":-1,"level":-3,"xp":-9})");
    writeSave(kRosterFile, R"([{"type":3,"index":0,"pos":9,"level":-2,"exlevel":-1,"xp":-4}])");
    writeSave(kEquipmentFile, R"([{"type":301,"index":0,"level":-7,"exlevel":-1,"user":-1}])");
    restart();
    testing::internal::CaptureStdout();
    data();
    const std::string said = testing::internal::GetCapturedStdout();
    for (const char* line :
         {"settings.json: 4 values", "myhero.json: 4 values", "myzhuangbei.json: 2 values"})
        EXPECT_NE(said.find(line), std::string::npos) << line << " in " << said;
    EXPECT_EQ(data()->money, 0);
    EXPECT_EQ(data()->coin, 0);
    EXPECT_EQ(data()->level, 0);
    EXPECT_EQ(data()->xp, 0);
    const HeroType card = data()->getHeros().at(0);
    EXPECT_EQ(card.level, 0);
    EXPECT_EQ(card.exlevel, 0);
    EXPECT_EQ(card.xp, 0);
    EXPECT_EQ(card.pos, 0); // no team place 9
    EXPECT_EQ(data()->getZhuangbei().at(0).level, 0);
    // Saving the settings must also write the repaired roster and equipment, or the next load
    // would report them again.
    data()->setMoney(3);
    restart();
    testing::internal::CaptureStdout();
    data();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "") << "the repaired values were saved";
}

TEST_F(PlayerDataSafetyTest, ASaveFileBeyondItsBoundIsKeptAsideAndTheGameStarts) {
    std::string manyCards = "[";
    // The <= makes one record more than the bound: with 100000 allowed, 100001 empty objects.
    for (size_t i = 0; i <= kMaxRosterCards; ++i)
        manyCards += i ? ",{}" : "{}";
    manyCards += "]";
    // Valid JSON, an empty array padded with spaces, so its size alone turns it down: the two
    // brackets take it past the product of the bounds.
    const std::string tooLarge = "[" + std::string(kMaxEquipmentRecords * kMaxRecordBytes, ' ') + "]";
    writeSave(kRosterFile, manyCards);
    writeSave(kEquipmentFile, tooLarge);
    testing::internal::CaptureStdout();
    EXPECT_EQ(data()->getHeros().size(), 0u);
    const std::string said = testing::internal::GetCapturedStdout();
    EXPECT_NE(said.find("myhero.json holds more than 100000 records; kept as myhero.json.bad"),
              std::string::npos)
        << said;
    EXPECT_NE(said.find("myzhuangbei.json is larger than a save file can be; kept as myzhuangbei.json.bad"),
              std::string::npos)
        << said;
    EXPECT_EQ(readSave("myhero.json.bad"), manyCards);
    EXPECT_EQ(readSave("myzhuangbei.json.bad").size(), tooLarge.size());
    data()->addKapai(newCard()); // the game plays on and saves
    restart();
    // Only the added card is there: the records kept aside do not come back.
    EXPECT_EQ(data()->getHeros().size(), 1u);
}
