/*
 * Opens the hero details page on an owned card or a bare record and reads back what its widgets
 * show. A test fills the roster with startWith or builds a HeroType by hand, opens a HeroInfoLayer
 * through the fixture and finds nodes by layout tag, picture or text. Places on the sheet are
 * compared in the space of the scroll view's inner container, so they do not depend on scrolling.
 * The move text is also checked against the damage ranges that Move holds for the battle.
 */
#include "PopupFixture.h"

#include "battle/Move.h"
#include "heroes/HeroInfoLayer.h"

#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"

using namespace engine;

class HeroInfoLayerTest : public PopupFixture {
protected:
    // The first scroll view in the subtree counts as the sheet. widget and onSheet rely on the
    // page having one.
    static ui::ScrollView* sheet(Node* page) {
        for (Node* node : subtree(page))
            if (auto* view = dynamic_cast<ui::ScrollView*>(node)) return view;
        return nullptr;
    }

    /// The layout's widget with the tag.
    static Node* widget(Node* page, int tag) {
        for (Node* node : subtree(sheet(page)))
            if (node->getTag() == tag && dynamic_cast<ui::Widget*>(node)) return node;
        return nullptr;
    }

    /// Where the node's centre lies on the sheet.
    static Vec2 onSheet(Node* page, const Node* node) {
        return sheet(page)->getInnerContainer()->convertToNodeSpace(centreOf(node));
    }

    static int stars(Node* page) {
        int n = 0;
        for (Node* node : subtree(page))
            n += node->displayedImage() == "star.png" ? 1 : 0;
        return n;
    }

    static HeroType record(int type) {
        HeroType c;
        c.type = type;
        c.name = "某";
        return c;
    }
};

TEST_F(HeroInfoLayerTest, ShowsTheCardsNumbersWithItsEquipment) {
    SavedCard wearer = card(0, 0, 1, 4, 2);
    SavedItem hat = item(401, 0, 5);
    wear(wearer, hat);
    startWith({wearer}, {hat});
    const HeroType shown = data()->getHeros().at(0);
    RefPtr<HeroInfoLayer> page = open<HeroInfoLayer>(shown);
    ASSERT_TRUE(page);

    // Tags 32 to 37 in order: grade, level, total health, total attack, defence and magic defence.
    // The card was saved with level 4 and grade 2, so 32 reads 2 and 33 reads 4.
    const int values[] = {2, 4, shown.totalhp, shown.totalap, shown.defend, shown.magicdefend};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(textOf(widget(page.get(), 32 + i)), std::to_string(values[i])) << 32 + i;
    EXPECT_EQ(shown.totalhp, shown.hp + 60); // the hat's 40 health at level 5
    EXPECT_EQ(shown.defend, 9);
    EXPECT_EQ(widget(page.get(), 32)->getColor(), kYellow);

    Node* picture = widget(page.get(), 3);
    EXPECT_EQ(picture->displayedImage(), shown.picture);
    EXPECT_EQ(picture->getScale(), 2);
    EXPECT_EQ(picture->getPosition(), Vec2(226, 1530)); // 20 left of the layout's place
    EXPECT_TRUE(showing(picture, "cardbg1.png"));

    Node* title = nullptr;
    for (Node* node : subtree(sheet(page.get())))
        if (textOf(node) == "宋江+2") title = node;
    ASSERT_TRUE(title);
    EXPECT_EQ(onSheet(page.get(), title), Vec2(490, 1870));
    EXPECT_EQ(textOf(widget(page.get(), 43)), shown.des);
    EXPECT_EQ(widget(page.get(), 43)->getPosition(), Vec2(320, 200));
    EXPECT_EQ(widget(page.get(), 42)->getPosition(), Vec2(320, 700));
    EXPECT_EQ(sheet(page.get())->getInnerContainerSize(), Size(640, 1920));
    EXPECT_EQ(sheet(page.get())->getPosition(), Vec2(0, 120));
}

TEST_F(HeroInfoLayerTest, SectionTitlesSitBesideTheirAnchors) {
    startWith({card(3, 0, 1)});
    RefPtr<HeroInfoLayer> page = open<HeroInfoLayer>(data()->getHeros().at(0));
    const std::pair<int, const char*> sections[] = {{51, "技能"}, {52, "强化"}, {53, "简介"}};
    for (auto [anchor, title] : sections) {
        SCOPED_TRACE(title);
        Node* label = nullptr;
        for (Node* node : subtree(sheet(page.get())))
            if (textOf(node) == title) label = node;
        ASSERT_TRUE(label);
        EXPECT_EQ(label->displayedFontSize(), 48);
        // The anchor's position is in its parent's space, so it goes through world space into the
        // sheet's. The title's centre must lie 10 to the right of it and 10 below.
        EXPECT_EQ(onSheet(page.get(), label),
                  sheet(page.get())
                          ->getInnerContainer()
                          ->convertToNodeSpace(
                              widget(page.get(), anchor)
                                  ->getParent()
                                  ->convertToWorldSpace(widget(page.get(), anchor)->getPosition())) +
                      Vec2(10, -10));
    }
}

TEST_F(HeroInfoLayerTest, StarsAndGradeBonusesFollowTheType) {
    struct Case {
        int type;
        int stars;
        int healthBonus;
        int attackBonus;
    };
    // The types sit at the edges of the ranges: the star count drops from 5 to 4 between 35 and
    // 36, and 108 gets 5 between two types with 4. The two bonuses add up to 50 in each row, as in
    // 27 + 23.
    const Case cases[] = {{0, 5, 30, 20},   {35, 5, 27, 23},  {36, 4, 27, 23},
                          {107, 4, 20, 30}, {108, 5, 20, 30}, {109, 4, 20, 30}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        HeroType shown = record(c.type);
        shown.exname = "绰";
        shown.starname = "星";
        RefPtr<HeroInfoLayer> page = open<HeroInfoLayer>(shown);
        EXPECT_EQ(HeroInfoLayer::starCount(c.type), c.stars);
        EXPECT_EQ(stars(page.get()), c.stars);
        EXPECT_EQ(textOf(widget(page.get(), 42)),
                  "绰号:绰 生命加成" + std::to_string(c.healthBonus) +
                      "％  英雄+2激活\n英雄无悔:上场释放必杀技  英雄+3激活\n星座:星 攻击加成" +
                      std::to_string(c.attackBonus) + "％  英雄+5激活");
        page->removeFromParent();
    }
    HeroType fourStars = record(36);
    RefPtr<HeroInfoLayer> page = open<HeroInfoLayer>(fourStars);
    std::vector<Vec2> places;
    for (Node* node : subtree(page.get()))
        if (node->displayedImage() == "star.png") places.push_back(onSheet(page.get(), node));
    // Stars run from right to left, 25 apart at one height. The places were gathered in subtree
    // order, so the order of the star nodes counts too.
    EXPECT_EQ(places, (std::vector<Vec2>{{580, 1820}, {555, 1820}, {530, 1820}, {505, 1820}}));
}

TEST_F(HeroInfoLayerTest, MovesAreDescribedBySkillNumber) {
    const std::string heal = "医术:回复单体少量生命\n必杀技:技 回复全体少量生命";
    const std::string single = "普通攻击:对单体造成80％-120％伤害\n必杀技:技 对单体造成320％-380％攻击伤害";
    const std::string normal = "普通攻击:对单体造成80％-120％伤害\n必杀技:技 ";
    // The numbers sit at the edges of the hundreds: 100 and 199 hit everyone, 201 and 299 the
    // front row. 10 and 200 are heals, -3, 0 and 99 read as a skill against one target, and 500
    // has no text.
    const std::pair<int, std::string> cases[] = {
        {10, heal},
        {200, heal},
        {-3, single},
        {0, single},
        {99, single},
        {100, normal + "对全体造成80％-120％攻击伤害"},
        {199, normal + "对全体造成80％-120％攻击伤害"},
        {201, normal + "对前排造成120％-180％攻击伤害"},
        {299, normal + "对前排造成120％-180％攻击伤害"},
        {300, normal + "对后排造成120％-180％攻击伤害"},
        {400, normal + "对竖排造成200％-240％攻击伤害"},
        {499, normal + "对竖排造成200％-240％攻击伤害"},
        {500, ""},
    };
    for (const auto& [id, text] : cases)
        EXPECT_EQ(HeroInfoLayer::skillText(id, "技"), text) << id;
    // Each range read is the one the battle draws from, its low end to low end + span: the
    // normal attack's and the skill's (ids below 10 are normal attacks in battle).
    for (const auto& [id, text] : cases) {
        // Heals and the empty text of 500 carry no percentages to compare. What is left is 99 and
        // the attack numbers from 100 to 499.
        if (text.empty() || id < 10 || Move::ofPlayer(id).isHeal()) continue;
        for (const Move& move : {Move::ofPlayer(0), Move::ofPlayer(id)}) {
            // For 201 the text's 120％-180％ means a low end of 120 and a span of 60, so a change to
            // either in Move breaks the match.
            const std::string range = std::to_string(move.percentLow) + "％-" +
                                      std::to_string(move.percentLow + move.percentSpan) + "％";
            EXPECT_NE(text.find(range), std::string::npos) << id << " " << range;
        }
    }

    HeroType shown = record(3);
    shown.skillsid = 201;
    shown.skillsname = "技";
    RefPtr<HeroInfoLayer> page = open<HeroInfoLayer>(shown);
    auto* moves = dynamic_cast<ui::Text*>(widget(page.get(), 41));
    ASSERT_TRUE(moves);
    EXPECT_EQ(moves->getString(), normal + "对前排造成120％-180％攻击伤害");
    EXPECT_EQ(moves->getPosition(), Vec2(320, 1060)); // 20 below its layout place
    EXPECT_EQ(moves->getTextAreaSize(), Size(540, 300));
    EXPECT_EQ(moves->getColor(), kYellow);
}

TEST_F(HeroInfoLayerTest, ACatalogueRecordShowsGradeZeroLevelOneAndNoDefence) {
    // This is a copy of the catalogue's entry, not an owned card, so the expected figures are the
    // plain hp and ap where an owned card shows its totals.
    HeroType entry = *Config::sharedConfig()->findHero(36);
    RefPtr<HeroInfoLayer> page = open<HeroInfoLayer>(entry);
    const std::string values[] = {"0", "1", std::to_string(entry.hp), std::to_string(entry.ap), "0", "0"};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(textOf(widget(page.get(), 32 + i)), values[i]) << 32 + i;
    // The RefPtr keeps the page alive after the tap has taken it off the scene, so its parent can
    // still be read.
    tap(showing(page.get(), "close1.png"));
    EXPECT_EQ(page->getParent(), nullptr);
    EXPECT_EQ(data()->getHeros().size(), 2u); // it changed nothing: the default roster
}
