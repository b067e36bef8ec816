#include "EquipmentFixture.h"
#include "NodeQueries.h"

#include "battle/BattleScene.h"
#include "equipment/ZhuangBeiListLayer.h"
#include "equipment/ZhuangBeiShengjiLayer.h"

#include "engine/scene/CountUp.h"
#include "engine/scene/NotificationCenter.h"
#include "engine/scene/TouchDispatcher.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <set>

using engine::Vec2;

namespace {

constexpr float kRow = 190; // the height of "cellbg.png"
// Expected places derive from these two: kW / 2 is 320, and the list's own y, kH / 2 - 360, is
// 120.
constexpr float kW = 640, kH = 960;

/// What a node of a row shows, where it sits in the list's inner container.
struct Shown {
    // One of the two stays empty in the expectations below: a picture has no text and a label no
    // image.
    std::string image, text;
    // x is the container's, but y is counted up from the row's bottom edge, so one expectation
    // fits a row at whatever height it stands.
    float x, y;
    // Orders by all four members, so a std::set keeps two stars that differ just in x as two
    // entries.
    bool operator<(const Shown& o) const {
        return std::tie(image, text, x, y) < std::tie(o.image, o.text, o.x, o.y);
    }
    // Comparing two sets uses this, and it compares the floats exactly.
    bool operator==(const Shown&) const = default;
};

// Searches breadth first and returns the scroll view nearest the root, or null when there is none.
// The helpers below dereference the result unchecked, so they need a page that has its list.
engine::ui::ScrollView* listOf(engine::Node* page) {
    std::vector<engine::Node*> nodes{page};
    // Walks by index because the loop appends to the vector it reads, which would invalidate
    // iterators.
    for (size_t i = 0; i < nodes.size(); ++i) {
        if (auto* list = dynamic_cast<engine::ui::ScrollView*>(nodes[i])) return list;
        for (const auto& child : nodes[i]->getChildren())
            nodes.push_back(child.get());
    }
    return nullptr;
}

/// The row buttons of the list, top row first.
std::vector<engine::ui::Button*> rowButtons(engine::Node* page) {
    // The order is that of the list's children, not sorted by height, so top row first holds as
    // long as the page adds its rows from the top down.
    std::vector<engine::ui::Button*> buttons;
    for (const auto& child : listOf(page)->getChildren())
        if (auto* button = dynamic_cast<engine::ui::Button*>(child.get())) buttons.push_back(button);
    return buttons;
}

/// The places in the inventory of the items the rows are tagged with.
std::vector<int> rowTags(engine::Node* page) {
    std::vector<int> tags;
    for (engine::ui::Button* button : rowButtons(page))
        tags.push_back(GameFixture::itemPlace(button->getTag()));
    return tags;
}

/// Everything row n (from 1) shows: the nodes whose place lies in its band of the list.
std::set<Shown> row(engine::Node* page, int n) {
    engine::ui::ScrollView* list = listOf(page);
    // y grows upwards and rows hang from the top: in a container 600 high, row 1 starts at 600 -
    // 190 = 410 and row 2 at 220.
    const float bottom = list->getInnerContainerSize().height - float(n) * kRow;
    std::set<Shown> shown;
    for (const auto& child : list->getChildren()) {
        const Vec2 p = child->getPosition();
        // The band includes its lower edge and excludes its upper one, so a node on the border of
        // two rows counts for one of them. Only a node's position decides, not how far it reaches.
        if (p.y < bottom || p.y >= bottom + kRow) continue;
        // A node without text is stored with an empty string. Being a set, the result merges two
        // nodes that agree in image, text and place.
        shown.insert({child->displayedImage(), child->displayedText().value_or(""), p.x, p.y - bottom});
    }
    return shown;
}

} // namespace

class ZhuangBeiListLayerTest : public EquipmentFixture {
protected:
    /// The list for the card's slot (equip mode) or, with slot -1, for level-up, as its openers
    /// add it.
    engine::RefPtr<ZhuangBeiListLayer> open(const HeroType& c, int slot) {
        // Level-up mode has no slot, and -1 cast to size_t would index far outside the card's
        // array, so an empty item is passed.
        const ZhuangBeiType slotItem = slot >= 0 ? c.zhuang[size_t(slot)] : ZhuangBeiType{};
        auto page = engine::create<ZhuangBeiListLayer>(c, slot, slotItem);
        // The returned reference keeps the page alive after it takes itself off the scene, so a
        // test can still ask it for its parent.
        m_scene->addChild(page, 10);
        return page;
    }

    void tapRow(engine::Node* page, int index) {
        for (engine::ui::Button* button : rowButtons(page))
            if (button->getTag() == itemId(size_t(index))) return tapAt(centreOf(button));
        ADD_FAILURE() << "no row for item " << index;
    }
};

TEST_F(ZhuangBeiListLayerTest, SlotListsOnlyItsTypeRangeInAnAreaThatEndsWithTheLastRow) {
    // The arguments are type, index, level and wearer. The types sit on the borders of the ranges:
    // slot n takes 300 + 100n to 399 + 100n, so slot 0 lists 300 and 399, slot 1 lists 400 and
    // 401, and slot 5 lists 899. 299 and 900 fall outside these and appear for level-up alone.
    writeItems({item(299, 0, 1), item(300, 1, 1), item(399, 2, 1), item(400, 3, 1), item(899, 4, 1),
                item(900, 5, 1), item(401, 6, 1, 1)});
    const struct {
        int slot;
        std::vector<int> listed;
    } cases[] = {
        {0, {1, 2}}, {1, {3, 6}}, {5, {4}}, {2, {}}, {-1, {0, 1, 2, 3, 4, 5, 6}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.slot);
        auto page = open(heroAt(0), c.slot);
        EXPECT_EQ(rowTags(page.get()), c.listed);
        const float rows = float(c.listed.size()) * kRow;
        // The inner area is never lower than 600: two rows need 380 and get 600, while seven need
        // 7 · 190 = 1330 and get just that.
        EXPECT_EQ(listOf(page.get())->getInnerContainerSize(), engine::Size(kW, std::max(600.0f, rows)));
        EXPECT_EQ(listOf(page.get())->getPosition(), Vec2(0, kH / 2 - 360));
        // Takes the page away before the next case, so pages do not pile up in the scene.
        page->removeFromParent();
    }
}

TEST_F(ZhuangBeiListLayerTest, RowShowsLevelNameStarsAndTheShownStatFigures) {
    // Each figure is what the item adds to a card: 301 at level 3 adds health 50 and attack 20,
    // 401 at level 3 health 130, defence 26 and magic defence 13, which do not print over each
    // other; 801 has no stats.
    writeItems({item(301, 0, 3), item(401, 1, 3), item(801, 2, 2)});
    ASSERT_EQ(itemAt(0).hp, 50);
    ASSERT_EQ(itemAt(0).ap, 20);
    auto page = open(heroAt(0), -1);
    const float top = kRow - 60, middle = kRow / 2, stats = 63;

    const std::set<Shown> frame = {{"cellbg.png", "", kW / 2, middle},
                                   {"addbutton.png", "", 120, middle},
                                   {"heroup1.png", "", kW - 120, stats}};
    auto expectRow = [&](int n, std::set<Shown> own) {
        SCOPED_TRACE(n);
        own.insert(frame.begin(), frame.end());
        EXPECT_EQ(row(page.get(), n), own);
    };
    expectRow(1, {{"zb301.png", "", 120, middle},
                  {"", "Lv:3", kW / 2 - 100, top},
                  {"", "朴刀", kW / 2, top},
                  {"star.png", "", kW / 2 + 100, top},
                  {"star.png", "", kW / 2 + 120, top},
                  {"heart.png", "", kW / 2 - 100, stats},
                  {"", "50", kW / 2 - 40, stats},
                  {"swordicon.png", "", kW / 2 + 40, stats},
                  {"", "20", kW / 2 + 100, stats}});
    expectRow(2, {{"zb401.png", "", 120, middle},
                  {"", "Lv:3", kW / 2 - 100, top},
                  {"", "毡笠", kW / 2, top},
                  {"star.png", "", kW / 2 + 100, top},
                  {"star.png", "", kW / 2 + 120, top},
                  {"heart.png", "", kW / 2 - 100, stats},
                  {"", "130", kW / 2 - 40, stats},
                  {"fang.png", "", kW / 2 + 40, stats}, // health has the left place
                  {"", "26", kW / 2 + 100, stats},
                  {"mofang.png", "", kW / 2 - 100, stats - 40}, // both places taken: a line below
                  {"", "13", kW / 2 - 40, stats - 40}});
    expectRow(3, {{"zb801.png", "", 120, middle},
                  {"", "Lv:2", kW / 2 - 100, top},
                  {"", "无用", kW / 2, top},
                  {"star.png", "", kW / 2 + 100, top},
                  {"star.png", "", kW / 2 + 120, top},
                  {"star.png", "", kW / 2 + 140, top}});

    const auto* level = dynamic_cast<engine::ui::Text*>(listOf(page.get())->getChildren()[3].get());
    ASSERT_TRUE(level);
    EXPECT_EQ(level->getFontSize(), 24);
    EXPECT_EQ(level->getColor(), engine::kBlue);
    EXPECT_EQ(rowButtons(page.get())[2]->getTag(), itemId(2)); // the item's id
}

TEST_F(ZhuangBeiListLayerTest, LongNameAtAHighLevelMovesClearOfTheLevel) {
    writeItems({item(809, 0, 100)});
    auto page = open(HeroType{}, -1);
    // Holds the children of every kind, not texts alone; 3 and 4 are the level and the name of the
    // only row.
    const auto& texts = listOf(page.get())->getChildren();
    const auto* level = dynamic_cast<engine::ui::Text*>(texts[3].get());
    const auto* name = dynamic_cast<engine::ui::Text*>(texts[4].get());
    ASSERT_TRUE(level && name);
    ASSERT_EQ(name->getString(), "九天玄女天书");
    // The position is the label's centre, so half the width leads to its edge. The gap to the name
    // must be 8 or more.
    const float levelRight = level->getPositionX() + level->getContentSize().width / 2;
    const float nameLeft = name->getPositionX() - name->getContentSize().width / 2;
    EXPECT_GE(nameLeft, levelRight + 8);
    // Names normally centre on kW / 2, as the rows above show, so a larger x proves that this one
    // was moved.
    EXPECT_GT(name->getPositionX(), kW / 2);
    EXPECT_EQ(name->getPositionY(), level->getPositionY());
}

TEST_F(ZhuangBeiListLayerTest, ShownFiguresSaturateInsteadOfOverflowing) {
    writeItems({item(401, 0, 2147483647)});
    auto page = open(HeroType{}, -1);
    std::multiset<std::string> texts;
    for (const Shown& shown : row(page.get(), 1))
        texts.insert(shown.text);
    EXPECT_EQ(texts.count("2147483647"), 3u); // health, defence and magic defence
    EXPECT_EQ(texts.count("Lv:2147483647"), 1u);
}

TEST_F(ZhuangBeiListLayerTest, EveryFigureIsWhatTheItemAddsToTheCardBeforeAndAfterARestart) {
    // The shown figures of the card's items, left place first; and what the items add to it.
    auto figures = [this] {
        auto page = open(HeroType{}, -1);
        std::vector<std::string> shown;
        for (int n = 1; n <= 2; ++n) {
            std::vector<Shown> line;
            for (const Shown& s : row(page.get(), n))
                if (!s.text.empty() && s.y < kRow / 2) line.push_back(s);
            std::sort(line.begin(), line.end(), [](const Shown& a, const Shown& b) { return a.x < b.x; });
            for (const Shown& s : line)
                shown.push_back(s.text);
        }
        page->removeFromParent();
        return shown;
    };
    auto added = [](const HeroType& c) {
        return std::vector<std::string>{std::to_string(c.totalhp - c.hp), std::to_string(c.totalap - c.ap)};
    };
    // Item 0 as the equipment file holds it; item 1 as a battle drop adds it, with the
    // catalogue's unscaled figures.
    writeItems({item(301, 0, 3)});
    ZhuangBeiType dropped = *Config::sharedConfig()->findZhuangBei(301);
    dropped.level = 1;
    data()->addZhuangBei(dropped);
    for (int n : {0, 1}) {
        SCOPED_TRACE(n);
        data()->changeZhuangBei(heroAt(0), itemAt(size_t(n)), 0);
        const std::vector<std::string> all = figures();
        ASSERT_EQ(all.size(), 4u);
        EXPECT_EQ(std::vector<std::string>(all.begin() + 2 * n, all.begin() + 2 * n + 2), added(heroAt(0)));
    }
    data()->updateZhuang(itemAt(1)); // worn: the raise rescales the stored figures as a load does
    const std::vector<std::string> raised = figures();
    EXPECT_EQ(std::vector<std::string>(raised.begin() + 2, raised.end()), added(heroAt(0)));
    restart();
    EXPECT_EQ(figures(), raised);
}

TEST_F(ZhuangBeiListLayerTest, EquippingPutsTheItemOnTheCardPostsChangeAndCloses) {
    writeItems({item(301, 0, 1), item(401, 1, 2)});
    const HeroType before = heroAt(0);
    auto page = open(before, 1);
    auto& notices = engine::NotificationCenter::instance();
    notices.clearHistory();
    tapRow(page.get(), 1);

    EXPECT_FALSE(page->getParent());
    EXPECT_EQ(notices.history(), (std::vector<engine::NotificationCenter::Posted>{{"change", itemId(1)}}));
    const HeroType after = heroAt(0);
    EXPECT_EQ(after.zhuang[1].type, 401);
    EXPECT_EQ(itemPlace(after.zhuang[1].id), 1);
    EXPECT_TRUE(after.zhuang[1].worn);
    EXPECT_EQ(after.totalhp, before.totalhp + 120); // health 100 at level 2
    EXPECT_EQ(after.defend, before.defend + 24);
    EXPECT_EQ(wearerOf(1), 0);
    EXPECT_EQ(wearerOf(0), -1);

    restart();
    EXPECT_EQ(heroAt(0).totalhp, after.totalhp);
    EXPECT_EQ(itemPlace(heroAt(0).zhuang[1].id), 1);
    EXPECT_EQ(wearerOf(1), 0);
}

TEST_F(ZhuangBeiListLayerTest, EquippingAnItemAnotherCardWearsEmptiesThatCardsSlot) {
    writeCards({card(3, 0, 1), card(108, 1, 2, {{300, 0, -1}, {401, 2, 0}})});
    writeItems({item(401, 0, 2, 1)});
    const HeroType first = heroAt(0), second = heroAt(1);
    ASSERT_EQ(second.totalhp - second.hp, 120);

    auto page = open(first, 1);
    EXPECT_EQ(rowTags(page.get()), std::vector<int>{0}); // listed, though worn by another card
    tapRow(page.get(), 0);

    for (bool reloaded : {false, true}) {
        SCOPED_TRACE(reloaded);
        if (reloaded) restart();
        const HeroType a = heroAt(0), b = heroAt(1);
        EXPECT_EQ(a.zhuang[1].type, 401);
        EXPECT_EQ(a.totalhp, first.totalhp + 120);
        EXPECT_EQ(b.zhuang[1].type, 0);
        EXPECT_EQ(b.totalhp, b.hp); // the bonus counted once, on the new wearer
        EXPECT_EQ(wearerOf(0), 0);
    }
    EXPECT_EQ(heroAt(1).zhuang[0].type, 300); // the other slots stay as they were
}

TEST_F(ZhuangBeiListLayerTest, RaisingAWornItemRaisesTheWearersTotals) {
    writeCards({card(3, 0, 1, {{300, 0, -1}, {401, 2, 0}})});
    writeItems({item(401, 0, 2, 0)});
    const HeroType before = heroAt(0);
    // The item goes in at its present level 2 and the call itself raises it to 3. The copy held in
    // the card's slot and the card's totals have to follow.
    data()->updateZhuang(itemAt(0));
    for (bool reloaded : {false, true}) {
        SCOPED_TRACE(reloaded);
        if (reloaded) restart();
        const HeroType after = heroAt(0);
        EXPECT_EQ(after.zhuang[1].level, 3);
        EXPECT_EQ(after.totalhp, before.totalhp + 10); // 130 at level 3 against 120 at level 2
        EXPECT_EQ(after.defend, before.defend + 2);
        EXPECT_EQ(after.magicdefend, before.magicdefend + 1);
    }

    auto page = open(heroAt(0), -1);
    EXPECT_TRUE(row(page.get(), 1).count({"", "Lv:3", kW / 2 - 100, kRow - 60}));
}

TEST_F(ZhuangBeiListLayerTest, LevelUpModeOpensTheItemsPageAndRebuildsOnceOnZhuangupdate) {
    writeItems({item(301, 0, 1), item(401, 1, 4, 0)});
    // An empty card will do, since level-up mode works on the items alone.
    auto page = open(HeroType{}, -1);
    tapRow(page.get(), 1);
    // Without a guard this second tap would stack another level-up page on the first, which the
    // count below would show.
    tapRow(page.get(), 0); // beneath the level-up page, which lets touches through
    std::vector<ZhuangBeiShengjiLayer*> levelUps;
    for (const auto& child : page->getChildren())
        if (auto* p = dynamic_cast<ZhuangBeiShengjiLayer*>(child.get())) {
            levelUps.push_back(p);
            EXPECT_EQ(p->getZOrder(), 10);
        }
    EXPECT_EQ(levelUps.size(), 1u);

    // Raises item 1 from level 4 to 5 in the data; the list shows it once the post below has made
    // it rebuild.
    data()->updateZhuang(itemAt(1));
    auto& notices = engine::NotificationCenter::instance();
    notices.postNotification("zhuangupdate");
    // Unlike equipping, a level-up leaves the list open.
    EXPECT_EQ(page->getParent(), m_scene.get());
    EXPECT_EQ(rowTags(page.get()), (std::vector<int>{0, 1}));
    EXPECT_TRUE(row(page.get(), 2).count({"", "Lv:5", kW / 2 - 100, kRow - 60}));
    tapRow(page.get(), 0); // the rows take taps again
    // One page again, not two: the rebuild took the old level-up page away before this tap opened
    // a new one.
    size_t pages = 0;
    for (const auto& child : page->getChildren())
        pages += dynamic_cast<ZhuangBeiShengjiLayer*>(child.get()) ? 1 : 0;
    EXPECT_EQ(pages, 1u);

    // The rebuild unsubscribed and the new level-up page subscribed again: one rebuild a post.
    const engine::RefPtr<engine::Node> before = listOf(page.get()); // held, so no new list reuses it
    notices.postNotification("zhuangupdate");
    const engine::RefPtr<engine::Node> after = listOf(page.get());
    EXPECT_NE(after, before);
    // No level-up page was opened since the last rebuild, so nothing is subscribed and the list
    // must stay the same object.
    notices.postNotification("zhuangupdate");
    EXPECT_EQ(listOf(page.get()), after.get());
}

TEST_F(ZhuangBeiListLayerTest, TheRebuildAfterALevelUpCountsTheLevelledItemsFiguresUp) {
    // 301 at level 3 adds health 50 and attack 20; two levels more add 58 and 24.
    writeItems({item(301, 0, 3), item(301, 1, 3)});
    auto page = open(HeroType{}, -1);
    tapRow(page.get(), 1);
    data()->updateZhuang(itemAt(1));
    data()->updateZhuang(itemAt(1));
    engine::NotificationCenter::instance().postNotification("zhuangupdate");
    auto texts = [&](int n) {
        std::set<std::string> shown;
        for (const Shown& s : row(page.get(), n))
            if (!s.text.empty()) shown.insert(s.text);
        return shown;
    };
    // The row of the item just levelled counts from what it showed, each gain floating beside it;
    // the other row shows its figures at once.
    EXPECT_EQ(texts(1), (std::set<std::string>{"Lv:3", "朴刀", "50", "20"}));
    EXPECT_EQ(texts(2), (std::set<std::string>{"Lv:5", "朴刀", "50", "20", "+8", "+4"}));
    step(engine::kCountUpSeconds);
    EXPECT_EQ(texts(2), (std::set<std::string>{"Lv:5", "朴刀", "58", "24", "+8", "+4"}));

    // A level-up page closed without a step rebuilds with no count.
    tapRow(page.get(), 0);
    engine::NotificationCenter::instance().postNotification("zhuangupdate");
    EXPECT_EQ(texts(1), (std::set<std::string>{"Lv:3", "朴刀", "50", "20"}));
}

TEST_F(ZhuangBeiListLayerTest, CloseRemovesThePageWhichKeepsTouchesFromThePageBeneath) {
    struct Beneath : engine::Layer {
        int touches = 0;
        // Counts the touch and claims it by returning true.
        bool onTouchBegan(engine::Touch*) override { return ++touches, true; }
    };
    auto beneath = engine::makeRef<Beneath>();
    beneath->setTouchEnabled(true);
    m_scene->addChild(beneath);
    writeItems({item(301, 0, 1)});
    auto page = open(heroAt(0), 0);

    tapAt({kW / 2, kH - 20}); // above the list, below nothing of the page's own
    EXPECT_EQ(beneath->touches, 0);
    EXPECT_EQ(heroAt(0).zhuang[0].type, 300);
    // The close button, at (580, 780).
    tapAt({kW - 60, kH / 2 + 300});
    EXPECT_FALSE(page->getParent());
    // The same point as before now reaches the layer beneath, which shows that the open page was
    // what held the first tap back.
    tapAt({kW / 2, kH - 20});
    EXPECT_EQ(beneath->touches, 1);
    EXPECT_EQ(heroAt(0).zhuang[0].type, 300);
}

// The hero screen's slot button opens this list for its card; from there to the next battle.
TEST_F(ZhuangBeiListLayerTest, EquippedItemShowsInTheCardsTotalsAndInTheNextBattlesUnit) {
    writeItems({item(401, 0, 5), item(301, 1, 3)});
    const HeroType before = heroAt(0);
    for (int slot : {1, 0}) {
        auto page = open(heroAt(0), slot);
        tapRow(page.get(), slot == 1 ? 0 : 1);
    }
    const HeroType worn = heroAt(0);
    EXPECT_EQ(worn.totalhp, before.totalhp + 150 + 50); // 401 at level 5, 301 at level 3
    EXPECT_EQ(worn.totalap, before.totalap + 20);
    EXPECT_EQ(worn.defend, 30);
    EXPECT_EQ(worn.magicdefend, 15);

    engine::JsonValue stage = engine::JsonValue::object();
    stage.set("chalevel", 1);
    stage.set("startData", engine::JsonValue::object());
    auto battle = engine::create<BattleScene>(stage, 0, 0);
    ASSERT_TRUE(battle);
    const auto& team = battle->getTeamList();
    auto unit =
        std::find_if(team.begin(), team.end(), [&worn](const auto& r) { return r->getCard().id == worn.id; });
    ASSERT_NE(unit, team.end());
    EXPECT_EQ((*unit)->getMaxHp(), worn.totalhp);
    EXPECT_EQ((*unit)->getCard().totalap, worn.totalap);
    EXPECT_EQ((*unit)->getCard().defend, 30);
    EXPECT_EQ((*unit)->getCard().magicdefend, 15);
}
