// Save files whose cards and items disagree about who wears what: each item ends up worn by at
// most one card, its bonus counted once, and no card or item is lost.
#include "EquipmentFixture.h"

#include <filesystem>
#include <regex>

namespace {
/// What a card's slot adds to its health.
int wornHealth(const HeroType& c) { return c.totalhp - c.hp; }
} // namespace

class WornItemsTest : public EquipmentFixture {};

TEST_F(WornItemsTest, TwoCardsClaimingOneItemLeaveItOnTheCardItNamesElseTheFirst) {
    const struct {
        int user;
        size_t keeper;
        int userAfter;
    } cases[] = {{1, 1, 1}, {0, 0, 0}, {-1, 0, 0}, {7, 0, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.user);
        writeCards(
            {card(3, 0, 1, {{300, 0, -1}, {401, 2, 0}}), card(108, 1, 2, {{300, 0, -1}, {401, 2, 0}})});
        writeItems({item(401, 0, 2, c.user)});
        for (bool saved : {false, true}) {
            SCOPED_TRACE(saved);
            restart();
            ASSERT_EQ(data()->getHeros().size(), 2u);
            ASSERT_EQ(data()->getZhuangbei().size(), 1u);
            const HeroType keeper = heroAt(c.keeper), other = heroAt(1 - c.keeper);
            EXPECT_EQ(keeper.zhuang[1].type, 401);
            EXPECT_EQ(wornHealth(keeper), 120);
            EXPECT_EQ(other.zhuang[1].type, 0);
            EXPECT_EQ(other.zhuang[1].picture, saved ? "" : "addbutton.png"); // as an equip empties it
            EXPECT_EQ(wornHealth(other), 0);
            EXPECT_EQ(other.zhuang[0].type, 300);
            EXPECT_EQ(wearerOf(0), c.userAfter);
            data()->updateHero(heroAt(0)); // writes the settled roster for the second round
        }
    }
}

TEST_F(WornItemsTest, NumbersPastTheEndAreBroughtIntoRangeAndNoItemIsLost) {
    // Item 0 names card 5, which does not exist; card 0 wears item 9, which is not owned: the
    // slot gives a bonus of nothing, so it empties, and the item names nobody. Both are said.
    writeCards({card(3, 0, 1, {{300, 0, -1}, {401, 2, 9}}), card(108, 1, 2)});
    writeItems({item(401, 0, 2, 5)});
    testing::internal::CaptureStdout();
    ASSERT_EQ(data()->getHeros().size(), 2u);
    const std::string said = testing::internal::GetCapturedStdout();
    EXPECT_NE(said.find("1 slots named items the equipment file does not hold"), std::string::npos) << said;
    ASSERT_EQ(data()->getZhuangbei().size(), 1u);
    EXPECT_EQ(wearerOf(0), -1);
    EXPECT_EQ(heroAt(0).zhuang[1].id, 0);
    EXPECT_EQ(wornHealth(heroAt(0)), 0);

    data()->changeZhuangBei(heroAt(1), itemAt(0), 1);
    EXPECT_EQ(wearerOf(0), 1);
    EXPECT_EQ(wornHealth(heroAt(1)), 120);
    EXPECT_EQ(wornHealth(heroAt(0)), 0);
}

TEST_F(WornItemsTest, WornCopyCatchesUpWithTheItemAndLaterLevelUpsRaiseBoth) {
    // The level-up writes the equipment before the roster: a stop between the two leaves the worn
    // copy a level behind. An item worn but naming nobody would never raise the copy again.
    for (int user : {0, -1}) {
        SCOPED_TRACE(user);
        writeCards({card(3, 0, 1, {{300, 0, -1}, {401, 2, 0}})});
        writeItems({item(401, 0, 3, user)});
        restart();
        EXPECT_EQ(heroAt(0).zhuang[1].level, 3);
        EXPECT_EQ(wornHealth(heroAt(0)), 130);
        EXPECT_EQ(wearerOf(0), 0);

        data()->updateZhuang(itemAt(0));
        restart();
        EXPECT_EQ(itemAt(0).level, 4);
        EXPECT_EQ(heroAt(0).zhuang[1].level, 4);
        EXPECT_EQ(wornHealth(heroAt(0)), 140);
    }
}

TEST_F(WornItemsTest, ALevelUpReachesTheWearerAfterItsFirstWearerWasConsumed) {
    // Card 0 wears the item; card 1 of the same type takes its team place and its slots, then
    // strengthening consumes card 0: the item names nobody while card 1 wears it.
    writeCards({card(3, 0, 1, {{300, 0, -1}, {401, 2, 0}}), card(3, 1, 0)});
    writeItems({item(401, 0, 2, 0)});
    data()->changeHero(heroAt(0), heroAt(1));
    data()->removeKapai(heroAt(1));
    ASSERT_EQ(data()->getHeros().size(), 1u);
    ASSERT_EQ(wornHealth(heroAt(0)), 120);

    data()->updateZhuang(itemAt(0));
    EXPECT_EQ(heroAt(0).zhuang[1].level, 3);
    EXPECT_EQ(wornHealth(heroAt(0)), 130);
    EXPECT_EQ(wearerOf(0), 0);
    restart();
    EXPECT_EQ(wornHealth(heroAt(0)), 130);
}

TEST_F(WornItemsTest, PlaceholdersSharingAnItemsNumberDoNotWearIt) {
    // Older games wrote the story's cards without slot numbers, which then read as 0 like the
    // first item's.
    const std::regex slotNumbers(R"(,"index[0-5]":-?[0-9]+)");
    const std::vector<HeroType> starting = startingRoster();
    writeSave(kRosterFile,
              std::regex_replace(rosterJson(starting, SavePositions(starting, {})).toCompactString(),
                                 slotNumbers, ""));
    writeItems({item(301, 0, 1), item(401, 1, 1)});
    for (size_t n = 0; n < 2; ++n) {
        EXPECT_EQ(heroAt(n).zhuang[0].picture, "slot3.png");
        EXPECT_EQ(heroAt(n).zhuang[1].picture, "slot4.png");
    }
    EXPECT_EQ(wearerOf(0), -1);
    EXPECT_EQ(wearerOf(1), -1);
}

TEST_F(WornItemsTest, ItemSavedInAnotherSlotNumberLeavesThatCardWhenEquipped) {
    writeCards({card(3, 0, 1, {{300, 0, -1}, {400, 0, -1}, {0, 0, 0}, {401, 2, 0}}), card(108, 1, 2)});
    writeItems({item(401, 0, 2, 0)});
    ASSERT_EQ(wornHealth(heroAt(0)), 120);
    data()->changeZhuangBei(heroAt(1), itemAt(0), 1);
    EXPECT_EQ(heroAt(0).zhuang[3].type, 0);
    EXPECT_EQ(wornHealth(heroAt(0)), 0);
    EXPECT_EQ(heroAt(0).zhuang[1].type, 400);
    EXPECT_EQ(wornHealth(heroAt(1)), 120);
}

TEST_F(WornItemsTest, ACardSavedWithANegativeNumberStillWearsItsItems) {
    writeCards({card(3, -1, 1, {{300, 0, -1}, {401, 2, 0}})});
    writeItems({item(401, 0, 2)});
    EXPECT_EQ(wornHealth(heroAt(0)), 120);
    EXPECT_EQ(wearerOf(0), 0);
    GameData::saveBeforeExit(); // the load renumbered both files
    const auto roster = engine::JsonValue::parse(readSave(kRosterFile));
    const auto items = engine::JsonValue::parse(readSave(kEquipmentFile));
    ASSERT_TRUE(roster && items);
    EXPECT_EQ((*roster)[0]["index"].asInt(), 0);
    EXPECT_EQ((*items)[0]["user"].asInt(), 0);
}

TEST_F(WornItemsTest, ASlotNamingNothingKeepsItsNumberUntilAnItemOfItsTypeTakesThatPlace) {
    // No equipment file: the slot's number names nothing, and is written back as it was.
    writeCards({card(3, 0, 1, {{300, 0, -1}, {401, 2, 0}}), card(108, 1, 2)});
    ASSERT_TRUE(data()->getZhuangbei().empty());
    EXPECT_EQ(wornHealth(heroAt(0)), 120);
    data()->setHero(heroAt(0));
    auto slotNumber = [this] {
        return engine::JsonValue::parse(readSave(kRosterFile)).value()[0]["index1"].asInt();
    };
    EXPECT_EQ(slotNumber(), 0);

    // An item of another type at that place is not the slot's; one of its type is, as a new start
    // would read the files.
    ZhuangBeiType found = *Config::sharedConfig()->findZhuangBei(301);
    data()->addZhuangBei(found);
    EXPECT_EQ(heroAt(0).zhuang[1].id, 0);
    EXPECT_EQ(wearerOf(0), -1);
    restart();
    ASSERT_EQ(data()->getZhuangbei().size(), 1u);
    EXPECT_EQ(wornHealth(heroAt(0)), 0) << "emptied: the file's item 0 is a sword";

    std::filesystem::remove(savePath(kEquipmentFile));
    writeCards({card(3, 0, 1, {{300, 0, -1}, {401, 2, 0}}), card(108, 1, 2)});
    restart();
    found = *Config::sharedConfig()->findZhuangBei(401);
    found.level = 2;
    data()->addZhuangBei(found);
    EXPECT_EQ(heroAt(0).zhuang[1].id, itemAt(0).id);
    EXPECT_EQ(wearerOf(0), 0);
    EXPECT_EQ(slotNumber(), 0);
    EXPECT_EQ(engine::JsonValue::parse(readSave(kEquipmentFile)).value()[0]["user"].asInt(), 0);
}

TEST_F(WornItemsTest, EquippingLeavesAnUnknownEntryThatSharesTheItemsNumberAlone) {
    // 499 is in no catalogue: the entry is kept as read, whatever its number.
    writeCards({card(3, 0, 1, {{300, 0, -1}, {499, 1, 0}}), card(108, 1, 2)});
    writeItems({item(401, 0, 2)});
    data()->changeZhuangBei(heroAt(1), itemAt(0), 1);
    EXPECT_EQ(wearerOf(0), 1);
    const engine::JsonValue roster = engine::JsonValue::parse(readSave(kRosterFile)).value();
    EXPECT_EQ(roster[0]["zhuang1"].asInt(), 499001);
    EXPECT_EQ(roster[0]["index1"].asInt(), 0);
    EXPECT_EQ(roster[1]["zhuang1"].asInt(), 401002);
    EXPECT_EQ(roster[1]["index1"].asInt(), 0);
}
