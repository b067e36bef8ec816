/*
 * Drives the hero handbook page as a player would, mostly by tapping points on the screen, and
 * then reads the resulting node tree back. A frame is recognised by its tag, which is the hero's
 * type, a portrait by its texture and a name by its text. What should be shown comes from the
 * catalogue in Config, and what counts as owned from the cards in GameData. The helpers look into
 * m_page, so a test has to call openHandbook() before it uses them or taps, and has to change the
 * catalogue or the roster before that.
 */
#include "shop/TuJianLayer.h"

#include "heroes/HeroInfoLayer.h"
#include "tests/game/NodeQueries.h"
#include "tests/game/ShopFixture.h"

#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <set>

using namespace engine;

namespace {

class TuJianTest : public ShopFixture {
protected:
    void openHandbook() {
        m_page = create<TuJianLayer>();
        m_scene->addChild(m_page, 1);
    }

    // Looked up again on each call, so the helpers built on it stay right even if a tab change
    // replaces the scroll view.
    ui::ScrollView* grid() const { return nodesOf<ui::ScrollView>(m_page.get()).at(0); }

    /// The portrait frames of the grid, by hero type.
    std::vector<ui::Button*> frames() const {
        std::vector<ui::Button*> found;
        for (const auto& child : grid()->getChildren())
            if (auto* button = dynamic_cast<ui::Button*>(child.get())) found.push_back(button);
        return found;
    }
    // Null when the tab shown has no such hero, which is how a test proves that a type is absent.
    ui::Button* frame(int type) const {
        for (ui::Button* button : frames())
            if (button->getTag() == type) return button;
        return nullptr;
    }
    // Searches direct children of the grid only. T has to be named at the call, because it cannot
    // be deduced from a lambda.
    template <class T> T* gridChild(const std::function<bool(T*)>& matches) const {
        for (const auto& child : grid()->getChildren())
            if (auto* t = dynamic_cast<T*>(child.get()); t && matches(t)) return t;
        return nullptr;
    }
    // A set drops repeats, so comparing its size with that of frames() reveals a type drawn twice.
    std::set<int> typesShown() const {
        std::set<int> types;
        for (ui::Button* button : frames())
            types.insert(button->getTag());
        return types;
    }

    /// The tab button whose centre is the point.
    ui::Button* findButtonAt(Vec2 centre) const {
        // The comparison is exact, so the tab constants must equal the positions the page sets,
        // not merely lie on the buttons.
        for (ui::Button* button : nodesOf<ui::Button>(m_page.get()))
            if (button->getPosition() == centre) return button;
        return nullptr;
    }
    // The search covers the grid too, where frames are tagged with hero types, so a tag looked up
    // here must differ from those.
    static Node* findByTag(Node* root, int tag) {
        for (Node* node : subtree(root))
            if (node->getTag() == tag) return node;
        return nullptr;
    }

    // Holds the page after it leaves the scene, so a test can still ask for its parent.
    RefPtr<TuJianLayer> m_page;
};

// Tab buttons at (w/2 + 20, H/2 + 250) and (w + 140, H/2 + 250), w = 160.
constexpr Vec2 kFirstTab(100, 730);
constexpr Vec2 kSecondTab(300, 730);

TEST_F(TuJianTest, EachTabPlacesItsHeroesInRowsOfThreeFromTheTopOfItsGrid) {
    struct Case {
        int type;
        // With i counted from the tab's first type, y is the inner height - 180 * (i / 3) - 100
        // and i % 3 picks the column. Type 107 has i = 71, so row 23 and the last column: 4520 -
        // 4140 - 100 = 280. The name's centre lies 84 under the frame's on the first tab (2080 -
        // 1996) and 86 on the second (4420 - 4334).
        float x, y, nameY;
    };
    // Inner heights 2180 and 4520; a row is 180 high; columns at W/2 - 200, W/2, W/2 + 200; names
    // 184 below the frame on the first tab, 120 + h/2 below it on the second (h = 132, the frame).
    const Case firstTab[] = {{0, 120, 2080, 1996}, {4, 320, 1900, 1816}, {35, 520, 100, 16}};
    const Case secondTab[] = {
        {36, 120, 4420, 4334}, {40, 320, 4240, 4154}, {107, 520, 280, 194}, {108, 120, 100, 14}};
    openHandbook();
    for (int tab : {0, 1}) {
        SCOPED_TRACE(tab);
        // The first tab is already shown when the page opens, so only the second needs a tap.
        if (tab == 1) tapAt(kSecondTab);
        EXPECT_EQ(grid()->getInnerContainerSize(), Size(640, tab == 0 ? 2180 : 4520)); // widened to the panel
        EXPECT_EQ(frames().size(), tab == 0 ? 36u : 73u);
        // The arrays differ in length, so both become vectors to give the conditional one type.
        for (const Case& c : tab == 0 ? std::vector<Case>(std::begin(firstTab), std::end(firstTab))
                                      : std::vector<Case>(std::begin(secondTab), std::end(secondTab))) {
            SCOPED_TRACE(c.type);
            const Vec2 at(c.x, c.y);
            ui::Button* button = frame(c.type);
            ASSERT_NE(button, nullptr);
            EXPECT_EQ(button->getPosition(), at);
            EXPECT_EQ(button->displayedImage(), "headbk4.png");
            const std::string head = "head" + std::to_string(c.type) + ".png";
            // The portrait shares the frame's centre, so texture and position must match on the
            // same node.
            EXPECT_NE(gridChild<ui::ImageView>([&](ui::ImageView* v) {
                          return v->getTextureFile() == head && v->getPosition() == at;
                      }),
                      nullptr);
            const std::string name = Config::sharedConfig()->findHero(c.type)->name;
            auto* label = gridChild<ui::Text>([&](ui::Text* t) { return t->getString() == name; });
            ASSERT_NE(label, nullptr);
            EXPECT_EQ(label->getPosition(), Vec2(c.x, c.nameY));
            EXPECT_EQ(label->getFontName(), "STKaiti");
            EXPECT_EQ(label->getFontSize(), 36);
        }
    }
    // The second tab is still shown here, and it ends at type 108.
    EXPECT_EQ(frame(109), nullptr);
}

TEST_F(TuJianTest, TappingATabAgainRebuildsTheSameGridWithoutDuplicates) {
    openHandbook();
    // Each tab is tapped twice running, so both a change of tab and a repeat are covered.
    for (Vec2 tab : {kSecondTab, kSecondTab, kFirstTab, kFirstTab}) {
        tapAt(tab);
        const size_t heroes = tab == kFirstTab ? 36 : 73;
        EXPECT_EQ(frames().size(), heroes);
        EXPECT_EQ(typesShown().size(), heroes);
        // Frame, portrait and name make three nodes a hero: 108 for 36 heroes, 219 for 73.
        EXPECT_EQ(grid()->getChildren().size(), 3 * heroes);
    }
    RefPtr<ui::Widget> stranger = ui::Widget::create();
    stranger->setTag(2);
    // Tag 2 belongs to neither tab: the old heroes go and none replace them.
    m_page->menuPauseCallback(stranger.get());
    EXPECT_TRUE(grid()->getChildren().empty());
}

TEST_F(TuJianTest, TheGridShowsTheCatalogueAndLeavesTheRosterAlone) {
    useCatalogue("core"); // types 3, 5, 35, 36, 60, 107, 108 and others beyond the tabs
    // Type 20 falls in the first tab's range but is not in this catalogue, so owning it must not
    // add a frame.
    HeroType unknown;
    unknown.type = 20;
    GameData::shareGameData()->addKapai(unknown);
    openHandbook();
    EXPECT_EQ(typesShown(), (std::set<int>{3, 5, 35}));
    EXPECT_EQ(frame(5)->getPosition(), Vec2(520, 2180 - 180 - 100)); // its place, the others left empty
    RefPtr<ui::Widget> secondTab = ui::Widget::create(); // this catalogue's folder has no pictures to tap
    secondTab->setTag(1);
    m_page->menuPauseCallback(secondTab.get());
    EXPECT_EQ(typesShown(), (std::set<int>{36, 60, 107, 108}));
}

TEST_F(TuJianTest, UnownedHeroesAreGreyedAndEachTabCountsItsCollection) {
    GameData* data = GameData::shareGameData();
    for (int type : {0, 0, 40, 107, 108}) // a second card of a type counts once; 108 is no collectable
        data->addKapai(*Config::sharedConfig()->findHero(type));
    // Taken from the roster itself, so cards the fixture already holds are counted as well.
    std::set<int> owned;
    for (const HeroType& card : data->getHeros())
        owned.insert(card.type);
    auto countIn = [&owned](int first, int last) {
        return int(std::count_if(owned.begin(), owned.end(), [&](int t) { return t >= first && t <= last; }));
    };
    openHandbook();
    // Fetched once and read after both taps, so the page must keep this label and change its text
    // rather than rebuild it.
    auto* count = dynamic_cast<ui::Text*>(findByTag(m_page.get(), TuJianLayer::kCountTag));
    ASSERT_NE(count, nullptr);

    struct Case {
        Vec2 tab;
        int first, last;
        const char* total;
    };
    // Starting with the second tab makes the later tap on the first a real change. The second
    // total is 72, for 36 to 107, although 73 frames are shown.
    for (const Case& c : {Case{kSecondTab, 36, 107, "72"}, Case{kFirstTab, 0, 35, "36"}}) {
        tapAt(c.tab);
        EXPECT_EQ(count->getString(), "已收集 " + std::to_string(countIn(c.first, c.last)) + "/" + c.total);
        for (ui::Button* button : frames()) {
            const bool mine = owned.count(button->getTag()) > 0;
            // Type 108 is checked here too: it is outside the count, yet its frame follows
            // ownership like the others.
            EXPECT_EQ(button->getColor() == kWhite, mine) << "type " << button->getTag();
        }
        const bool firstShown = c.first == 0;
        EXPECT_EQ(findButtonAt(kFirstTab)->getColor() == kWhite, firstShown) << "the tab shown is bright";
        EXPECT_EQ(findButtonAt(kSecondTab)->getColor() == kWhite, !firstShown);
    }
}

TEST_F(TuJianTest, APortraitOpensTheDetailsOverTheHandbook) {
    openHandbook();
    tapAt({120, 600}); // type 0: its frame's centre 100 below the top of the grid, which is at H/2 + 220
    auto* details = childOf<HeroInfoLayer>(m_page.get());
    ASSERT_NE(details, nullptr);
    EXPECT_EQ(details->getZOrder(), 10);

    RefPtr<ui::Widget> stranger = ui::Widget::create();
    stranger->setTag(109); // not in the catalogue
    m_page->getHeroInfo(stranger.get());
    // Still only the page opened by the tap: an unknown type adds no second one.
    EXPECT_EQ(nodesOf<HeroInfoLayer>(m_page.get()).size(), 1u);
}

TEST_F(TuJianTest, TheCloseButtonRemovesThePage) {
    openHandbook();
    tapAt({580, 780});
    EXPECT_EQ(m_page->getParent(), nullptr);
}

} // namespace
