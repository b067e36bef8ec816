/*
 * Tests the automatic player at three depths. The policy tests write a small player state as save
 * files, run single upkeep steps on it and compare the roster, items and balances with the
 * reported currency flow. The run test plays a whole short career twice from one seed and compares
 * the records. Where the simulator's path is defined, the last test runs it as a separate process
 * and reads its output and exit code.
 */
#include "tests/game/GameFixture.h"

#include "equipment/ZhuangBeiShengjiLayer.h"
#include "headless/Career.h"
#include "headless/CareerPolicy.h"
#include "headless/CareerReport.h"
#include "heroes/ShengJiLayer.h"
#include "rules/LevelRewards.h"
#include "rules/LevelUp.h"
#include "ui/LevelUpLayer.h"

#include "engine/base/JsonValue.h"
#include "engine/base/SettingsStore.h"
#include "engine/base/WallClock.h"
#include "engine/platform/Platform.h"

#include <climits>
#include <cstdio>
#include <map>
#include <set>
#include <sys/wait.h>

using namespace engine;

namespace {

// One roster entry for load(). pos is 0 for a card outside the team and 1 to 6 for a place in it;
// exlevel is the grade that strengthening raises.
struct Card {
    int type, level, exlevel, pos;
};

/// The policy on a new player's state written as save files: the cards in roster order, the
/// items (types at level 1, worn by nobody), the player's level and balances.
class CareerPolicyTest : public GameFixture {
protected:
    // Everything is written to disk first and restart() comes last, so the game starts from this
    // state as from a saved one. May be called repeatedly in a test; each call begins with a new
    // player.
    void load(const std::vector<Card>& cards, const std::vector<int>& items, int level, int money, int coin) {
        // A new player every time: no gift paid, the allowance never claimed.
        freshPlayer();
        JsonValue roster = JsonValue::array();
        for (size_t i = 0; i < cards.size(); ++i) {
            JsonValue card = JsonValue::object();
            card.set("type", cards[i].type);
            card.set("level", cards[i].level);
            card.set("exlevel", cards[i].exlevel);
            card.set("xp", 0);
            card.set("pos", cards[i].pos);
            // The index follows the vector, so getHeros()[i] is the card given at position i;
            // several tests pick their cards that way.
            card.set("index", int(i));
            roster.append(card);
        }
        writeSave("myhero.json", roster.toCompactString());
        JsonValue owned = JsonValue::array();
        for (size_t i = 0; i < items.size(); ++i) {
            JsonValue item = JsonValue::object();
            item.set("type", items[i]);
            item.set("level", 1);
            item.set("exlevel", 0);
            item.set("index", int(i));
            item.set("user", -1);
            owned.append(item);
        }
        writeSave("myzhuangbei.json", owned.toCompactString());
        auto& settings = SettingsStore::instance();
        settings.setIntegerForKey("level", level);
        settings.setIntegerForKey("money", money);
        settings.setIntegerForKey("coin", coin);
        // The level and balances have to be on disk before the restart, just like the two save
        // files.
        settings.flush();
        restart();
    }

    static GameData& data() { return *GameData::shareGameData(); }

    // Returns copies, so a team taken before a policy step stays as it was and can be compared
    // with the one after.
    static std::vector<HeroType> team() {
        std::vector<HeroType> members;
        for (const HeroType& card : data().getHeros())
            if (card.pos > 0) members.push_back(card);
        return members;
    }

    /// No two team members of one hero, no position used twice, positions 1 to 6.
    static void expectTeamRules() {
        std::set<int> types, positions;
        for (const HeroType& card : team()) {
            // insert() reports false for a value already in the set, which catches a repeated hero
            // or position in a single pass.
            EXPECT_TRUE(types.insert(card.type).second) << "hero " << card.type << " twice in the team";
            EXPECT_TRUE(positions.insert(card.pos).second) << "position " << card.pos << " twice";
            EXPECT_GE(card.pos, 1);
            EXPECT_LE(card.pos, 6);
        }
    }
};

TEST_F(CareerPolicyTest, TheTeamFillsWithTheStrongestDistinctHeroesAndNeverHoldsOneHeroTwice) {
    // 公孙胜 (3) leads; outside wait a stronger copy of him, two of 宋江 (0) and the weak 段景住 (107).
    load({{3, 1, 0, 1}, {3, 1, 5, 0}, {0, 1, 0, 0}, {0, 1, 2, 0}, {107, 1, 0, 0}}, {}, 5, 0, 0);
    CareerPolicy::formTeam();
    expectTeamRules();
    const std::vector<HeroType> members = team();
    // Five cards but only three different heroes: the second copies of 3 and 0 must stay outside
    // even though places are free.
    EXPECT_EQ(members.size(), 3u) << "three heroes for six places";
    std::set<int> types;
    for (const HeroType& card : members)
        types.insert(card.type);
    EXPECT_EQ(types, (std::set<int>{0, 3, 107}));
    for (const HeroType& card : members)
        if (card.type == 0) {
            EXPECT_EQ(card.exlevel, 2) << "the better copy of 宋江 joins";
        }

    // Six heroes in the team and a much stronger one outside: it replaces the weakest member.
    load({{107, 1, 0, 1},
          {106, 1, 0, 2},
          {105, 1, 0, 3},
          {104, 1, 0, 4},
          {103, 1, 0, 5},
          {102, 1, 0, 6},
          {1, 1, 0, 0}},
         {}, 5, 0, 0);
    // Position 6 is the card of hero 1, the only one outside. Its worth is taken before formTeam()
    // changes anything.
    const int64_t joining = CareerPolicy::cardWorth(data().getHeros()[6]);
    // Multisets keep members of equal worth apart; in a plain set two equal cards would merge and
    // the size check for six would fail.
    std::multiset<int64_t> before, after;
    for (const HeroType& card : team())
        before.insert(CareerPolicy::cardWorth(card));
    CareerPolicy::formTeam();
    expectTeamRules();
    for (const HeroType& card : team())
        after.insert(CareerPolicy::cardWorth(card));
    EXPECT_EQ(after.size(), 6u);
    // The smallest worth must rise strictly, which happens only if the weakest member is the one
    // replaced.
    EXPECT_GT(*after.begin(), *before.begin()) << "the weakest member left";
    EXPECT_EQ(*after.rbegin(), joining) << "卢俊义 joined";
}

TEST_F(CareerPolicyTest, StrengtheningConsumesOnlyCopiesOutsideTheTeamUpToTheTopGrade) {
    struct Case {
        int grade, copiesOutside, copiesInTeam;
        int gradeAfter, cardsAfter;
    };
    // A copy raises the grade by one and is used up: {0, 2, 0} ends at grade 2 with one card. From
    // grade 9 only one of two copies is taken, since 10 is the top, and the other stays in the
    // roster. In the last row the copy stands in the team, so nothing changes.
    const Case cases[] = {
        {0, 0, 0, 0, 1}, {0, 2, 0, 2, 1}, {9, 2, 0, 10, 2}, {10, 1, 0, 10, 2}, {0, 0, 1, 0, 2},
    };
    for (const Case& c : cases) {
        std::vector<Card> cards = {{3, 5, c.grade, 1}};
        for (int k = 0; k < c.copiesOutside; ++k)
            cards.push_back({3, 1, 0, 0});
        // A copy in the team breaks the same-hero rule of the save file, yet is never material.
        for (int k = 0; k < c.copiesInTeam; ++k)
            cards.push_back({3, 1, 0, 2});
        load(cards, {}, 10, 0, 0);
        CareerPolicy::strengthen();
        const std::vector<HeroType> roster = data().getHeros();
        ASSERT_EQ(int(roster.size()), c.cardsAfter) << c.grade << "," << c.copiesOutside;
        EXPECT_EQ(roster[0].exlevel, c.gradeAfter) << c.grade << "," << c.copiesOutside;
        // Strengthening touches the grade only; the card keeps its level.
        EXPECT_EQ(roster[0].level, 5);
    }
}

TEST_F(CareerPolicyTest, LevelUpsStayWithinTheCapsAndTheSilver) {
    struct Case {
        int playerLevel, money;
    };
    // The cases cover scarce silver, ample silver, a player whose level 1 leaves no room to rise,
    // and a player with room but no silver.
    for (const Case& c : {Case{5, 3000}, Case{5, 10000000}, Case{1, 100000}, Case{30, 0}}) {
        load({{3, 1, 0, 1}, {108, 1, 0, 2}, {0, 1, 0, 0}}, {301, 401, 501}, c.playerLevel, c.money, 0);
        // The items are put on before the silver is spent; the loop over the items below holds
        // each of them to the cap, worn or not.
        CareerPolicy::equip();
        const CurrencyFlow flow = CareerPolicy::levelUp();
        EXPECT_EQ(flow.silverOut, int64_t(c.money) - data().money) << c.playerLevel << "," << c.money;
        EXPECT_GE(data().money, 0);
        // Stays at INT_MAX when every team card and item has reached the player's level, so the
        // final comparison then holds for any balance.
        int cheapest = INT_MAX;
        for (const HeroType& card : data().getHeros()) {
            EXPECT_LE(card.level, c.playerLevel);
            if (card.pos == 0) {
                EXPECT_EQ(card.level, 1) << "only team cards rise";
            }
            // Cards outside the team are left out, because they are not raised however cheap they
            // are.
            if (card.pos > 0 && card.level < c.playerLevel)
                cheapest = std::min(cheapest, levelUpPrice(kHeroPriceStart, card.level));
        }
        for (const ZhuangBeiType& item : data().getZhuangbei()) {
            EXPECT_LE(item.level, c.playerLevel);
            if (item.level < c.playerLevel)
                cheapest = std::min(cheapest, levelUpPrice(kItemPriceStart, item.level));
        }
        // Together with the caps this pins the stopping point: levelling may end only when the
        // balance is below the price of every rise still allowed.
        EXPECT_LT(data().money, cheapest) << "it stops only when nothing more is affordable";
    }
}

TEST_F(CareerPolicyTest, RecruitsOnlyWhatThePremiumPaysFor) {
    struct Case {
        int coin;
        int heroesOwned; // distinct heroes before
        int coinAfter, cardsAdded;
    };
    // With two heroes owned, 300 buys a card and 299 does not, and 1350 buys two cards for 1300
    // altogether. With six owned a card costs 1000: 1350 buys one and leaves 350 unspent, although
    // that would pay for the 300 card, and 2000 buys two.
    const Case cases[] = {
        {299, 2, 299, 0}, {300, 2, 0, 1}, {1350, 2, 50, 2}, {1350, 6, 350, 1}, {2000, 6, 0, 2},
    };
    for (const Case& c : cases) {
        std::vector<Card> cards;
        // The types 40, 41 and so on differ, so the number of cards equals the number of distinct
        // heroes, which decides the price.
        for (int k = 0; k < c.heroesOwned; ++k)
            cards.push_back({40 + k, 1, 0, k < 6 ? k + 1 : 0});
        load(cards, {}, 1, 0, c.coin);
        const CurrencyFlow flow = CareerPolicy::recruit();
        EXPECT_EQ(data().coin, c.coinAfter) << c.coin << "," << c.heroesOwned;
        EXPECT_EQ(flow.premiumOut, int64_t(c.coin - c.coinAfter));
        EXPECT_EQ(int(data().getHeros().size()), c.heroesOwned + c.cardsAdded)
            << c.coin << "," << c.heroesOwned;
    }
}

TEST_F(CareerPolicyTest, EverySlotWearsTheBestFittingItemOnOneCardOnly) {
    // Two weapons (the better one 309), one helmet; the stronger card (卢俊义, 1) chooses first.
    load({{107, 1, 0, 1}, {1, 1, 0, 2}}, {301, 309, 401}, 5, 0, 0);
    CareerPolicy::equip();
    std::map<int, int> wearers; // item id -> cards wearing it
    for (const HeroType& card : data().getHeros())
        for (int s = 0; s < kHeroSlots; ++s)
            if (card.zhuang[size_t(s)].worn && card.zhuang[size_t(s)].type % 100 != 0) {
                ++wearers[card.zhuang[size_t(s)].id];
                // Slot 0 takes types in the 300s and slot 1 those in the 400s: 309 / 100 = 3 = 0 +
                // 3.
                EXPECT_EQ(card.zhuang[size_t(s)].type / 100, s + 3) << "an item of the slot's category";
            }
    EXPECT_EQ(wearers.size(), 3u);
    for (const auto& [id, count] : wearers)
        EXPECT_EQ(count, 1) << id;
    const std::vector<HeroType> roster = data().getHeros();
    // Hero 1 stands second in the roster yet gets the better weapon and the only helmet, so worth
    // decides and not order; hero 107 is left with the 301.
    EXPECT_EQ(roster[1].zhuang[0].type, 309);
    EXPECT_EQ(roster[1].zhuang[1].type, 401);
    EXPECT_EQ(roster[0].zhuang[0].type, 301);
}

TEST_F(CareerPolicyTest, TheHomePagePaysTheAllowanceByTheClockAndEachLevelRewardOnce) {
    load({{3, 1, 0, 1}}, {}, 20, 0, 0);
    std::time_t now = 1772438400;
    // The clock moves only when the test changes the variable, which the lambda reads by
    // reference.
    setTimeSource([&now] { return now; });
    CurrencyFlow first = CareerPolicy::claimHome(true);
    // The first claim pays the caps; rows 10 and 20 and the extra gift are open.
    EXPECT_EQ(first.silverIn, 20000 + 20000 + 40000 + 50000);
    EXPECT_EQ(first.premiumIn, 200 + 100 + 200 + 500);
    now += 60 * 60; // one hour: 1200 silver and 12 premium, the gifts paid already
    const CurrencyFlow second = CareerPolicy::claimHome(true);
    EXPECT_EQ(second.silverIn, 1200);
    EXPECT_EQ(second.premiumIn, 12);
    EXPECT_EQ(CareerPolicy::claimHome(false).silverIn, 0);
    // The balance must equal the sum of the reported flows, 131200, which shows that the claims
    // paid exactly what they reported.
    EXPECT_EQ(data().money, 20000 + 20000 + 40000 + 50000 + 1200);
    // The lambda refers to a local variable, so it has to be removed before the test returns.
    setTimeSource({});
}

TEST_F(CareerPolicyTest, EachPolicyVariantLeavesExactlyItsOwnSystemAlone) {
    const std::set<std::string> systems = {"recruit",     "strengthen",    "level-items",    "equip",
                                           "level-cards", "claim-rewards", "claim-allowance"};
    for (const std::string policy :
         {"full", "never-recruit", "never-strengthen", "never-level-items", "never-equip",
          "never-level-cards", "never-claim-rewards", "never-claim-allowance"}) {
        // 公孙胜 leads wearing a weapon, a copy of him waits outside, a helmet lies unworn; the
        // premium pays a recruit, the silver level-ups, the level opens rewards.
        load({{3, 1, 0, 1}, {3, 1, 0, 0}}, {301, 401}, 20, 20000, 300);
        setTimeSource([] { return std::time_t(1772438400); });
        // One item is worn from the start, so there is equipment to level even in the variant that
        // does not equip. It also sets the baseline for the count of worn items below.
        data().changeZhuangBei(data().getHeros()[0], data().getZhuangbei()[0], 0);
        const std::optional<PolicySystems> variant = PolicySystems::named(policy);
        ASSERT_TRUE(variant) << policy;
        const CurrencyFlow flow = CareerPolicy::upkeep(*variant, true);

        std::set<std::string> used;
        auto note = [&used](bool acted, const char* system) {
            if (acted) used.insert(system);
        };
        int64_t rewardSilver = 0;
        // Adds up the silver of the rewards already claimed. Whatever the flow reports beyond that
        // sum can only be allowance, which separates two systems that pay into the same balance.
        for (int row = 0; row <= kExtraRewardRow; ++row)
            if (levelRewardClaimed(levelRewardOfRow(row))) rewardSilver += levelRewardOfRow(row).silver;
        note(rewardSilver > 0, "claim-rewards");
        note(flow.silverIn > rewardSilver, "claim-allowance");
        note(flow.premiumOut > 0, "recruit");
        int worn = 0;
        for (const HeroType& card : data().getHeros()) {
            note(card.exlevel > 0, "strengthen");
            note(card.level > 1, "level-cards");
            for (const ZhuangBeiType& slot : card.zhuang)
                worn += slot.worn && slot.type % 100 != 0 ? 1 : 0;
        }
        // The weapon was put on by the test itself, so only a second worn item, the helmet, shows
        // that the policy equipped something.
        note(worn > 1, "equip");
        for (const ZhuangBeiType& item : data().getZhuangbei())
            note(item.level > 1, "level-items");
        std::set<std::string> expected = systems;
        // What follows "never-" has to be a name from the systems set: "never-recruit" removes
        // "recruit". A variant that also disabled another system would fail the comparison.
        if (policy != "full") expected.erase(policy.substr(std::string("never-").size()));
        EXPECT_EQ(used, expected) << policy;
    }
    setTimeSource({});
    // An unknown name gives an empty result instead of falling back to some default variant.
    EXPECT_FALSE(PolicySystems::named("never-fight"));
}

/// Careers install a decoder that reads only the size of each picture, as they draw nothing; the
/// tests after them decode pictures again.
class CareerRunTest : public GameFixture {
protected:
    void TearDown() override {
        Platform::instance().setImageDecoder(nullptr);
        GameFixture::TearDown();
    }
};

TEST_F(CareerRunTest, AShortCareerReachesItsLevelTheSameWayTwice) {
    CareerOptions options;
    options.seed = 3;
    options.stopAtLevel = 4;
    CareerRecord runs[2];
    for (CareerRecord& run : runs) {
        // Each run gets a Career of its own, so equal records come from the seed and options and
        // not from one object carrying state along.
        Career career(testpaths::resDir());
        run = career.play(options);
    }
    const CareerRecord& r = runs[0];
    EXPECT_TRUE(r.finished);
    // At least 4 and not exactly 4, since the test does not rule out a career that ends above its
    // stopping level.
    EXPECT_GE(r.level, 4);
    EXPECT_GT(r.battles, 5);
    EXPECT_GT(r.seconds, 0);
    EXPECT_GE(r.levelReachedAt[4], 0);
    EXPECT_EQ(r.firstTry[size_t(Career::fightNumber(0, 0, 0))], kFirstWon) << "the new player wins 府城外";
    EXPECT_EQ(runs[1].battles, r.battles);
    EXPECT_EQ(runs[1].losses, r.losses);
    EXPECT_DOUBLE_EQ(runs[1].seconds, r.seconds);

    // With a single finished career the median is that career's own time, converted from seconds
    // to hours.
    const CareerReport report({r}, {});
    EXPECT_EQ(report.finished(), 1);
    EXPECT_DOUBLE_EQ(report.medianHours(), r.seconds / 3600);
}

#ifdef CINNABAR_SIM_EXE
/// The simulator's standard output and exit code for the arguments.
std::pair<std::string, int> simulate(const std::string& arguments) {
    // Standard error is discarded, so diagnostics cannot disturb the comparison of outputs.
    const std::string command =
        std::string(CINNABAR_SIM_EXE) + " --res " + testpaths::resDir() + " " + arguments + " 2>/dev/null";
    std::string out;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return {"", -1};
    char buffer[4096];
    // Reads until the pipe is empty before closing it, so the program can write all its output.
    // The count from fread() is used because the buffer is not terminated.
    for (size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;)
        out.append(buffer, n);
    const int status = pclose(pipe);
    // pclose() returns a wait status, not an exit code. A program ended by a signal gives -1, the
    // same as one that could not be started, and so cannot pass for a normal exit.
    return {out, WIFEXITED(status) ? WEXITSTATUS(status) : -1};
}

TEST(CareerProgram, HelpExitsZeroAndCareersEndWithTheirSummaryLineWhateverTheWorkers) {
    const auto [usage, helpStatus] = simulate("--help");
    EXPECT_EQ(helpStatus, 0);
    EXPECT_NE(usage.find("--career"), std::string::npos);
    // Zero seeds and an unknown policy are both refused with exit code 2.
    EXPECT_EQ(simulate("--career --seeds 0").second, 2);
    EXPECT_EQ(simulate("--career --seeds 1 --policy never-fight").second, 2);

    // One hour is too short for any of the three careers to finish, which fixes the summary at 0
    // of 3 and brings out the lines about unfinished careers.
    const std::string careers = "--career --seeds 3 --max-hours 1 --session-minutes 20";
    const auto [one, oneStatus] = simulate(careers + " --jobs 1");
    const auto [three, threeStatus] = simulate(careers + " --jobs 3");
    EXPECT_EQ(oneStatus, 0);
    EXPECT_EQ(threeStatus, 0);
    EXPECT_EQ(one, three) << "the same careers whatever the number of workers";
    // The output ends with a newline, so the search starts one character before it and finds the
    // end of the previous line; adding 1 gives the start of the last line. The next statement
    // repeats the step from there to reach the line above.
    const size_t lastStart = one.rfind('\n', one.size() - 2) + 1;
    const size_t beforeLastStart = one.rfind('\n', lastStart - 2) + 1;
    EXPECT_EQ(one.substr(lastStart), "careers finished: 0 of 3, median 0.0 h, slowest 0.0 h\n");
    // Compares just the 14 characters of the label, as the figures after it are not fixed here.
    EXPECT_EQ(one.compare(beforeLastStart, 14, "battles lost: "), 0) << one.substr(beforeLastStart);
    // The leading newline in each text demands that the line starts with these words.
    for (const char* rhythm : {"\n10-minute sessions, 4 h gaps: careers finished: 0 of 3",
                               "\n30-minute sessions, 1 h gaps: careers finished: 0 of 3"})
        EXPECT_NE(one.find(rhythm), std::string::npos) << rhythm;
    EXPECT_NE(one.find("seed 2 stuck after"), std::string::npos)
        << "an unfinished career says where it stands";
}
#endif

} // namespace
