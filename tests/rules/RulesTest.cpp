/*
 * Runs the exchange, formation, strengthening and conquest rules on a saved player state and
 * compares their outcome with what the state holds afterwards. A test begins with start(), which
 * writes the roster and balances and has GameData load them anew. The swap and conquest tests then
 * load once more, so that they check what was saved and not only what is in memory.
 */
#include "tests/rules/RulesFixture.h"

#include "core/Formatted.h"
#include "rules/Conquest.h"
#include "rules/Exchange.h"
#include "rules/Formation.h"
#include "rules/Strengthening.h"

#include <climits>

// Two premium buy 20000 silver: 100 and 2 become 20100 and 0. INT_MAX - 19999 is the lowest
// balance that must be refused, as adding 20000 would give INT_MAX + 1; a refusal leaves both
// balances alone.
TEST_F(RulesFixture, TheExchangePaysOnlyWhatThePremiumAndTheBalanceAllow) {
    struct Case {
        int silver, coin;
        Exchange::Outcome outcome;
        int silverAfter, coinAfter;
    } cases[] = {{100, 2, Exchange::Outcome::Exchanged, 20100, 0},
                 {100, 1, Exchange::Outcome::NoPremium, 100, 1},
                 {INT_MAX - 19999, 5, Exchange::Outcome::SilverFull, INT_MAX - 19999, 5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.silver);
        GameData& data = start({{3, 1, 0}}, c.silver, c.coin);
        EXPECT_EQ(Exchange::exchange(), c.outcome);
        EXPECT_EQ(data.money, c.silverAfter);
        EXPECT_EQ(data.coin, c.coinAfter);
    }
}

TEST_F(RulesFixture, FormationKeepsOneCardAPositionAndOneCardAHero) {
    GameData& data = start({{3, 1, 0}, {5, 0, 0}, {3, 0, 0}, {7, 0, 0}, {8, 0, 0}});
    // A copy taken before the moves: the ids stay good, while the positions in it go stale.
    const std::vector<HeroType> cards = data.getHeros();
    EXPECT_FALSE(Formation::join(cards[1].id, 1)) << "taken";
    EXPECT_FALSE(Formation::join(cards[1].id, 7)) << "no such position";
    EXPECT_FALSE(Formation::join(cards[0].id, 2)) << "already in the team";
    EXPECT_TRUE(Formation::join(cards[1].id, 2));
    EXPECT_EQ(data.heroWithId(cards[1].id)->pos, 2);

    // cards[0], also hero 3, still stands at position 1.
    EXPECT_EQ(Formation::change(cards[1], cards[2]), Formation::Change::SameHero); // a second 3
    EXPECT_EQ(Formation::change(cards[1], cards[3]), Formation::Change::Changed);
    EXPECT_EQ(data.heroWithId(cards[3].id)->pos, 2);
    EXPECT_EQ(data.heroWithId(cards[1].id)->pos, 0);
    // The change with cards[3] took cards[1] out of position 2, so it has no place left to give.
    EXPECT_EQ(Formation::change(cards[1], cards[4]), Formation::Change::LeftTeam); // a stale page
}

TEST_F(RulesFixture, StrengtheningConsumesACopyOutsideTheTeamUpToTheTopGrade) {
    GameData& data = start({{3, 1, 9}, {3, 0, 0}, {3, 0, 0}, {5, 0, 0}});
    const HeroType card = data.getHeros()[0];
    EXPECT_FALSE(Strengthening::isMaterial(card, card));
    EXPECT_FALSE(Strengthening::isMaterial(card, data.getHeros()[3])) << "another hero";
    HeroType strengthened;
    EXPECT_EQ(Strengthening::strengthen(card, &strengthened), Strengthening::Outcome::Strengthened);
    EXPECT_EQ(strengthened.id, card.id);
    EXPECT_EQ(strengthened.exlevel, 10);
    EXPECT_EQ(data.getHeros().size(), 3u);
    // A copy of hero 3 is still left and card still says grade 9, so the refusal has to come from
    // the stored card's grade 10.
    EXPECT_EQ(Strengthening::strengthen(card), Strengthening::Outcome::TopGrade);
    EXPECT_EQ(data.getHeros().size(), 3u) << "nothing consumed at the top grade";
}

TEST_F(RulesFixture, ASwapExchangesTheCardsOfTwoPositionsEitherMayBeEmpty) {
    // Positions 1 and 3 are held, 2 and 4 empty. The cases are held with held, held with empty,
    // and empty with empty, which succeeds and moves nothing.
    struct Case {
        int from, to;
        std::vector<int> positions; // of the three cards afterwards
    } cases[] = {{1, 3, {3, 0, 1}}, {1, 2, {2, 0, 3}}, {2, 4, {1, 0, 3}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.from) + " onto " + std::to_string(c.to));
        start({{3, 1, 0}, {5, 0, 0}, {7, 3, 0}});
        EXPECT_TRUE(Formation::swap(c.from, c.to));
        GameData::resetForTests(); // what the next start reads: one save of both places
        std::vector<int> positions;
        for (const HeroType& card : GameData::shareGameData()->getHeros())
            positions.push_back(card.pos);
        EXPECT_EQ(positions, c.positions);
    }
}

TEST_F(RulesFixture, TwentyConqueredCountryCitiesOpenTheThreeCountryModeForGood) {
    start({{3, 1, 0}});
    auto& settings = engine::SettingsStore::instance();
    settings.setBoolForKey(formatted(Conquest::kThreeCountryKey, 0), true); // another mode's flag
    for (int city = 0; city < 19; ++city)
        settings.setBoolForKey(formatted(Conquest::kCountryKey, city), true);
    EXPECT_EQ(Conquest::countryConquests(), 19);
    Conquest::noteCountryConquests();
    EXPECT_FALSE(Conquest::threeCountryOpen());

    // City 19 is left out: the number of conquered cities counts, not an unbroken run.
    settings.setBoolForKey(formatted(Conquest::kCountryKey, 20), true);
    EXPECT_EQ(Conquest::countryConquests(), 20);
    Conquest::noteCountryConquests();
    EXPECT_TRUE(Conquest::threeCountryOpen());
    settings.reload(); // what the next start reads
    EXPECT_TRUE(Conquest::threeCountryOpen());
}
