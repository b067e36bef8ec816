/*
 * Checks how the player's cards and items are loaded, changed and saved. A test writes save files
 * as JSON text, lets the first data() call load them, runs an operation, and then compares both
 * the lists in memory and the files parsed back. The files must therefore be written before data()
 * or card() is first called; with none written, the default roster appears. In memory, cards and
 * items refer to each other by id, while the files use places in the lists, so many checks look at
 * both sides.
 */
#include "GameFixture.h"

#include "core/GameData.h"
#include "core/SaveFiles.h"

#include "engine/base/FileUtils.h"
#include "engine/base/JsonValue.h"

#include <algorithm>
#include <cstdint>

namespace {

// Text that does not parse gives a default value, so a broken file shows up as a failed size or
// field check and not as access to an empty optional.
engine::JsonValue parsed(const std::string& text) {
    std::optional<engine::JsonValue> doc = engine::JsonValue::parse(text);
    return doc ? *doc : engine::JsonValue();
}

/// A roster entry as the save file holds it; slots given as {code, index} pairs from slot 0.
std::string cardJson(int type, int index, int pos, int level = 1, int exlevel = 0,
                     std::vector<std::pair<int, int>> slots = {}) {
    // A slot code is type × 1000 + level. The pair {401003, 2} in slot 1 becomes
    // "zhuang1":401003,"index1":2, which is type 401 at level 3, item number 2. Slots that are not
    // given are left out of the text, and xp is fixed at 7 for the loading test to find.
    std::string s = "{\"type\":" + std::to_string(type) + ",\"index\":" + std::to_string(index) +
                    ",\"pos\":" + std::to_string(pos) + ",\"level\":" + std::to_string(level) +
                    ",\"exlevel\":" + std::to_string(exlevel) + ",\"xp\":7";
    for (size_t i = 0; i < slots.size(); ++i)
        s += ",\"zhuang" + std::to_string(i) + "\":" + std::to_string(slots[i].first) + ",\"index" +
             std::to_string(i) + "\":" + std::to_string(slots[i].second);
    return s + "}";
}

// The user field is the place of the wearing card in the roster, or -1 for nobody.
std::string itemJson(int type, int index, int level, int user) {
    return "{\"type\":" + std::to_string(type) + ",\"index\":" + std::to_string(index) +
           ",\"level\":" + std::to_string(level) + ",\"exlevel\":0,\"user\":" + std::to_string(user) + "}";
}

std::string listJson(const std::vector<std::string>& entries) {
    std::string s = "[";
    // The text is longer than its opening bracket once an entry is in, so every entry but the
    // first gets a comma. An empty vector gives "[]".
    for (const std::string& e : entries)
        s += (s.size() > 1 ? "," : "") + e;
    return s + "]";
}

} // namespace

class GameDataTest : public CoreFixture {
protected:
    GameData* data() { return GameData::shareGameData(); }
    // Returns a copy, so a card fetched before an operation keeps its old values; fetch it again
    // to see the change. A position past the end throws.
    HeroType card(size_t position) { return data()->getHeros().at(position); }
};

TEST_F(GameDataTest, FirstStartWritesAndLoadsTheDefaultRoster) {
    const std::vector<HeroType> heros = data()->getHeros();
    ASSERT_EQ(heros.size(), 2u);
    EXPECT_EQ(data()->getZhuangbei().size(), 5u); // the opening story's gift, as if it had ended
    EXPECT_EQ(parsed(readSave(kEquipmentFile)).size(), 5u);

    const int types[] = {3, 108};
    for (int n = 0; n < 2; ++n) {
        SCOPED_TRACE(n);
        EXPECT_EQ(heros[n].type, types[n]);
        EXPECT_EQ(heros[n].pos, n + 1);
        EXPECT_EQ(heros[n].level, 1);
        for (int i = 0; i < kHeroSlots; ++i) {
            // Placeholder types run from 300 in slot 0 to 800 in slot 5.
            EXPECT_EQ(heros[n].zhuang[i].type, (i + 3) * 100);
            EXPECT_EQ(heros[n].zhuang[i].level, 0);
            EXPECT_EQ(heros[n].zhuang[i].id, 0); // a placeholder names no item
            EXPECT_TRUE(heros[n].zhuang[i].worn);
            EXPECT_EQ(heros[n].zhuang[i].picture, "slot" + std::to_string(i) + ".png");
        }
    }
    // Catalogue health 1000 at level 1, nothing with stats worn.
    EXPECT_EQ(heros[0].hp, 1100);
    // The total equals the card's own health, because placeholders add nothing. Attack follows the
    // same rule as health: 200 + 1 × 200 / 10 = 220.
    EXPECT_EQ(heros[0].totalhp, 1100);
    EXPECT_EQ(heros[0].ap, 220);
    EXPECT_EQ(heros[0].name, "赵云");

    const engine::JsonValue file = parsed(readSave(kRosterFile));
    ASSERT_EQ(file.size(), 2u);
    for (int n = 0; n < 2; ++n)
        EXPECT_EQ(file[n]["index"].asInt(), n);
    EXPECT_EQ(file[1]["type"].asInt(), 108);
    // The placeholder of slot 5 as a code: 800 × 1000 + level 0. Its item number is -1, since it
    // names no item.
    EXPECT_EQ(file[1]["zhuang5"].asInt(), 800000);
    EXPECT_EQ(file[1]["index5"].asInt(), -1);
}

TEST_F(GameDataTest, SlotsLoadFromTheirCodesAndCountTowardTheTotals) {
    // The first card has an unknown type in slot 0, armour at level 3 in slot 1 and a helmet at
    // level 12 in slot 2.
    writeSave(kRosterFile, listJson({cardJson(3, 0, 3, 5, 2, {{999001, 1}, {401003, 2}, {501012, 4}}),
                                     cardJson(77, 1, 0, 4, 0, {{401003, 2}})}));
    const HeroType zhao = card(0);
    EXPECT_EQ(zhao.pos, 3);
    EXPECT_EQ(zhao.xp, 7);
    EXPECT_EQ(zhao.exlevel, 2);

    EXPECT_EQ(zhao.zhuang[0].type, 999); // in no catalogue: kept, counting for nothing
    EXPECT_FALSE(zhao.zhuang[0].worn);
    EXPECT_TRUE(zhao.zhuang[0].name.empty());

    const ZhuangBeiType& helmet = zhao.zhuang[2];
    EXPECT_EQ(helmet.type, 501);
    EXPECT_EQ(helmet.level, 12);
    EXPECT_EQ(helmet.id, 0);         // no equipment file to name an item of:
    EXPECT_EQ(helmet.savedIndex, 4); // the number stays as read
    EXPECT_TRUE(helmet.worn);
    EXPECT_EQ(helmet.name, "盔");
    EXPECT_EQ(helmet.star, 2);
    // Item stats grow by base + level × base / 10 in whole numbers. A health of 50 gives 50 + 12 ×
    // 50 / 10 = 110, and a magic value of 3 gives 3 + 36 / 10 = 6, with the remainder dropped.
    EXPECT_EQ(helmet.ap, 11);
    EXPECT_EQ(helmet.hp, 110);
    EXPECT_EQ(helmet.defend, 44);
    EXPECT_EQ(helmet.magic, 6);
    // The texts are the catalogue's own, not copies.
    const Config* config = Config::sharedConfig();
    // EXPECT_EQ on two char pointers compares addresses, so a second copy of the same text would
    // fail here.
    EXPECT_EQ(helmet.picture.c_str(), config->findZhuangBei(501)->picture.c_str());
    EXPECT_EQ(zhao.des.c_str(), config->findHero(3)->des.c_str());
    EXPECT_EQ(zhao.name, "赵云");

    // (1000 + 5 × 1000 / 10) × 1.2 plus the armour at level 3 (hp 130) and the helmet.
    EXPECT_EQ(zhao.hp, 1800);
    EXPECT_EQ(zhao.ap, 360);
    EXPECT_EQ(zhao.totalhp, 1800 + 130 + 110);
    // The armour brings health and defence but no attack, so the helmet's 11 is the whole
    // difference.
    EXPECT_EQ(zhao.totalap, 360 + 11);
    EXPECT_EQ(zhao.defend, 26 + 44);
    EXPECT_EQ(zhao.magicdefend, 13 + 6);

    const HeroType unknown = card(1); // not in the catalogue: saved values only
    EXPECT_EQ(unknown.type, 77);
    EXPECT_EQ(unknown.level, 4);
    EXPECT_EQ(unknown.hp, 0);
    EXPECT_TRUE(unknown.name.empty());
    // The slot is not worn although its code, 401003, has a type that the catalogue knows.
    EXPECT_FALSE(unknown.zhuang[0].worn);

    data()->updateHeros(); // the recomputation agrees with the loader
    EXPECT_EQ(card(0).totalhp, zhao.totalhp);
    EXPECT_EQ(card(0).magicdefend, zhao.magicdefend);
}

TEST_F(GameDataTest, GradeFactorIsADoubleAndTheProductIsTruncated) {
    // Catalogue hp 41 and ap 82 at level 1 give 45 and 90; grade 4 multiplies by 1.4 as a double,
    // which makes 62.99... and 125.99...: whole-number or single-precision arithmetic gives 63, 126.
    writeSave(kRosterFile, listJson({cardJson(60, 0, 1, 1, 4)}));
    EXPECT_EQ(card(0).hp, 62);
    EXPECT_EQ(card(0).ap, 125);
    // A second computation must start from the catalogue again. Starting from the stored 62 would
    // apply the grade twice and end near 86.
    data()->updateHeros();
    EXPECT_EQ(card(0).hp, 62);
    EXPECT_EQ(card(0).ap, 125);
}

TEST_F(GameDataTest, EquipmentLoadsInOrderScaledAndDropsUnknownTypes) {
    writeSave(kEquipmentFile, listJson({itemJson(401, 0, 3, 1), itemJson(999, 1, 1, -1),
                                        R"({"type":301,"index":2,"level":100,"exlevel":4,"user":-1})"}));
    // Type 999 is missing from this list, yet its record is held back for the next save, so saving
    // does not lose it.
    const std::vector<ZhuangBeiType> items = data()->getZhuangbei();
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].type, 401);
    EXPECT_EQ(items[0].wearer, 0); // no card wears it: it names nobody
    EXPECT_EQ(items[0].hp, 130);
    EXPECT_EQ(items[0].name, "铠");
    EXPECT_EQ(items[1].level, 100);
    EXPECT_EQ(items[1].exlevel, 4);
    EXPECT_EQ(items[1].ap, 20 + 100 * 20 / 10);
    data()->saveZhuangBei(); // numbered by their places, the kept record last
    const engine::JsonValue file = parsed(readSave(kEquipmentFile));
    // The unknown record moves from place 1 to the end, and the two known items close up before
    // it.
    const int types[] = {401, 301, 999};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(file[i]["type"].asInt(), types[i]);
        EXPECT_EQ(file[i]["index"].asInt(), i);
        EXPECT_EQ(file[i]["user"].asInt(), -1);
    }
}

TEST_F(GameDataTest, LevelHundredSurvivesSaveAndReload) {
    // Level 100 needs all three digits that the code leaves for it: 301 × 1000 + 100 = 301100.
    // With room for two digits it would run into the type.
    writeSave(kRosterFile, listJson({cardJson(3, 0, 1, 1, 0, {{301100, 0}})}));
    writeSave(kEquipmentFile, listJson({itemJson(301, 0, 100, 0)}));
    data()->saveHero();
    data()->saveZhuangBei();
    EXPECT_EQ(parsed(readSave(kRosterFile))[0]["zhuang0"].asInt(), 301100);

    // Both files are saved before this, so the levels below come from what was written and not
    // from the lists in memory.
    restart();
    EXPECT_EQ(card(0).zhuang[0].level, 100);
    EXPECT_EQ(data()->getZhuangbei().at(0).level, 100);
}

TEST_F(GameDataTest, EquipmentCapRefusesBeyondTwoHundredOneItems) {
    std::vector<std::string> items;
    // 200 items leave room for exactly one more: the first add returns 1 and makes 201, the second
    // returns 0.
    for (int i = 0; i < 200; ++i)
        items.push_back(itemJson(301, i, 1, -1));
    writeSave(kEquipmentFile, listJson(items));

    ZhuangBeiType item = Config::sharedConfig()->getZhuangBei().at(401);
    EXPECT_EQ(data()->addZhuangBei(item), 1);
    EXPECT_EQ(data()->getZhuangbei().size(), 201u);
    const std::string saved = readSave(kEquipmentFile);
    EXPECT_EQ(parsed(saved).size(), 201u);

    EXPECT_EQ(data()->addZhuangBei(item), 0);
    EXPECT_EQ(data()->getZhuangbei().size(), 201u);
    // A refused item must leave the file as it was, down to the last character.
    EXPECT_EQ(readSave(kEquipmentFile), saved);
}

TEST_F(GameDataTest, AddKapaiNumbersTheCardAfterTheRoster) {
    // Five cards take places 0 to 4, so the new one must be numbered 5.
    writeSave(kRosterFile, listJson({cardJson(3, 0, 1), cardJson(5, 1, 0), cardJson(35, 2, 0),
                                     cardJson(36, 3, 0), cardJson(107, 4, 0)}));
    HeroType recruit = Config::sharedConfig()->getHerosType().at(108);
    recruit.id = cardId(0); // a copy of an owned card is a card of its own
    EXPECT_EQ(data()->addKapai(recruit), 1);
    const HeroType added = card(5);
    EXPECT_EQ(added.type, 108);
    EXPECT_NE(added.id, cardId(0));
    // Recomputing at level 1 would give 800 + 800 / 10 = 880.
    EXPECT_EQ(added.hp, 800); // the catalogue value: not recomputed
    const engine::JsonValue file = parsed(readSave(kRosterFile));
    ASSERT_EQ(file.size(), 6u);
    EXPECT_EQ(file[5]["index"].asInt(), 5);
}

TEST_F(GameDataTest, RemoveKapaiRenumbersAndReportsEachComparison) {
    writeSave(kRosterFile,
              listJson({cardJson(3, 0, 1), cardJson(5, 1, 2), cardJson(108, 2, 0, 1, 0, {{301001, 0}})}));
    writeSave(kEquipmentFile,
              listJson({itemJson(301, 0, 1, 2), itemJson(401, 1, 1, 1), itemJson(501, 2, 1, 0)}));
    // Loads the lists before the capture starts, so that output from loading cannot mix with the
    // lines expected below.
    data();
    testing::internal::CaptureStdout();
    data()->removeKapai(card(1));
    // Each line pairs the place being looked at with the place sought. The search ends at the
    // match, so the third card gives no line.
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "index===0,1\nindex===1,1\n");

    const std::vector<HeroType> heros = data()->getHeros();
    ASSERT_EQ(heros.size(), 2u);
    EXPECT_EQ(heros[1].type, 108);
    EXPECT_EQ(parsed(readSave(kRosterFile))[1]["index"].asInt(), 1);
    // Worn items follow their card to its new number; the removed card's items are free, and so
    // is one that named a card that never wore it.
    EXPECT_TRUE(heros[1].zhuang[0].worn);
    // Item 0 follows its card from place 2 to place 1. Item 1 belonged to the removed card, and
    // item 2 names card 0, which has no slot holding it.
    const int users[] = {1, -1, -1};
    for (int i = 0; i < 3; ++i) {
        // The wearer in memory is an id, so it is turned into a place before it is compared with
        // the number that the file holds.
        EXPECT_EQ(cardPlace(data()->getZhuangbei().at(i).wearer), users[i]) << i;
        EXPECT_EQ(parsed(readSave(kEquipmentFile))[i]["user"].asInt(), users[i]) << i;
    }
}

TEST_F(GameDataTest, PositionLevelAndGradeChangesFindTheCardById) {
    // The card to change stands second, so code that simply took the first card would fail.
    writeSave(kRosterFile, listJson({cardJson(108, 0, 1), cardJson(3, 1, 0)}));
    HeroType zhao = card(1);
    zhao.pos = 4;
    EXPECT_EQ(data()->addHero(zhao), 1);
    EXPECT_EQ(card(1).pos, 4);
    zhao.pos = 6;
    data()->updateHero(zhao);
    EXPECT_EQ(card(1).pos, 6);
    EXPECT_EQ(parsed(readSave(kRosterFile))[1]["pos"].asInt(), 6);

    // Raises the level by one and recomputes: 1000 + 2 × 1000 / 10 = 1200. The local copy zhao
    // stays at level 1.
    data()->setHero(zhao);
    EXPECT_EQ(card(1).level, 2);
    EXPECT_EQ(card(1).hp, 1200);

    const std::string saved = readSave(kRosterFile);
    // The first argument is the material and the second the card that gains the grade. With the
    // factor 1.1 of grade 1 a recomputation would give 1320, so the 1200 below shows that none
    // took place.
    data()->QianghuaHero(card(0), zhao);
    EXPECT_EQ(card(1).exlevel, 1);
    EXPECT_EQ(card(1).hp, 1200); // not recomputed, not saved until the material card goes
    EXPECT_EQ(readSave(kRosterFile), saved);
}

TEST_F(GameDataTest, ChangeHeroSwapsPlacesAndHandsOverTheSlots) {
    // The card in position 2 wears the weapon, and the chosen card has neither a position nor
    // equipment of its own.
    writeSave(kRosterFile, listJson({cardJson(3, 0, 2, 1, 0, {{301005, 7}}), cardJson(108, 1, 0)}));
    writeSave(kEquipmentFile, listJson({itemJson(301, 7, 5, 0)}));
    data()->changeHero(card(0), card(1));

    // Numbers are places: the chosen card, now first, is card 0 and wears item 0 (the file's 7).
    const HeroType chosen = card(0);
    EXPECT_EQ(chosen.type, 108);
    EXPECT_EQ(chosen.pos, 2);
    EXPECT_EQ(chosen.zhuang[0].type, 301);
    EXPECT_EQ(chosen.zhuang[0].id, itemId(0));
    EXPECT_TRUE(chosen.zhuang[0].worn);
    // The card's own 120 + 120 / 10 = 132, plus the weapon at level 5: 20 + 5 × 20 / 10 = 30.
    EXPECT_EQ(chosen.totalap, 132 + 30);

    const HeroType left = card(1);
    EXPECT_EQ(left.type, 3);
    EXPECT_EQ(left.pos, 0);
    // Slots given away become truly empty, with type 0, unlike the placeholders of a new card,
    // which keep a type such as 300.
    for (const ZhuangBeiType& slot : left.zhuang) {
        EXPECT_EQ(slot.type, 0);
        EXPECT_EQ(slot.id, 0);
        EXPECT_EQ(slot.picture, "addbutton.png");
    }
    EXPECT_EQ(left.totalap, left.ap);
    // The item's wearer has to change together with the slots; if only one side changed, card and
    // item would disagree.
    EXPECT_EQ(data()->getZhuangbei().at(0).wearer, chosen.id);
    const engine::JsonValue roster = parsed(readSave(kRosterFile));
    EXPECT_EQ(roster[0]["type"].asInt(), 108);
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(roster[i]["index"].asInt(), i);
    EXPECT_EQ(roster[0]["index0"].asInt(), 0);
    EXPECT_EQ(roster[1]["index0"].asInt(), -1);
    EXPECT_EQ(parsed(readSave(kEquipmentFile))[0]["index"].asInt(), 0);
    EXPECT_EQ(parsed(readSave(kEquipmentFile))[0]["user"].asInt(), 0);
}

TEST_F(GameDataTest, EquippingMovesTheItemFromItsWearer) {
    // The helmet belongs in slot 2, so slots 0 and 1 are filled with placeholder codes, type 300
    // and type 400 at level 0.
    writeSave(kRosterFile, listJson({cardJson(3, 0, 1, 1, 0, {{300000, -1}, {400000, -1}, {501001, 3}}),
                                     cardJson(108, 1, 2)}));
    writeSave(kEquipmentFile, listJson({itemJson(501, 3, 1, 0)}));
    const ZhuangBeiType helmet = data()->getZhuangbei().at(0);
    data()->changeZhuangBei(card(1), helmet, 2);

    const ZhuangBeiType emptied = card(0).zhuang[2];
    EXPECT_EQ(emptied.type, 0);
    EXPECT_EQ(emptied.id, 0);
    EXPECT_FALSE(emptied.worn);
    EXPECT_EQ(emptied.picture, "addbutton.png");
    // Back to the card's own health; the helmet had added 55.
    EXPECT_EQ(card(0).totalhp, 1100);

    const ZhuangBeiType worn = card(1).zhuang[2];
    EXPECT_EQ(worn.type, 501);
    EXPECT_EQ(worn.id, helmet.id);
    EXPECT_TRUE(worn.worn);
    // 800 + 800 / 10 = 880 from the card, and 50 + 50 / 10 = 55 from the helmet at level 1.
    EXPECT_EQ(card(1).totalhp, 880 + 55);
    EXPECT_EQ(data()->getZhuangbei().at(0).wearer, cardId(1));
    EXPECT_EQ(parsed(readSave(kEquipmentFile))[0]["user"].asInt(), 1);
    EXPECT_EQ(parsed(readSave(kRosterFile))[1]["zhuang2"].asInt(), 501001);

    const std::string saved = readSave(kRosterFile);
    // Slots run from 0 to kHeroSlots - 1, so this is the first number out of range. The call must
    // change nothing in the saved roster.
    data()->changeZhuangBei(card(0), helmet, kHeroSlots); // no such slot
    EXPECT_EQ(readSave(kRosterFile), saved);
}

TEST_F(GameDataTest, ItemLevelUpRaisesTheWornCopyToo) {
    writeSave(kRosterFile, listJson({cardJson(3, 0, 1, 1, 0, {{300000, -1}, {400000, -1}, {501001, 3}})}));
    writeSave(kEquipmentFile, listJson({itemJson(501, 3, 1, 0), itemJson(401, 4, 1, -1)}));
    // An item exists twice while it is worn, in the equipment list and in the card's slot. Both
    // have to rise to level 2, or the totals and the saved slot code would fall behind the list.
    data()->updateZhuang(data()->getZhuangbei().at(0));

    EXPECT_EQ(data()->getZhuangbei().at(0).level, 2);
    // 50 + 2 × 50 / 10 = 60.
    EXPECT_EQ(data()->getZhuangbei().at(0).hp, 60); // rescaled now, as the next load would
    EXPECT_EQ(card(0).zhuang[2].level, 2);
    EXPECT_EQ(card(0).zhuang[2].hp, 60);
    EXPECT_EQ(card(0).totalhp, 1100 + 60);
    EXPECT_EQ(parsed(readSave(kRosterFile))[0]["zhuang2"].asInt(), 501002);
    EXPECT_EQ(parsed(readSave(kEquipmentFile))[0]["level"].asInt(), 2);

    data()->updateZhuang(data()->getZhuangbei().at(1)); // worn by nobody: no slot follows
    EXPECT_EQ(data()->getZhuangbei().at(1).level, 2);
    // Slot 1 holds a placeholder of the armour kind, so matching the item by its kind and not by
    // its id would raise this level.
    EXPECT_EQ(card(0).zhuang[1].level, 0);
}

TEST_F(GameDataTest, UnreadableSaveFileIsKeptAsideAndNeverOverwritten) {
    struct Case {
        const char* file;
        const char* text;
    };
    // The cut lists hand over whole elements before their fault shows: those count for nothing.
    const Case cases[] = {
        {kRosterFile, "[{\"type\":3,"},
        {kRosterFile, "[{\"type\":3,\"index\":0,\"pos\":1},{\"type\":5,\"index\":1},{\"ty"},
        {kRosterFile, "{\"type\":3}"},
        {kEquipmentFile, "[{\"type\":301,\"index\":0,\"level\":1,\"user\":-1},{\"type\":999},"},
        {kEquipmentFile, "not json"},
        {kEquipmentFile, "{\"datas\":[]}"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.file) + " " + c.text);
        useCatalogue("core");
        // A good roster goes in first, and the next line replaces it when the roster is the file
        // under test. In the equipment cases the good one stays.
        writeSave(kRosterFile, listJson({cardJson(3, 0, 1)}));
        writeSave(c.file, c.text);

        testing::internal::CaptureStdout();
        GameData* d = data();
        const std::string log = testing::internal::GetCapturedStdout();
        const std::string bad = std::string(c.file) + ".bad";
        EXPECT_NE(log.find(bad), std::string::npos) << log;
        EXPECT_EQ(readSave(bad), c.text);

        const bool roster = std::string(c.file) == kRosterFile;
        // An unreadable roster leaves no cards, not the two of a first start. An unreadable
        // equipment file does not cost the player the roster.
        EXPECT_EQ(d->getHeros().size(), roster ? 0u : 1u);
        EXPECT_TRUE(d->getZhuangbei().empty());

        // Both calls save, which is when the set-aside text could be lost.
        d->addKapai(Config::sharedConfig()->getHerosType().at(5));
        d->addZhuangBei(Config::sharedConfig()->getZhuangBei().at(301));
        EXPECT_EQ(readSave(bad), c.text);
        // Just the new item is in the file: the element of type 301 that could still be read
        // before the fault was not taken over.
        EXPECT_EQ(parsed(readSave(kEquipmentFile)).size(), 1u);
    }
}

TEST_F(GameDataTest, TheRosterTextIsTheRosterDocumentWritten) {
    std::vector<HeroType> cards(3);
    cards[0].type = 3;
    cards[0].pos = 1;
    // The extreme values cover the minus sign and the longest numbers that the text has to hold.
    cards[1].type = INT32_MIN;
    cards[1].level = INT32_MAX;
    cards[1].xp = -1;
    cards[1].zhuang[2].type = 501;
    cards[1].zhuang[2].level = 12;
    cards[1].zhuang[2].id = 9;           // the item at place 7
    cards[2].zhuang[5].type = INT32_MAX; // the slot code saturates
    cards[2].zhuang[0].savedIndex = 4;   // names nothing: written as read
    std::vector<ZhuangBeiType> items(8);
    items[7].id = 9;
    // Built after the ids are set, because it supplies the places for them: id 9 stands at place 7
    // in items, and 7 is what the slot must write.
    const SavePositions positions(cards, items);
    // The roster has two writers, one giving text directly and one building a document; they must
    // agree character by character.
    EXPECT_EQ(rosterText(cards, positions), rosterJson(cards, positions).toCompactString());
    EXPECT_EQ(rosterJson(cards, positions)[1]["index2"].asInt(), 7);
    EXPECT_EQ(rosterJson(cards, positions)[2]["index0"].asInt(), 4);
    EXPECT_EQ(rosterText({}, positions), "null");
}

TEST_F(GameDataTest, EmptyListsAreWrittenAsNullAndReadBackEmpty) {
    // A file with null is a valid empty list. It must bring neither the default cards of a first
    // start nor a file set aside as unreadable.
    writeSave(kRosterFile, "null");
    EXPECT_TRUE(data()->getHeros().empty());
    data()->saveZhuangBei();
    EXPECT_EQ(readSave(kEquipmentFile), "null");
    EXPECT_FALSE(saveExists(std::string(kRosterFile) + ".bad"));
}

TEST_F(GameDataTest, FailedWriteKeepsTheChangeInMemoryWithOneLine) {
    // The first start writes its two default cards here, before writes are made to fail, so there
    // is an old file to keep.
    data();
    engine::FileUtils::instance().failAtomicWritesAt(engine::AtomicWriteStep::Write);
    testing::internal::CaptureStdout();
    data()->addKapai(Config::sharedConfig()->getHerosType().at(5));
    const std::string log = testing::internal::GetCapturedStdout();
    EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1) << log;
    // Two default cards and the new one.
    EXPECT_EQ(data()->getHeros().size(), 3u);
    EXPECT_EQ(parsed(readSave(kRosterFile)).size(), 2u); // the old file stays whole
}

TEST_F(GameDataTest, OutOfRangeNumbersSaturateAndFittingResultsStayExact) {
    // The code 2000001 is type 2000 at level 1, and the third card already has the highest level
    // an int can hold.
    writeSave(kRosterFile, listJson({cardJson(150, 0, 1, 5), cardJson(2147483, 1, 2, 5, 0, {{2000001, 0}}),
                                     cardJson(3, 2, 0, 2147483647)}));
    // 1e9 + 5 × 1e9 / 10 fits although 5 × 1e9 does not.
    EXPECT_EQ(card(0).hp, 1500000000);

    const HeroType huge = card(1);
    EXPECT_EQ(huge.hp, std::numeric_limits<int>::max());
    EXPECT_EQ(huge.ap, std::numeric_limits<int>::min());
    EXPECT_EQ(huge.zhuang[0].ap, std::numeric_limits<int>::max());
    // Each part saturates before the sum: the lowest int plus the highest int is -1.
    EXPECT_EQ(huge.totalap, -1);
    EXPECT_EQ(huge.totalhp, std::numeric_limits<int>::max());
    EXPECT_EQ(huge.defend, std::numeric_limits<int>::min());
    EXPECT_EQ(huge.magicdefend, 1);

    // One more level would overflow, so the level stays at the limit, and the health computed from
    // it is held at the limit too.
    data()->setHero(card(2));
    EXPECT_EQ(card(2).level, std::numeric_limits<int>::max());
    EXPECT_EQ(card(2).hp, std::numeric_limits<int>::max());
}
