/*
 * Exercises the hero picker, a scrolling list of cards with three modes: level a card up, add one
 * to the team, or change one for another. SetUp writes a roster and records the "changehero" and
 * "addhero" posts; a test then opens a picker, calls the handler of a row button and looks at the
 * posts, the save, the notices or the list. Row buttons carry the card's id as their tag, and
 * cardId and cardPlace translate between that and the roster place. Expected row positions are
 * computed from the height of cellbg.png.
 */
#include "tests/game/HeroesFixture.h"

#include "heroes/HeroListLayer.h"
#include "heroes/ShengJiLayer.h"

#include "engine/scene/Menu.h"
#include "engine/scene/NotificationCenter.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ScrollView.h"

#include <optional>

using namespace engine;

namespace {

/// Cards 0 (type 3) and 1 (type 108) are in the team; 2 (type 3, a second 公孙胜), 3 and 4 are not.
const std::vector<OwnedCard> kRoster = {{3, 1, 5}, {108, 2, 6}, {3, 0, 7}, {5, 0, 8}, {12, 0, 9}};

class HeroListLayerTest : public HeroesFixture {
protected:
    // The roster is written after the base set-up and before a picker is opened, as the picker
    // lists what is owned. Both observers are registered for m_listener and append to m_posts,
    // which therefore keeps the order of the posts across the two names.
    void SetUp() override {
        HeroesFixture::SetUp();
        ownCards(kRoster);
        NotificationCenter::instance().addObserver(
            m_listener.get(),
            [this](std::optional<int> o) {
                m_posts.push_back({"changehero", o});
            },
            "changehero");
        NotificationCenter::instance().addObserver(
            m_listener.get(),
            [this](std::optional<int> o) {
                m_posts.push_back({"addhero", o});
            },
            "addhero");
    }

    // A currentIndex of -1 leaves a default HeroType, for the modes that replace nobody. The scene
    // keeps the picker alive once this returns, so a test that looks at it after it has closed
    // must take a RefPtr first.
    HeroListLayer* open(int mode, int currentIndex = 0) {
        HeroType current;
        if (currentIndex >= 0) current = roster()[size_t(currentIndex)];
        auto picker = create<HeroListLayer>(current, mode);
        m_scene->addChild(picker);
        return picker.get();
    }

    static ui::ScrollView* list(HeroListLayer* picker) { return nodesOf<ui::ScrollView>(picker).front(); }

    /// The row buttons in row order.
    static std::vector<ui::Button*> buttons(HeroListLayer* picker) {
        std::vector<ui::Button*> found;
        for (const auto& child : list(picker)->getChildren())
            if (auto* button = dynamic_cast<ui::Button*>(child.get())) found.push_back(button);
        return found;
    }

    /// The row button of the card at a place of the roster.
    static ui::Button* buttonFor(HeroListLayer* picker, int place) {
        // The lookup goes by id, so it does not depend on the row order. It gives null for a card
        // without a row, such as a team card in add mode.
        for (ui::Button* button : buttons(picker))
            if (button->getTag() == cardId(size_t(place))) return button;
        return nullptr;
    }

    RefPtr<Node> m_listener = makeRef<Node>();
    std::vector<std::pair<std::string, std::optional<int>>> m_posts;
};

TEST_F(HeroListLayerTest, EachModeListsItsCardsWithItsButton) {
    struct Case {
        int mode;
        std::vector<int> indexes;
        const char* image;
    };
    // Level-up lists all five cards, while the other two modes leave out team cards 0 and 1. Card
    // 2 is listed although its hero is already in the team: the refusal comes with the tap, not
    // with the list.
    const Case cases[] = {{kPickerLevelUpMode, {0, 1, 2, 3, 4}, "heroup1.png"},
                          {kPickerAddMode, {2, 3, 4}, "shangzhen1.png"},
                          {kPickerChangeMode, {2, 3, 4}, "changhero1.png"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        HeroListLayer* picker = open(c.mode, c.mode == kPickerChangeMode ? 0 : -1);
        std::vector<int> tags;
        for (ui::Button* button : buttons(picker)) {
            tags.push_back(cardPlace(button->getTag()));
            EXPECT_EQ(button->displayedImage(), c.image);
        }
        EXPECT_EQ(tags, c.indexes);
        // The inner height counts all five owned cards, listed or not.
        const float rowHeight = float(int(ui::ImageView::create("cellbg.png")->getSize().height));
        EXPECT_EQ(list(picker)->getInnerContainerSize().height, 600 + 5 * rowHeight);
        picker->removeFromParent();
    }
}

TEST_F(HeroListLayerTest, RowsStackFromTheTopByTheRowPictureHeight) {
    HeroListLayer* picker = open(kPickerLevelUpMode, -1);
    ui::ScrollView* view = list(picker);
    EXPECT_EQ(view->getSize(), Size(640, 600));
    EXPECT_EQ(view->getPosition(), Vec2(0, 480 - 380));
    EXPECT_TRUE(view->isBounceEnabled());
    const int c = int(ui::ImageView::create("cellbg.png")->getSize().height);
    const int t = int(view->getInnerContainerSize().height);
    struct Expected {
        std::string image, text;
        float x;
        int y; // 0 centre, 1 upper line, 2 lower line
        float fontSize;
        Color3B color;
    };
    for (int k : {0, 3}) {
        SCOPED_TRACE(k);
        const HeroType card = roster()[size_t(k)];
        // The divisions are on whole numbers. If a row were 100 high, t would be 600 + 500 = 1100,
        // and row 3 would have its centre at 1100 - 300 - 50 = 750, its upper line at 1100 - 300 -
        // 33 = 767 and its lower line at 1100 - 300 - 66 = 734.
        const int lines[] = {t - k * c - c / 2, t - k * c - c / 3, t - k * c - 2 * c / 3};
        const Expected expected[] = {
            {"cellbg.png", "", 320, 0, 0, kWhite},
            {"headbk3.png", "", 120, 0, 0, kWhite},
            {"head" + std::to_string(card.type) + ".png", "", 120, 0, 0, kWhite},
            {"", card.name, 270, 1, 32, kBlack},
            {"", "Lv:" + std::to_string(card.level), 370, 1, 32, kBlack},
            {"heart.png", "", 220, 2, 0, kWhite},
            {"", std::to_string(card.hp), 280, 2, 24, kRed},
            {"swordicon.png", "", 350, 2, 0, kWhite},
            {"", std::to_string(card.ap), 410, 2, 24, kRed},
            {"heroup1.png", "", 520, 0, 0, kWhite},
        };
        const auto& children = view->getChildren();
        ASSERT_EQ(children.size(), 50u);
        for (size_t i = 0; i < std::size(expected); ++i) {
            SCOPED_TRACE(i);
            // A row is ten widgets in a fixed order and the rows follow each other, so row 3 is
            // children 30 to 39. Adding a widget to the row shifts these indexes.
            Node* widget = children[size_t(k) * 10 + i].get();
            const Expected& e = expected[i];
            EXPECT_EQ(widget->getPosition(), Vec2(e.x, float(lines[e.y])));
            if (!e.image.empty()) {
                EXPECT_EQ(widget->displayedImage(), e.image);
            }
            if (e.text.empty()) continue;
            auto* text = dynamic_cast<ui::Text*>(widget);
            ASSERT_NE(text, nullptr);
            EXPECT_EQ(text->getString(), e.text);
            EXPECT_EQ(text->getFontSize(), e.fontSize);
            EXPECT_EQ(text->getColor(), e.color);
        }
    }
}

TEST_F(HeroListLayerTest, OnlyTheRowsInViewExistAndScrollingGivesThemTheCardsThatCameIn) {
    // The node counts at 20 cards, when opened and when scrolled; 10,000 cards make the same.
    size_t openedAtTwenty = 0, scrolledAtTwenty = 0;
    for (int cards : {20, 10000}) {
        SCOPED_TRACE(cards);
        std::vector<OwnedCard> owned;
        for (int i = 0; i < cards; ++i)
            owned.push_back({3 + i % 5, 0, 1 + i % 90});
        ownCards(owned);
        RefPtr<HeroListLayer> picker(open(kPickerLevelUpMode, -1));
        const size_t opened = nodesOf<Node>(picker.get()).size();
        if (cards == 20) openedAtTwenty = opened;
        EXPECT_EQ(opened, openedAtTwenty);
        EXPECT_LE(buttons(picker.get()).size(), 7u);

        // Dragged up by ten rows and a half: every row meeting the view shows its own card where
        // that card's row lies.
        ui::ScrollView* view = list(picker.get());
        const int c = int(ui::ImageView::create("cellbg.png")->getSize().height);
        std::vector<Vec2> path;
        for (int y = 300; y <= 300 + 10 * c + c / 2; y += 50)
            path.push_back({320, float(y)});
        drag(path);
        // The container moves up as the list is dragged up, so minus its y is the content height
        // at the view's lower edge. The view covers low to low + 600.
        const float low = -view->getInnerContainer()->getPosition().y;
        const int t = int(view->getInnerContainerSize().height);
        std::vector<int> shown;
        for (ui::Button* button : buttons(picker.get())) {
            const int k = cardPlace(button->getTag());
            shown.push_back(k);
            EXPECT_EQ(button->getPosition().y, float(t - k * c - c / 2));
        }
        for (int k = 0; k < cards; ++k) {
            // Row k spans t - (k + 1) * c to t - k * c, and touching an edge does not count as
            // meeting. With c = 100, t = 2600 and low = 950 the view covers 950 to 1550 and meets
            // rows 10 to 16, seven in all.
            const bool meetsView = float(t - (k + 1) * c) < low + 600 && float(t - k * c) > low;
            EXPECT_TRUE(!meetsView || std::find(shown.begin(), shown.end(), k) != shown.end()) << k;
        }
        // Each level text shows the level of the card whose row it lies in.
        for (const auto& child : view->getChildren()) {
            auto* text = dynamic_cast<ui::Text*>(child.get());
            if (!text || text->getPosition().x != 370) continue;
            // Turns the text's height back into a row number: the level text, known by its x of
            // 370, lies c / 3 below the row's top at t - k * c.
            const int k = (t - c / 3 - int(text->getPosition().y)) / c;
            // Levels were dealt out as 1 + i % 90, so the card at place 95 must read Lv:6.
            EXPECT_EQ(text->getString(), "Lv:" + std::to_string(1 + k % 90));
        }
        const size_t scrolled = nodesOf<Node>(picker.get()).size();
        if (cards == 20) scrolledAtTwenty = scrolled;
        EXPECT_EQ(scrolled, scrolledAtTwenty);
        picker->removeFromParent();
    }
}

TEST_F(HeroListLayerTest, AFullTeamLeavesOnlyTheCloseButton) {
    // Both owned cards are in the team, so neither mode has anyone to offer.
    ownCards({{3, 1}, {108, 2}});
    for (int mode : {kPickerAddMode, kPickerChangeMode}) {
        RefPtr<HeroListLayer> picker(open(mode, mode == kPickerAddMode ? -1 : 0));
        EXPECT_TRUE(list(picker.get())->getChildren().empty());
        // A list without rows keeps the view's own height of 600 although two cards are owned; the
        // extra height per owned card comes only with rows.
        EXPECT_EQ(list(picker.get())->getInnerContainerSize().height, 600);
        ASSERT_EQ(nodesOf<Menu>(picker.get()).size(), 1u);
        const Vec2 close = nodesOf<Menu>(picker.get()).front()->getPosition();
        EXPECT_EQ(close, Vec2(640 - 60, 480 + 300));
        picker->close();
        EXPECT_EQ(picker->getParent(), nullptr);
    }
}

TEST_F(HeroListLayerTest, TheSameHeroRuleRefusesAndWritesNothing) {
    struct Case {
        int mode;
        int chosen;
        bool refused;
    };
    // Card 2 is a 公孙胜 like team card 0; in change mode even when it replaces card 0 itself.
    const Case cases[] = {{kPickerChangeMode, 2, true},
                          {kPickerAddMode, 2, true},
                          {kPickerChangeMode, 3, false},
                          {kPickerAddMode, 3, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.mode << " " << c.chosen);
        // An accepted change writes the roster, so each case starts from a fresh one and with no
        // posts left from the case before.
        ownCards(kRoster);
        m_posts.clear();
        const std::string before = readSave("myhero.json");
        HeroListLayer* picker = open(c.mode, 0);
        RefPtr<HeroListLayer> keep(picker);
        ui::Button* button = buttonFor(picker, c.chosen);
        ASSERT_NE(button, nullptr);
        const int chosenId = cardId(size_t(c.chosen));
        if (c.mode == kPickerAddMode)
            picker->menuAddhero(button);
        else
            picker->menuCallback(button);
        // A refusal leaves nothing behind but the notice: the picker stays open, nothing is posted
        // and the save's text is identical.
        if (c.refused) {
            EXPECT_EQ(notices(picker), std::vector<std::string>{"相同英雄不可同时上阵"});
            EXPECT_EQ(picker->getParent(), m_scene.get());
            EXPECT_TRUE(m_posts.empty());
            EXPECT_EQ(readSave("myhero.json"), before);
            continue;
        }
        EXPECT_EQ(picker->getParent(), nullptr);
        ASSERT_EQ(m_posts.size(), 1u);
        EXPECT_EQ(m_posts[0].first, c.mode == kPickerAddMode ? "addhero" : "changehero");
        EXPECT_EQ(m_posts[0].second, std::optional<int>(chosenId));
        const std::vector<HeroType> saved = savedRoster();
        if (c.mode == kPickerAddMode) {
            EXPECT_EQ(readSave("myhero.json"), before); // the formation page does the adding
        } else {
            // The chosen card takes the replaced card's place in the list and in the team.
            EXPECT_EQ(saved[0].type, 5);
            EXPECT_EQ(saved[0].pos, 1);
            EXPECT_EQ(saved[3].type, 3);
            EXPECT_EQ(saved[3].pos, 0);
        }
    }
}

TEST_F(HeroListLayerTest, AStalePickerNeitherChangesTwiceNorActsOnAConsumedCard) {
    // Two pickers opened for the same team card: the second one's card has left the team.
    HeroListLayer* first = open(kPickerChangeMode, 0);
    HeroListLayer* second = open(kPickerChangeMode, 0);
    RefPtr<HeroListLayer> keep(second);
    // This puts card 3 in for card 0, so the second picker still carries a current card that is no
    // longer in the team. Its own tap on card 4 must close it without a write or a post, and the
    // count of two team cards below would catch a third slipping in.
    first->menuCallback(buttonFor(first, 3));
    const std::string afterFirst = readSave("myhero.json");
    second->menuCallback(buttonFor(second, 4));
    EXPECT_EQ(readSave("myhero.json"), afterFirst);
    EXPECT_EQ(m_posts.size(), 1u);
    EXPECT_EQ(second->getParent(), nullptr);
    int inTeam = 0;
    for (const HeroType& card : savedRoster())
        inTeam += card.pos > 0 ? 1 : 0;
    EXPECT_EQ(inTeam, 2);

    // A card consumed elsewhere: its row's tag names no card any more.
    ownCards(kRoster);
    m_posts.clear();
    HeroListLayer* picker = open(kPickerAddMode, -1);
    // Held by reference because the tap rebuilds the list, and the button must outlive its row
    // while the handler uses it.
    RefPtr<ui::Button> stale(buttonFor(picker, 3));
    GameData::shareGameData()->removeKapai(roster()[3]);
    picker->menuAddhero(stale.get());
    EXPECT_TRUE(m_posts.empty());
    // With place 3 removed, the old card 4 has moved up to place 3, which is why the expected tags
    // are 2 and 3.
    std::vector<int> tags;
    for (ui::Button* button : buttons(picker))
        tags.push_back(cardPlace(button->getTag()));
    EXPECT_EQ(tags, (std::vector<int>{2, 3})); // rebuilt from the roster as it is
}

TEST_F(HeroListLayerTest, TheLevelUpListOpensTheLevelUpPageAndRebuildsWhenItCloses) {
    HeroListLayer* picker = open(kPickerLevelUpMode, -1);
    picker->menuPauseCallback(buttonFor(picker, 1));
    ShengJiLayer* levelUp = childOf<ShengJiLayer>(picker);
    ASSERT_NE(levelUp, nullptr);
    EXPECT_EQ(levelUp->getZOrder(), 10);

    // setHero raises card 1 from level 6 to 7, and the post then closes the level-up page and
    // rebuilds the list. The other Lv:7 expected below is card 2, which had that level from the
    // start.
    GameData::shareGameData()->setHero(roster()[1]);
    NotificationCenter::instance().postNotification("heroupdate");
    EXPECT_EQ(childOf<ShengJiLayer>(picker), nullptr);
    std::vector<std::string> levels;
    for (auto* text : nodesOf<ui::Text>(picker))
        if (text->getString().rfind("Lv:", 0) == 0) levels.push_back(text->getString());
    EXPECT_EQ(levels, (std::vector<std::string>{"Lv:5", "Lv:7", "Lv:7", "Lv:8", "Lv:9"}));

    // Unsubscribed by the rebuild: a later post changes nothing until a row is tapped again.
    ui::ScrollView* rebuilt = list(picker);
    NotificationCenter::instance().postNotification("heroupdate");
    EXPECT_EQ(list(picker), rebuilt);
}

} // namespace
