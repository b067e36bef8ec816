/*
 * Drives the hero page, which shows one page per team card with its figures, picture and equipment
 * slots and opens pop-ups from its buttons. Tests write a roster with ownCards, open the page,
 * call its handlers or change GameData and post "heroupdate" or "change", and then read the nodes
 * back. Pages are found by tag and cards by their place in the roster, which shifts when a card is
 * swapped or consumed. Changed figures count up over time, so frames are stepped before a final
 * total is read.
 */
#include "tests/game/HeroesFixture.h"

#include "equipment/ZhuangBeiListLayer.h"
#include "heroes/HeroInfoLayer.h"
#include "heroes/HeroLayer.h"
#include "heroes/HeroListLayer.h"
#include "heroes/QiangHuaLayer.h"
#include "heroes/ShengJiLayer.h"

#include "engine/render/DrawList.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/CountUp.h"
#include "engine/scene/Label.h"
#include "engine/scene/NotificationCenter.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LayoutReader.h"

#include <chrono>
#include <functional>
#include <set>
#include <thread>
#include <typeinfo>

using namespace engine;

namespace {

/// Team cards 0 (grade 4) and 2 (grade 0) on pages 0 and 1; card 1 and 3 wait outside.
const std::vector<OwnedCard> kRoster = {{108, 2, 6, 4}, {5, 0, 8}, {3, 1, 5, 0}, {12, 0, 9}};

// The lookups walk the node tree on each call and store nothing, so they still hold after the page
// has retagged or refilled its pages. page and card return null when nothing matches; frame and
// slotImage need page n to exist.
class HeroLayerTest : public HeroesFixture {
protected:
    HeroLayer* open() {
        m_page = create<HeroLayer>();
        m_scene->addChild(m_page);
        return m_page.get();
    }

    ui::Widget* page(int n) const {
        for (const auto& p : m_page->pageView()->getPages())
            if (p->getTag() == HeroLayer::kFirstPageTag + n) return p.get();
        return nullptr;
    }

    /// The card picture of page n: the image tagged 2 that carries the frame.
    ui::ImageView* card(int n) const {
        for (auto* image : nodesOf<ui::ImageView>(page(n)))
            if (image->getTag() == 2 && image->getChildrenCount() == 1) return image;
        return nullptr;
    }

    std::string frame(int n) const { return card(n)->getChildren().front()->displayedImage(); }

    std::string text(int n, int tag) const {
        for (auto* t : nodesOf<ui::Text>(page(n)))
            if (t->getTag() == tag) return t->getString();
        return "?";
    }

    std::string slotImage(int n, int j) const {
        Node* image = page(n)->getChildByTag(HeroLayer::kFirstSlotImageTag + j);
        return image ? image->displayedImage() : "?";
    }

    // The search covers the whole hero page, team pages included, so the height of 150 tells the
    // bottom row from other buttons that may share a tag.
    ui::Button* bottomButton(int tag) const {
        for (auto* button : nodesOf<ui::Button>(m_page.get()))
            if (button->getTag() == tag && button->getPositionY() == 150) return button;
        return nullptr;
    }

    static std::string nameLine(const HeroType& card) {
        return card.name + " " + std::to_string(card.level) + " 级";
    }

    RefPtr<HeroLayer> m_page;
};

TEST_F(HeroLayerTest, EveryTeamCardGetsAPageWithItsStatsAndSlots) {
    ownCards(kRoster);
    open();
    // Pages follow the order of the roster, not the team place: card 0 has team place 2 and is
    // page 0, card 2 has team place 1 and is page 1.
    const std::vector<HeroType> cards = roster();
    ASSERT_EQ(m_page->pageView()->getPages().size(), 2u);
    // The layout is loaded a second time to learn the card's own place in it; the hero page is
    // expected to put the picture 30 lower.
    const Vec2 layoutCard =
        ui::seekWidgetByTag(ui::LayoutReader::widgetFromJsonFile("HeroLayer_1.json").get(),
                            HeroLayer::kCardTag)
            ->getPosition();
    const struct {
        int n;
        const HeroType& hero;
        const char* frame;
    } pages[] = {{0, cards[0], "cardbg.png"}, {1, cards[2], "cardbg1.png"}};
    for (const auto& p : pages) {
        SCOPED_TRACE(p.n);
        ASSERT_NE(page(p.n), nullptr);
        EXPECT_EQ(text(p.n, HeroLayer::kNameTag), nameLine(p.hero));
        EXPECT_EQ(text(p.n, HeroLayer::kHpTag), std::to_string(p.hero.totalhp));
        EXPECT_EQ(text(p.n, HeroLayer::kApTag), std::to_string(p.hero.totalap));
        ASSERT_NE(card(p.n), nullptr);
        EXPECT_EQ(card(p.n)->getTextureFile(), p.hero.picture);
        EXPECT_FLOAT_EQ(card(p.n)->getScale(), 1.6f);
        EXPECT_EQ(card(p.n)->getPosition(), layoutCard - Vec2(0, 30));
        EXPECT_EQ(frame(p.n), p.frame);
        for (int j = 0; j < 6; ++j)
            EXPECT_EQ(slotImage(p.n, j), p.hero.zhuang[size_t(j)].picture);
    }
    // A refresh shows the name line and the frame of the grade as the build did.
    NotificationCenter::instance().postNotification("heroupdate");
    for (const auto& p : pages) {
        SCOPED_TRACE(p.n);
        EXPECT_EQ(text(p.n, HeroLayer::kNameTag), nameLine(p.hero));
        EXPECT_EQ(frame(p.n), p.frame);
    }
    const std::pair<int, const char*> buttons[] = {
        {11, "changhero1.png"}, {12, "heroup1.png"}, {13, "qianghua1.png"}};
    for (size_t i = 0; i < 3; ++i) {
        ui::Button* button = bottomButton(buttons[i].first);
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->displayedImage(), buttons[i].second);
        // Centred on 320 and 150 apart: 170, 320 and 470 for tags 11, 12 and 13.
        EXPECT_EQ(button->getPositionX(), 320 + 150 * (float(i) - 1));
        EXPECT_TRUE(button->isEnabled());
    }
}

TEST_F(HeroLayerTest, RefreshesReachTheRetaggedPagesAfterAChangeAndAnEquipping) {
    ownCards(kRoster);
    open();
    // The picker replaces page 0's card by card 1.
    auto picker = create<HeroListLayer>(roster()[0], kPickerChangeMode);
    m_page->addChild(picker);
    ui::Button* row = nullptr;
    for (auto* button : nodesOf<ui::Button>(picker.get()))
        if (button->getTag() == cardId(1)) row = button;
    ASSERT_NE(row, nullptr);
    picker->menuCallback(row);
    // The joining card takes the replaced card's place in the roster, so place 0 now holds type 5
    // and page 0 can still be compared with roster()[0].
    const HeroType joined = roster()[0];
    EXPECT_EQ(joined.type, 5);
    EXPECT_EQ(text(0, HeroLayer::kNameTag), nameLine(joined));
    EXPECT_EQ(card(0)->getTextureFile(), joined.picture);
    EXPECT_EQ(frame(0), "cardbg1.png"); // the grade of the card that joined
    EXPECT_EQ(text(1, HeroLayer::kNameTag), nameLine(roster()[2]));
    // Another card is no change of a stat: its figures show at once and nothing floats.
    EXPECT_EQ(text(0, HeroLayer::kHpTag), std::to_string(joined.totalhp));
    EXPECT_EQ(text(0, HeroLayer::kApTag), std::to_string(joined.totalap));
    for (auto* label : nodesOf<Label>(page(0)))
        EXPECT_NE(label->getTag(), kCountUpFloatTag) << label->getString();

    // Equipping slot 0 of page 1's card.
    GameData::shareGameData()->changeZhuangBei(roster()[2], GameData::shareGameData()->getZhuangbei()[0], 0);
    // After this post the slot's picture is new at once, while the attack figure is still on its
    // way to the new total and reaches it within the 30 frames stepped below.
    NotificationCenter::instance().postNotification("change");
    const HeroType equipped = roster()[2];
    EXPECT_EQ(slotImage(1, 0), "zb301.png");
    EXPECT_NE(text(1, HeroLayer::kApTag), std::to_string(equipped.totalap)) << "the attack counts up";
    stepFrames(30);
    EXPECT_EQ(text(1, HeroLayer::kApTag), std::to_string(equipped.totalap)) << "within half a second";
    EXPECT_GT(equipped.totalap, equipped.ap);
    EXPECT_EQ(m_page->pageView()->getPages().size(), 2u);
}

TEST_F(HeroLayerTest, AStrengtheningShowsTheNewTotalsOnceItsPageCloses) {
    ownCards({{3, 1}, {3, 0}});
    open();
    const std::string hpBefore = text(0, HeroLayer::kHpTag);
    m_page->Shengji(bottomButton(13));
    auto* strengthening = childOf<QiangHuaLayer>(m_page.get());
    ASSERT_NE(strengthening, nullptr);
    strengthening->qianghua(nullptr);
    // The totals are read after the strengthening page has closed and 30 frames have passed, since
    // the figures take time to reach a new value. hpBefore proves that the text moved at all.
    strengthening->close(nullptr);
    stepFrames(30);
    const HeroType strengthened = roster()[0];
    EXPECT_EQ(strengthened.exlevel, 1);
    EXPECT_NE(text(0, HeroLayer::kHpTag), hpBefore);
    EXPECT_EQ(text(0, HeroLayer::kHpTag), std::to_string(strengthened.totalhp));
    EXPECT_EQ(text(0, HeroLayer::kApTag), std::to_string(strengthened.totalap));
}

TEST_F(HeroLayerTest, DotsShowWhichPageOfTheTeamIsShown) {
    ownCards(kRoster);
    open();
    // Gives one character for each visible dot, in node order: '*' for dot1.png and 'o' for
    // another dot picture. rfind with position 0 is a prefix test. Hidden dots are left out, so
    // two team cards give two characters.
    auto dots = [this] {
        std::string row;
        for (auto* image : nodesOf<ui::ImageView>(m_page.get()))
            if (image->isVisible() && image->getTextureFile().rfind("dot", 0) == 0)
                row += image->getTextureFile() == "dot1.png" ? '*' : 'o';
        return row;
    };
    EXPECT_EQ(dots(), "*o");
    m_page->pageView()->scrollToPage(1);
    stepFrames(30);
    EXPECT_EQ(dots(), "o*");
}

TEST_F(HeroLayerTest, AStatsRisingChangeStaysClearOfThePageDots) {
    ownCards(kRoster);
    open();
    GameData* data = GameData::shareGameData();
    // setHero raises a card by one level, so the totals rise and the post below sets off the
    // floating changes.
    for (const HeroType& card : data->getTeam())
        data->setHero(card);
    NotificationCenter::instance().postNotification("heroupdate");
    auto shown = [](Node* node) { return node->isVisible() && node->getOpacity() > 0; };
    int floats = 0;
    // A moving label could cross the dots at any point of its way, so each of the 70 frames is
    // checked, starting with the state right after the post.
    for (int frame = 0; frame < 70; ++frame) {
        for (auto* change : nodesOf<Label>(m_page.get())) {
            if (change->getTag() != kCountUpFloatTag || !shown(change)) continue;
            ++floats;
            for (auto* dot : nodesOf<ui::ImageView>(m_page.get())) {
                if (dot->getTextureFile().rfind("dot", 0) != 0 || !shown(dot)) continue;
                EXPECT_FALSE(change->worldBoundingBox().intersectsRect(dot->worldBoundingBox()))
                    << change->getString() << " at frame " << frame;
            }
        }
        stepFrames(1);
    }
    // Without a floating label the loop would compare nothing and still pass.
    EXPECT_GT(floats, 0);
}

TEST_F(HeroLayerTest, EachControlOpensItsPopupForTheCurrentCardOnce) {
    ownCards(kRoster);
    open();
    m_page->pageView()->scrollToPage(1);
    struct Case {
        std::function<void()> tap;
        const std::type_info& opens;
        int zOrder;
    };
    const Case cases[] = {
        {[this] { m_page->Shengji(bottomButton(11)); }, typeid(HeroListLayer), 0},
        {[this] { m_page->Shengji(bottomButton(12)); }, typeid(ShengJiLayer), 10},
        {[this] { m_page->Shengji(bottomButton(13)); }, typeid(QiangHuaLayer), 10},
        {[this] { m_page->getHeroInfo(card(1)); }, typeid(HeroInfoLayer), 10},
        {[this] {
             for (auto* slot : nodesOf<ui::Button>(page(1)))
                 if (slot->getTag() == 4) m_page->menuCallback(slot);
         },
         typeid(ZhuangBeiListLayer), 10},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(i);
        const size_t before = m_page->getChildrenCount();
        cases[i].tap();
        cases[i].tap(); // a double tap opens one pop-up
        ASSERT_EQ(m_page->getChildrenCount(), before + 1);
        Node* opened = nullptr;
        // The picker opens at z-order 0 and the others at 10, so the newest child need not be the
        // last in the list. The greatest arrival marks the one just added.
        for (const auto& child : m_page->getChildren())
            if (!opened || child->arrival() > opened->arrival()) opened = child.get();
        EXPECT_EQ(typeid(*opened), cases[i].opens);
        EXPECT_EQ(opened->getZOrder(), cases[i].zOrder);
        // Taking the pop-up away lets the next case start from a page that has none open.
        opened->removeFromParent();
    }
}

TEST_F(HeroLayerTest, ATapAfterAnotherPageConsumedACardFindsItsCardAgainOrShowsTheTeamAfresh) {
    ownCards({{12, 0}, {108, 1}, {3, 2}, {5, 3}});
    open();
    // Pages 0 to 2 show types 108, 3 and 5; type 12 at roster place 0 is outside the team. Once it
    // is removed, page 1's card moves from place 2 to place 1, so a place remembered from the
    // build would name the wrong card.
    m_page->pageView()->scrollToPage(1);
    // A card before the team is consumed: the team is renumbered, page 1 still shows its card.
    GameData::shareGameData()->removeKapai(roster()[0]);
    m_page->Shengji(bottomButton(12));
    EXPECT_NE(childOf<ShengJiLayer>(m_page.get()), nullptr);
    childOf<ShengJiLayer>(m_page.get())->removeFromParent();

    // Page 1's own card is consumed: the first tap shows the team as it is now and opens nothing.
    GameData::shareGameData()->removeKapai(roster()[1]);
    m_page->Shengji(bottomButton(12));
    EXPECT_EQ(childOf<ShengJiLayer>(m_page.get()), nullptr);
    // With type 3 gone the team is 108 and 5: page 1 now shows type 5, and page 2, left without a
    // card, is hidden. The next tap on page 1 works again, while one with page 2 scrolled to opens
    // nothing.
    EXPECT_EQ(text(1, HeroLayer::kNameTag), nameLine(roster()[1]));
    EXPECT_FALSE(page(2)->isVisible());
    m_page->Shengji(bottomButton(12));
    EXPECT_NE(childOf<ShengJiLayer>(m_page.get()), nullptr);
    m_page->pageView()->scrollToPage(2);
    m_page->Shengji(bottomButton(13));
    EXPECT_EQ(childOf<QiangHuaLayer>(m_page.get()), nullptr);
}

// While the hero page shows it makes the details page's large pictures ready and holds them, so
// the details page's first frame neither decodes nor uploads them; once the page closes the
// cache may let them go.
TEST_F(HeroLayerTest, TheDetailsPicturesAreReadyWhileThePageShowsAndFreeOnceItCloses) {
    ownCards(kRoster);
    open();
    stepFrames(1);
    EXPECT_TRUE(m_page->detailsPictures().textures().empty()); // its own pictures come first
    stepFrames(1);
    // Frames here take no time; the decoding threads are given it.
    for (int frame = 0; frame < 2000 && !m_page->detailsPictures().done(); ++frame) {
        stepFrames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_TRUE(m_page->detailsPictures().done());
    TextureCache& cache = TextureCache::instance();
    // With a limit of 0 the load that follows drops the pictures nobody holds, so the prepared
    // ones stay because the page holds them.
    cache.setByteLimit(0);
    cache.addImage("zhanyi.png"); // a load trims what nobody holds
    // Addresses of the prepared textures, to tell later whether the details page draws these very
    // objects and not others of the same name.
    std::set<const Texture*> prepared;
    for (const auto& texture : m_page->detailsPictures().textures()) {
        EXPECT_TRUE(texture->isDecoded()) << texture->name();
        prepared.insert(texture.get());
    }

    m_page->getHeroInfo(card(0));
    const std::vector<HeroInfoLayer*> details = nodesOf<HeroInfoLayer>(m_page.get());
    ASSERT_EQ(details.size(), 1u);
    std::set<std::string> large;
    {
        // visit is called directly with a list of its own, so what is examined is the details
        // page's first drawing, before another frame is stepped.
        DrawList drawn;
        details.front()->visit(drawn, AffineTransform{}, 255);
        for (const DrawCommand& command : drawn.commands())
            if (command.texture && prepared.count(command.texture)) large.insert(command.texture->name());
    }
    for (const char* name : {"herolistbg.png", "infosheet.png"})
        EXPECT_TRUE(large.count(name)) << name;

    m_page->removeFromParent(true);
    // removeFromParent gave up the scene's reference and this gives up the fixture's, so the page
    // and the pictures it holds can be released. The raw pointers in details must not be used from
    // here on.
    m_page = nullptr;
    cache.addImage("zhanyi.png");
    for (const char* name : HeroInfoLayer::kPictures)
        EXPECT_FALSE(cache.holds(name)) << name;
    // The cache is shared by the whole process, so the limit goes back for the tests that run
    // afterwards.
    cache.setByteLimit(TextureCache::kDefaultByteLimit);
}

TEST_F(HeroLayerTest, AnEmptyTeamShowsNoPageAndItsButtonsDoNothing) {
    ownCards({{3, 0}, {108, 0}});
    open();
    EXPECT_TRUE(m_page->pageView()->getPages().empty());
    const size_t before = m_page->getChildrenCount();
    const std::pair<int, const char*> buttons[] = {
        {11, "changhero2.png"}, {12, "heroup2.png"}, {13, "qianghua2.png"}};
    for (const auto& [tag, pressed] : buttons) {
        ASSERT_NE(bottomButton(tag), nullptr);
        EXPECT_FALSE(bottomButton(tag)->isEnabled());
        EXPECT_EQ(bottomButton(tag)->displayedImage(), pressed);
        // The handler is called directly, past the disabled button, so it has to cope with an
        // empty team itself.
        m_page->Shengji(bottomButton(tag));
    }
    EXPECT_EQ(m_page->getChildrenCount(), before);
}

} // namespace

// The picker opens over the hero page at the page's own z-order; a tap on the page's buttons
// left showing beside it (strengthen, below the list on tall screens) stays with the picker.
TEST_F(HeroLayerTest, ThePickerKeepsTapsFromTheButtonsBeneathIt) {
    ownCards(kRoster);
    open();
    stepFrames(1);
    m_page->Shengji(bottomButton(11));
    ASSERT_EQ(childrenOf<HeroListLayer>(m_page.get()).size(), 1u);
    const Rect strengthen = bottomButton(13)->worldBoundingBox();
    // This is a tap at the button's centre, not a call of its handler as in the tests above,
    // because which node gets the touch is the point here.
    tapAt({strengthen.midX(), strengthen.midY()});
    EXPECT_TRUE(childrenOf<QiangHuaLayer>(m_page.get()).empty());
}
