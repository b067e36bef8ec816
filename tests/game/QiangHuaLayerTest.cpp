/*
 * Drives the card strengthening page through simulated taps and compares what it shows with the
 * roster and equipment in memory and on disk. Each test seeds its cards with startWith(), opens
 * the page for one list position, and finds buttons and slots by picture or tag. Strengthening
 * uses up a spare card of the same type, so places in the roster shift; much of the checking is
 * that card numbers, worn items and the page itself follow that shift.
 */
#include "PopupFixture.h"

#include "heroes/QiangHuaLayer.h"

using namespace engine;

class QiangHuaLayerTest : public PopupFixture {
protected:
    /// Opens the page for the roster card at the list position.
    RefPtr<QiangHuaLayer> openFor(size_t position) {
        return open<QiangHuaLayer>(data()->getHeros().at(position));
    }

    static Node* strengthenButton(Node* page) { return showing(page, "qianghua1.png"); }
    static Node* materialSlot(Node* page) {
        // Found by tag, because the slot's picture changes: head3.png while there is material for
        // this card, coins.png without.
        for (Node* node : subtree(page))
            if (node->getTag() == QiangHuaLayer::kMaterialSlotTag) return node;
        return nullptr;
    }

    static std::vector<int> types() {
        std::vector<int> t;
        for (const HeroType& c : data()->getHeros())
            t.push_back(c.type);
        return t;
    }

    /// The place of the card wearing the item at place; -1 for nobody.
    static int wearerOf(size_t item) { return cardPlace(data()->getZhuangbei().at(item).wearer); }

    void expectIndexesArePositions() const {
        const std::vector<HeroType> heros = data()->getHeros();
        // Reads the file and not memory, so it also proves that the save was made. The sizes are
        // compared first, because the loop runs over the file's records only.
        const JsonValue file = JsonValue::parse(readSave(kRosterFile)).value_or(JsonValue());
        ASSERT_EQ(file.size(), heros.size());
        for (size_t i = 0; i < file.size(); ++i)
            EXPECT_EQ(file[i]["index"].asInt(), int(i));
    }
};

TEST_F(QiangHuaLayerTest, BuildsTheCardTheMaterialSlotAndTheButton) {
    // The second copy has pos 0, outside the team, which makes it usable material and fills the
    // slot.
    startWith({card(3, 0, 1, 7), card(3, 1, 0)});
    RefPtr<QiangHuaLayer> page = openFor(0);
    ASSERT_TRUE(page);
    EXPECT_EQ(centreOf(showing(page.get(), data()->getHeros()[0].picture)), Vec2(320, 480));
    EXPECT_TRUE(showing(page.get(), "cardbg1.png"));
    EXPECT_EQ(centreOf(materialSlot(page.get())), Vec2(80, 480)); // half the 100-unit slot plus 30
    EXPECT_EQ(materialSlot(page.get())->displayedImage(), "head3.png");
    EXPECT_EQ(centreOf(strengthenButton(page.get())), Vec2(320, 230));
    EXPECT_EQ(centreOf(showing(page.get(), "close1.png")), Vec2(580, 780));
    bool levelShown = false;
    // Both text and position are compared, so that another 7 elsewhere on the page does not count.
    for (Node* node : subtree(page.get()))
        levelShown |= textOf(node) == "7" && node->getPosition() == Vec2(0, 0);
    EXPECT_TRUE(levelShown);
}

TEST_F(QiangHuaLayerTest, MaterialIsConsumedInRosterOrderAndWornItemsFollowTheirCard) {
    // Two spare copies of 公孙胜 around the team card, which wears a saber; 晁盖 in between.
    SavedCard strengthened = card(3, 2, 1);
    SavedItem saber = item(301, 0, 2);
    // wear() sets both sides, the item's user and the card's slot, so it has to run before
    // startWith() takes the values. Type 301 goes to slot 301 / 100 - 3 = 0, the hat of type 401
    // to slot 1.
    wear(strengthened, saber);
    SavedCard spare = card(3, 0, 0);
    SavedItem hat = item(401, 1, 1);
    wear(spare, hat); // worn by the first material
    startWith({spare, card(108, 1, 2), strengthened, card(3, 3, 0)}, {saber, hat});
    RefPtr<QiangHuaLayer> page = openFor(2);

    // The spare at place 0 is used up, so the strengthened card moves from place 2 to 1. The page
    // was opened with the old number and has to go on with the new one at the next tap.
    tap(strengthenButton(page.get()));
    EXPECT_EQ(notices(page.get()), std::vector<std::string>{"强化成功"});
    EXPECT_EQ(types(), (std::vector<int>{108, 3, 3}));
    expectIndexesArePositions();
    HeroType now = data()->getHeros().at(1);
    EXPECT_EQ(now.exlevel, 1);
    EXPECT_EQ(itemPlace(now.zhuang[0].id), 0);
    EXPECT_EQ(wearerOf(0), 1);  // the saber names its card's new number
    EXPECT_EQ(wearerOf(1), -1); // the consumed card's hat is free
    EXPECT_EQ(materialSlot(page.get())->displayedImage(), "head3.png");

    tap(strengthenButton(page.get())); // the other spare, now at index 2
    EXPECT_EQ(types(), (std::vector<int>{108, 3}));
    expectIndexesArePositions();
    now = data()->getHeros().at(1);
    EXPECT_EQ(now.exlevel, 2);
    EXPECT_EQ(now.pos, 1);
    EXPECT_EQ(wearerOf(0), 1);
    EXPECT_EQ(materialSlot(page.get())->displayedImage(), "coins.png");

    tap(strengthenButton(page.get()));
    EXPECT_EQ(notices(page.get()).back(), "材料不够,需要一张同类型卡牌");
    EXPECT_EQ(data()->getHeros().at(1).exlevel, 2);

    restart(); // all of it on disk
    EXPECT_EQ(types(), (std::vector<int>{108, 3}));
    EXPECT_EQ(data()->getHeros().at(1).exlevel, 2);
    EXPECT_EQ(data()->getHeros().at(1).totalap, data()->getHeros().at(1).ap + 24); // saber, level 2
    EXPECT_EQ(wearerOf(0), 1);
}

TEST_F(QiangHuaLayerTest, TwoTapsInOneFrameNeverUseAConsumedCard) {
    // With one spare the second tap must find no material; with two, each tap uses its own and the
    // grade reaches 2. The opened card moves from place 1 to 0 at the first tap, so a page keeping
    // the old place would point past the list or at the other spare.
    for (int spares : {1, 2}) {
        SCOPED_TRACE(spares);
        std::vector<SavedCard> cards{card(3, 0, 0), card(3, 1, 3)};
        if (spares == 2) cards.push_back(card(3, 2, 0));
        startWith(cards);
        RefPtr<QiangHuaLayer> page = openFor(1);
        Node* button = strengthenButton(page.get());
        tap(button);
        tap(button);
        EXPECT_EQ(data()->getHeros().size(), 1u);
        EXPECT_EQ(data()->getHeros().at(0).exlevel, spares);
        expectIndexesArePositions();
        EXPECT_EQ(notices(page.get()).back(), spares == 2 ? "强化成功" : "材料不够,需要一张同类型卡牌");
        page->removeFromParent();
    }
}

TEST_F(QiangHuaLayerTest, GradeRisesUpToTenWithMaterialFirstTested) {
    struct Case {
        int grade;
        bool withMaterial;
        const char* notice;
        int gradeAfter;
    };
    // Grade 9 rises to 10: ten is the top grade.
    const Case cases[] = {{0, true, "强化成功", 1},         {8, true, "强化成功", 9},
                          {9, true, "强化成功", 10},        {10, true, "已经到最高品质", 10},
                          {12, true, "已经到最高品质", 12}, {10, false, "材料不够,需要一张同类型卡牌", 10}};
    // The order of the tests shows at grade 10 without material: the missing material is reported,
    // not the top grade. A grade of 12, already above the top, is refused but not lowered.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.grade) + (c.withMaterial ? " with material" : " without"));
        std::vector<SavedCard> cards{card(3, 0, 1, 1, c.grade), card(108, 1, 2)};
        if (c.withMaterial) cards.push_back(card(3, 2, 0));
        startWith(cards);
        RefPtr<QiangHuaLayer> page = openFor(0);
        tap(strengthenButton(page.get()));
        EXPECT_EQ(notices(page.get()), std::vector<std::string>{c.notice});
        EXPECT_EQ(data()->getHeros().at(0).exlevel, c.gradeAfter);
        // Material may be used up only when the grade rose: three cards become two at grade 8 but
        // stay three at grade 10.
        const bool consumed = c.gradeAfter != c.grade;
        EXPECT_EQ(data()->getHeros().size(), cards.size() - (consumed ? 1 : 0));
        page->removeFromParent();
    }
}

TEST_F(QiangHuaLayerTest, ACopyInTheTeamIsNoMaterial) {
    // pos 2 is a team place. Only a copy with pos 0 counts as spare, or strengthening one card
    // would take another out of the team.
    startWith({card(3, 0, 1), card(3, 1, 2)});
    RefPtr<QiangHuaLayer> page = openFor(0);
    EXPECT_EQ(materialSlot(page.get())->displayedImage(), "coins.png");
    tap(strengthenButton(page.get()));
    EXPECT_EQ(notices(page.get()), std::vector<std::string>{"材料不够,需要一张同类型卡牌"});
    EXPECT_EQ(data()->getHeros().size(), 2u);
}

TEST_F(QiangHuaLayerTest, ThePageSaysWhatItNeedsBeforeTheTap) {
    struct Case {
        const char* what;
        std::vector<SavedCard> roster;
        const char* line;
    };
    const Case cases[] = {
        {"a spare copy", {card(3, 0, 1), card(3, 1, 0)}, "以第二张「公孙胜」强化"},
        {"only a copy in the team", {card(3, 0, 1), card(3, 1, 2)}, "需要第二张「公孙胜」"},
        {"no copy", {card(3, 0, 1)}, "需要第二张「公孙胜」"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        startWith(c.roster);
        RefPtr<QiangHuaLayer> page = openFor(0);
        Node* line = nullptr;
        for (Node* node : subtree(page.get()))
            if (node->getTag() == QiangHuaLayer::kNeedTag) line = node;
        ASSERT_NE(line, nullptr);
        EXPECT_EQ(textOf(line), c.line);
        // y grows upwards, so the line's lowest edge has to be over the button's highest.
        EXPECT_GT(line->worldBoundingBox().minY(), strengthenButton(page.get())->worldBoundingBox().maxY())
            << "above the button";
        page->removeFromParent();
    }
}

TEST_F(QiangHuaLayerTest, ClosingAfterAStrengtheningTellsTheHeroPageAndOtherwisePostsNothing) {
    for (bool strengthen : {false, true}) {
        SCOPED_TRACE(strengthen);
        startWith({card(3, 0, 1), card(3, 1, 0)});
        RefPtr<QiangHuaLayer> page = openFor(0);
        // Drops what seeding and opening posted, so that posted() holds only what the taps cause.
        NotificationCenter::instance().clearHistory();
        if (strengthen) tap(strengthenButton(page.get()));
        tap(showing(page.get(), "close1.png"));
        // The test's own reference keeps the page alive, so it can be asked for its parent after
        // leaving the scene.
        EXPECT_EQ(page->getParent(), nullptr);
        // The whole list is compared, so a second heroupdate would fail as well.
        EXPECT_EQ(posted(), strengthen ? std::vector<std::string>{"heroupdate"} : std::vector<std::string>{});
    }
}
