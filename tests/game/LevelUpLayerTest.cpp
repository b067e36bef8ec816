/*
 * Runs the hero and the equipment level-up pages through the same tests, with a table of subjects
 * holding what differs between them. A subject's open() seeds a player and opens the page, a tap
 * on the button asks for one step, and the test then compares the level, the silver, the notices
 * and the labels with levelUpPrice(). The level is read afresh from the player's state each time,
 * so the same check works after a restart. The price test needs no page, and the last test uses
 * the equipment page alone to follow a worn item into its wearer's totals.
 */
#include "PopupFixture.h"

#include "core/GrowthCurve.h"
#include "equipment/ZhuangBeiShengjiLayer.h"
#include "heroes/ShengJiLayer.h"
#include "rules/LevelUp.h"
#include "ui/LevelUpLayer.h"

#include "engine/scene/CountUp.h"

#include <functional>

using namespace engine;

namespace {

// One expected point: the price is the curve's value plus 80 for each level, so 300 at level 3
// gives 399 + 240 = 639.
struct PriceRow {
    int level;
    // The curve is cut to a whole number after every step: 300, 330, 363, 399, 438, 481. Cutting
    // only at the end would give 483 at level 5.
    int curve;
    int price;
};

} // namespace

/// The hero and the equipment level-up pages, each test run on both.
class LevelUpLayerTest : public PopupFixture {
protected:
    struct Subject {
        const char* name;
        // Where the price curve begins, which is also the price at level 0.
        int priceStart;
        // The notice shown when the level may not rise, both at the player's level and at one
        // hundred.
        const char* capRefusal;
        int levelLabelTag;
        const char* closeNotification;
        // Distances down from the screen's centre at y 480. The card's button is at 280 with its
        // label at 180, and the item's are the other way round.
        float buttonBelowCentre;
        float levelLabelBelowCentre;
        /// Seeds the player with the card or item at the level and opens its page.
        std::function<RefPtr<LevelUpLayer>(int level, int playerLevel, int silver)> open;
        /// The card's or item's level in the player's state now.
        std::function<int()> level;
    };

    // The open functions capture this fixture, so the subjects must not outlive the test.
    std::vector<Subject> subjects() {
        return {
            {"card", 10, "卡牌等级不能大于主角等级", 8, "heroupdate", 200, 300,
             [this](int level, int playerLevel, int silver) {
                 // The card to raise is second, behind another one, so a page that raised the
                 // first record would be caught.
                 startWith({card(108, 0, 1), card(3, 1, 2, level)}, {}, playerLevel, silver);
                 return RefPtr<LevelUpLayer>(open<ShengJiLayer>(data()->getHeros().at(1)));
             },
             [] { return data()->getHeros().at(1).level; }},
            {"item", 300, "装备等级不能大于主角等级", 11, "zhuangupdate", 300, 200,
             [this](int level, int playerLevel, int silver) {
                 // Again the subject is the second record, which is where its level function
                 // looks.
                 startWith({card(3, 0, 1)}, {item(401, 0, 1), item(301, 1, level)}, playerLevel, silver);
                 return RefPtr<LevelUpLayer>(open<ZhuangBeiShengjiLayer>(data()->getZhuangbei().at(1)));
             },
             [] { return data()->getZhuangbei().at(1).level; }},
        };
    }

    static Node* levelUpButton(Node* page) { return showing(page, "heroup1.png"); }

    // Nodes that carry the tag but show no text are passed over. Gives null when nothing matches.
    static Node* withTag(Node* page, int tag) {
        for (Node* node : subtree(page))
            if (node->getTag() == tag && node->displayedText()) return node;
        return nullptr;
    }

    // Found by the start of its text, since the amount after it changes with each step.
    static Node* priceLabel(Node* page) {
        for (Node* node : subtree(page))
            if (textOf(node).rfind("银两:", 0) == 0) return node;
        return nullptr;
    }
};

TEST_F(LevelUpLayerTest, PricesFollowTheTruncatedCurvePlusEightyALevel) {
    const std::pair<int, std::vector<PriceRow>> curves[] = {
        {10,
         {{0, 10, 10}, {1, 11, 91}, {2, 12, 172}, {3, 13, 253}, {5, 15, 415}, {10, 20, 820}, {11, 22, 902}}},
        {300,
         {{0, 300, 300},
          {1, 330, 410},
          {2, 363, 523},
          {3, 399, 639},
          {5, 481, 881},
          {10, 772, 1572},
          {20, 1996, 3596}}},
    };
    for (const auto& [start, rows] : curves)
        for (const PriceRow& row : rows) {
            SCOPED_TRACE(std::to_string(start) + " at level " + std::to_string(row.level));
            // The factor is a float, as in the getexp() calls below; the table's values hold for
            // that type.
            EXPECT_EQ(growthCurve(start, 1.1f, row.level), row.curve);
            EXPECT_EQ(levelUpPrice(start, row.level), row.price);
        }
    // The player's experience curve is the same one from 300.
    for (int level : {0, 7, 91})
        EXPECT_EQ(GameData::getexp(1.1f, level), growthCurve(300, 1.1f, level));
    // A level below 0 from a damaged save costs what level 0 costs instead of paying the player.
    EXPECT_EQ(levelUpPrice(10, -5), 10);
    // 80 times this level is far beyond an int, so the price must stop at the largest int and not
    // wrap round to a negative one.
    EXPECT_EQ(levelUpPrice(300, std::numeric_limits<int>::max()), std::numeric_limits<int>::max());
}

TEST_F(LevelUpLayerTest, OpensWithTheStepAndPriceOfTheCurrentLevel) {
    for (const Subject& s : subjects()) {
        SCOPED_TRACE(s.name);
        RefPtr<LevelUpLayer> page = s.open(1, 10, 20000);
        ASSERT_TRUE(page);
        EXPECT_EQ(textOf(withTag(page.get(), s.levelLabelTag)), "等级LV 1-->LV 2");
        // The screen's centre is (320, 480), and both the label and the button are centred across
        // it.
        EXPECT_EQ(centreOf(withTag(page.get(), s.levelLabelTag)), Vec2(320, 480 - s.levelLabelBelowCentre));
        EXPECT_EQ(textOf(priceLabel(page.get())), "银两:" + std::to_string(levelUpPrice(s.priceStart, 1)));
        EXPECT_EQ(centreOf(priceLabel(page.get())), Vec2(120, 380)); // below the 100-unit coin icon
        ASSERT_TRUE(levelUpButton(page.get()));
        EXPECT_EQ(centreOf(levelUpButton(page.get())), Vec2(320, 480 - s.buttonBelowCentre));
        EXPECT_EQ(centreOf(showing(page.get(), "close1.png")), Vec2(580, 780));
        EXPECT_TRUE(showing(page.get(), "herolistbg.png"));
        EXPECT_TRUE(showing(page.get(), "coins.png"));
    }
}

TEST_F(LevelUpLayerTest, LevelStopsAtThePlayersLevelAndAtOneHundred) {
    struct Case {
        int level;
        int playerLevel;
        bool raised;
    };
    // A step needs a level below both the player's and 100: 99 rises to 100 even for a player at
    // 150, while 100 stays put for one at 200. A level already above the player's, 6 against 5, is
    // refused and left as it is.
    const Case cases[] = {{4, 5, true},    {5, 5, false},     {6, 5, false},    {99, 100, true},
                          {99, 150, true}, {100, 100, false}, {100, 200, false}};
    for (const Subject& s : subjects())
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(s.name) + " at " + std::to_string(c.level) + ", player " +
                         std::to_string(c.playerLevel));
            // More than any price here, so that silver is not the reason for a refusal: 300 grown
            // by a tenth 99 times is about 3.76 million.
            const int silver = 10000000;
            RefPtr<LevelUpLayer> page = s.open(c.level, c.playerLevel, silver);
            tap(levelUpButton(page.get()));
            EXPECT_EQ(s.level(), c.level + (c.raised ? 1 : 0));
            // The local variable hides the fixture's silver(), hence the qualified call.
            EXPECT_EQ(silver - ::PopupFixture::silver(), c.raised ? levelUpPrice(s.priceStart, c.level) : 0);
            EXPECT_EQ(notices(page.get()),
                      c.raised ? std::vector<std::string>{} : std::vector<std::string>{s.capRefusal});
            page->removeFromParent();
        }
}

TEST_F(LevelUpLayerTest, SilverExactlyThePriceIsEnoughAndOneLessIsRefused) {
    for (const Subject& s : subjects())
        for (int shortBy : {0, 1}) {
            SCOPED_TRACE(std::string(s.name) + " short by " + std::to_string(shortBy));
            // 820 for the card and 1572 for the item, so the short case starts with 819 or 1571.
            const int price = levelUpPrice(s.priceStart, 10);
            RefPtr<LevelUpLayer> page = s.open(10, 50, price - shortBy);
            // Read after the page opened, so that the comparison covers the tap alone.
            const std::string roster = readSave(kRosterFile), items = readSave(kEquipmentFile);
            tap(levelUpButton(page.get()));
            if (shortBy == 0) {
                EXPECT_EQ(s.level(), 11);
                EXPECT_EQ(silver(), 0);
                EXPECT_EQ(data()->money, 0);
                EXPECT_TRUE(notices(page.get()).empty());
            } else {
                EXPECT_EQ(s.level(), 10);
                EXPECT_EQ(silver(), price - 1);
                EXPECT_EQ(notices(page.get()), std::vector<std::string>{"金币不够"});
                // A refusal leaves the roster and equipment files exactly as they were.
                EXPECT_EQ(readSave(kRosterFile), roster);
                EXPECT_EQ(readSave(kEquipmentFile), items);
            }
            page->removeFromParent();
        }
}

TEST_F(LevelUpLayerTest, AStepShowsTheNextStepAndItsPriceAndIsSaved) {
    for (const Subject& s : subjects()) {
        SCOPED_TRACE(s.name);
        RefPtr<LevelUpLayer> page = s.open(1, 10, 5000);
        tap(levelUpButton(page.get()));
        // 91 for the card and 410 for the item; the next step costs 172 or 523.
        const int paid = levelUpPrice(s.priceStart, 1);
        EXPECT_EQ(textOf(withTag(page.get(), s.levelLabelTag)), "等级LV 2-->LV 3");
        EXPECT_EQ(textOf(withTag(page.get(), engine::kCountUpFloatTag)), "+1") << "the level gained floats";
        // Beside "LV 2-->LV 3" the price of that step, not of the one just paid: it counts up from
        // the one paid, with no float of its own.
        EXPECT_EQ(textOf(priceLabel(page.get())), "银两:" + std::to_string(paid));
        // Lets the count run to its end, after which the label shows the full new price.
        step(engine::kCountUpSeconds);
        EXPECT_EQ(textOf(priceLabel(page.get())), "银两:" + std::to_string(levelUpPrice(s.priceStart, 2)));
        // Counts the floats over the whole page: the one for the level is there, and a second
        // would mean that the price had sent up its own.
        size_t floats = 0;
        for (Node* node : subtree(page.get()))
            floats += node->getTag() == engine::kCountUpFloatTag ? 1 : 0;
        EXPECT_EQ(floats, 1u);
        page->removeFromParent();
        // Level and silver are read back from the files, so both must have been written by the
        // step.
        restart();
        EXPECT_EQ(s.level(), 2);
        EXPECT_EQ(data()->money, 5000 - paid);
    }
}

TEST_F(LevelUpLayerTest, TwoTapsInOneFramePayEachStepOnceFromTheBalanceLeft) {
    for (const Subject& s : subjects())
        for (int shortBy : {0, 1}) {
            SCOPED_TRACE(std::string(s.name) + " short by " + std::to_string(shortBy));
            // For the card 91 + 172 = 263. One short, 262 pays the first step and leaves 171, one
            // too few for the second, so the level ends at 2 with one notice.
            const int both = levelUpPrice(s.priceStart, 1) + levelUpPrice(s.priceStart, 2);
            RefPtr<LevelUpLayer> page = s.open(1, 10, both - shortBy);
            Node* button = levelUpButton(page.get());
            tap(button);
            // No frame runs between the taps. The second is charged the price of the step now due,
            // although the label is still counting up from the first.
            tap(button);
            EXPECT_EQ(s.level(), shortBy == 0 ? 3 : 2);
            EXPECT_EQ(silver(), shortBy == 0 ? 0 : both - shortBy - levelUpPrice(s.priceStart, 1));
            EXPECT_EQ(notices(page.get()),
                      shortBy == 0 ? std::vector<std::string>{} : std::vector<std::string>{"金币不够"});
            page->removeFromParent();
        }
}

TEST_F(LevelUpLayerTest, ClosingAlwaysPostsTheUpdateAndRemovesThePage) {
    for (const Subject& s : subjects())
        for (bool raise : {false, true}) {
            SCOPED_TRACE(std::string(s.name) + (raise ? " after a step" : " without one"));
            RefPtr<LevelUpLayer> page = s.open(1, 10, 5000);
            if (raise) tap(levelUpButton(page.get()));
            // Cleared after the optional step, so only what closing posts is counted.
            NotificationCenter::instance().clearHistory();
            tap(showing(page.get(), "close1.png"));
            EXPECT_EQ(posted(), std::vector<std::string>{s.closeNotification});
            // The notice names no card or item; observers receive an empty value.
            EXPECT_EQ(NotificationCenter::instance().history().at(0).object, std::nullopt);
            EXPECT_EQ(page->getParent(), nullptr);
        }
}

// The picker and the equipment list drop all their children on the page's notice, this page too.
TEST_F(LevelUpLayerTest, ClosingIntoAnOpenerThatRebuildsOnTheNotice) {
    for (const Subject& s : subjects()) {
        SCOPED_TRACE(s.name);
        RefPtr<Node> opener = makeRef<Node>();
        m_scene->addChild(opener);
        int rebuilds = 0;
        NotificationCenter::instance().addObserver(
            opener.get(),
            [&](std::optional<int>) {
                ++rebuilds;
                // This runs while the page is still handling its own close tap and drops the
                // opener's hold on it, so the page must survive until its callback has ended.
                opener->removeAllChildren();
            },
            s.closeNotification);
        RefPtr<LevelUpLayer> page = s.open(1, 10, 5000);
        // The local RefPtr keeps the page alive between leaving the scene and joining the opener.
        page->removeFromParent();
        opener->addChild(page, 10);
        // Taken while the page can still be asked; after the reference is dropped only the point
        // is needed.
        const Vec2 close = centreOf(showing(page.get(), "close1.png"));
        page = nullptr; // the opener holds it alone
        tapAt(close);
        EXPECT_EQ(rebuilds, 1);
        EXPECT_EQ(opener->getChildrenCount(), 0u);
        opener->removeFromParent();
    }
}

TEST_F(LevelUpLayerTest, RaisingAWornItemRaisesTheWearersTotals) {
    SavedCard wearer = card(3, 1, 1);
    SavedItem saber = item(301, 4, 3);
    // Links the two records before they are saved, so the player loads with the saber already on.
    wear(wearer, saber);
    startWith({card(108, 0, 2), wearer}, {saber}, 10, 5000);
    const HeroType before = data()->getHeros().at(1);
    ASSERT_EQ(before.zhuang[0].level, 3);
    RefPtr<ZhuangBeiShengjiLayer> page = open<ZhuangBeiShengjiLayer>(data()->getZhuangbei().at(0));
    tap(levelUpButton(page.get()));

    const HeroType after = data()->getHeros().at(1);
    // The card carries its own record of the worn item, which must rise together with the one in
    // the equipment list.
    EXPECT_EQ(after.zhuang[0].level, 4);
    EXPECT_EQ(after.totalap - before.totalap, 28 - 26); // the saber's attack 20 at level 4, at level 3
    EXPECT_EQ(data()->getZhuangbei().at(0).level, 4);
    restart(); // and so it loads
    // The total after loading must equal the one updated in place, or the card would change
    // strength at the next start.
    EXPECT_EQ(data()->getHeros().at(1).totalap, after.totalap);
    EXPECT_EQ(data()->getZhuangbei().at(0).level, 4);
}
