#include "PopupFixture.h"

#include "equipment/ZhuangBeiListLayer.h"
#include "heroes/ShengJiLayer.h"

#include <set>

// Cards and items are known by ids that never change while the game runs; the save files still
// number them by their places.

class IdentityTest : public PopupFixture {
protected:
    engine::RefPtr<ZhuangBeiListLayer> openSlotList(const HeroType& card) {
        auto page = engine::create<ZhuangBeiListLayer>(card, 0, ZhuangBeiType{});
        if (page) m_scene->addChild(page, 10);
        return page;
    }
};

TEST_F(IdentityTest, IdsOutliveRenumberingAndNameNothingOnceTheRecordIsGone) {
    startWith({card(3, 0, 1), card(5, 1, 0), card(7, 2, 0)}, {item(301, 0, 1), item(401, 1, 1)});
    const std::vector<HeroType> before = data()->getHeros();
    std::set<int> ids;
    for (const HeroType& c : before)
        ids.insert(c.id);
    for (const ZhuangBeiType& e : data()->getZhuangbei())
        ids.insert(e.id);
    EXPECT_EQ(ids.size(), 5u);
    EXPECT_EQ(ids.count(0), 0u);

    data()->removeKapai(before[1]);
    EXPECT_EQ(data()->heroWithId(before[1].id), std::nullopt);
    const std::optional<HeroType> moved = data()->heroWithId(before[2].id);
    ASSERT_TRUE(moved);
    EXPECT_EQ(moved->type, 7);
    EXPECT_EQ(cardPlace(moved->id), 1);
    const std::optional<engine::JsonValue> roster = engine::JsonValue::parse(readSave(kRosterFile));
    ASSERT_TRUE(roster);
    EXPECT_EQ((*roster)[1]["type"].asInt(), 7);
    EXPECT_EQ((*roster)[1]["index"].asInt(), 1); // the file's number follows the place

    // A copy of an owned card or item joins as a new one.
    data()->addKapai(before[0]);
    data()->addZhuangBei(data()->getZhuangbei()[0]);
    EXPECT_NE(data()->getHeros().back().id, before[0].id);
    EXPECT_NE(data()->getZhuangbei().back().id, data()->getZhuangbei()[0].id);

    // A new start gives new ids: none of this run's names a card of the next.
    restart();
    for (const HeroType& c : data()->getHeros())
        EXPECT_EQ(ids.count(c.id), 0u) << c.id;
}

TEST_F(IdentityTest, APageActsOnItsOwnCardAfterACardBeforeItWasConsumed) {
    startWith({card(5, 0, 0), card(3, 1, 1, 4), card(7, 2, 2, 9)}, {item(301, 0, 1), item(401, 1, 1)});
    const HeroType shown = data()->getHeros()[1];
    auto levelUp = open<ShengJiLayer>(shown);
    auto equip = openSlotList(shown);
    ASSERT_TRUE(levelUp && equip);
    data()->removeKapai(data()->getHeros()[0]); // the card shown now sits where card 0 was

    levelUp->menuPauseCallback(nullptr);
    EXPECT_EQ(data()->getHeros()[0].level, 5);
    EXPECT_EQ(data()->getHeros()[1].level, 9) << "the card now at the shown card's old place";

    equip->menuPauseCallback(showing(equip.get(), "zhuangbei1.png"));
    EXPECT_EQ(data()->getHeros()[0].zhuang[0].type, 301);
    EXPECT_EQ(data()->getZhuangbei()[0].wearer, shown.id);
    EXPECT_FALSE(data()->getHeros()[1].zhuang[0].worn);
}

TEST_F(IdentityTest, TheEquipmentListOfAConsumedCardEquipsNothing) {
    startWith({card(3, 0, 1), card(5, 1, 0)}, {item(301, 0, 1)});
    auto equip = openSlotList(data()->getHeros()[1]);
    ASSERT_TRUE(equip);
    data()->removeKapai(data()->getHeros()[1]);
    equip->menuPauseCallback(showing(equip.get(), "zhuangbei1.png"));
    EXPECT_EQ(data()->getZhuangbei()[0].wearer, 0);
    EXPECT_FALSE(data()->getHeros()[0].zhuang[0].worn);
    EXPECT_EQ(equip->getParent(), nullptr);
}

TEST_F(IdentityTest, OperationsActOnTheRecordWithTheCopysIdAsItIsNow) {
    startWith({card(5, 0, 1), card(3, 1, 2, 4), card(7, 2, 0, 9)}, {item(301, 0, 1), item(401, 1, 1)});
    const HeroType kept = data()->getHeros()[1];
    const HeroType bench = data()->getHeros()[2];
    const ZhuangBeiType sword = data()->getZhuangbei()[0];
    data()->removeKapai(data()->getHeros()[0]); // the copies' indexes now name the next card or none
    data()->updateZhuang(sword);                // the item is at level 2, its copy says 1

    data()->setHero(kept);
    HeroType moved = kept;
    moved.pos = 3;
    data()->updateHero(moved);
    data()->changeZhuangBei(kept, sword, 0);
    HeroType card3 = *data()->heroWithId(kept.id);
    EXPECT_EQ(card3.level, 5);
    EXPECT_EQ(card3.pos, 3);
    EXPECT_EQ(card3.zhuang[0].type, 301);
    EXPECT_EQ(card3.zhuang[0].level, 2) << "the item as it is, not the old copy";
    const HeroType card7 = *data()->heroWithId(bench.id);
    EXPECT_EQ(card7.level, 9);
    EXPECT_EQ(card7.pos, 0);
    EXPECT_FALSE(card7.zhuang[0].worn);

    // A card raised after the copy was taken joins the team as it is now, wearing what it took over.
    data()->setHero(card7);
    data()->changeHero(card3, bench);
    card3 = *data()->heroWithId(kept.id);
    const HeroType joined = *data()->heroWithId(bench.id);
    EXPECT_EQ(joined.level, 10);
    EXPECT_EQ(joined.pos, 3);
    EXPECT_EQ(joined.zhuang[0].level, 2);
    EXPECT_EQ(card3.level, 5);
    EXPECT_EQ(card3.pos, 0);

    // A copy of a card or item that has gone changes nothing.
    const std::string roster = readSave(kRosterFile);
    HeroType gone = kept;
    gone.id = 0;
    data()->setHero(gone);
    data()->changeZhuangBei(gone, sword, 0);
    EXPECT_EQ(readSave(kRosterFile), roster);
}
