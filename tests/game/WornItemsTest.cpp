// Save files whose cards and items disagree about who wears what: each item ends up worn by at
// most one card, its bonus counted once, and no card or item is lost.
#include "EquipmentFixture.h"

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
            EXPECT_EQ(itemAt(0).user, c.userAfter);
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
    EXPECT_EQ(itemAt(0).user, -1);
    EXPECT_EQ(heroAt(0).zhuang[1].index, -1);
    EXPECT_EQ(wornHealth(heroAt(0)), 0);

    data()->changeZhuangBei(heroAt(1), itemAt(0), 1);
    EXPECT_EQ(itemAt(0).user, 1);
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
        EXPECT_EQ(itemAt(0).user, 0);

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
    EXPECT_EQ(itemAt(0).user, 0);
    restart();
    EXPECT_EQ(wornHealth(heroAt(0)), 130);
}

TEST_F(WornItemsTest, PlaceholdersSharingAnItemsNumberDoNotWearIt) {
    // Older games wrote the story's cards without slot numbers, which then read as 0 like the
    // first item's.
    const std::regex slotNumbers(R"(,"index[0-5]":-?[0-9]+)");
    writeSave(kRosterFile,
              std::regex_replace(rosterJson(startingRoster()).toCompactString(), slotNumbers, ""));
    writeItems({item(301, 0, 1), item(401, 1, 1)});
    for (size_t n = 0; n < 2; ++n) {
        EXPECT_EQ(heroAt(n).zhuang[0].picture, "slot3.png");
        EXPECT_EQ(heroAt(n).zhuang[1].picture, "slot4.png");
    }
    EXPECT_EQ(itemAt(0).user, -1);
    EXPECT_EQ(itemAt(1).user, -1);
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
