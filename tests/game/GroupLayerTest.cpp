/*
 * Tests the team page, where six slot buttons show the cards in the team and a drag or a picker
 * changes who stands where. Most tests write a roster, open a page on it, act through touches,
 * button callbacks or the "addhero" notification, and then compare the slots saved on disk with
 * what the buttons show. A card's pos is its slot from 1 to 6, with 0 for a card outside the team.
 * The button's tag carries the same slot number, and a swap has to keep the two in step.
 */
#include "tests/game/HeroesFixture.h"

#include "heroes/GroupLayer.h"
#include "heroes/HeroListLayer.h"

#include "engine/scene/NotificationCenter.h"
#include "engine/ui/Button.h"

using namespace engine;

namespace {

/// Card 0 (grade 4) in slot 1, card 1 in slot 5; cards 2 and 3 wait outside the team.
const std::vector<OwnedCard> kRoster = {{108, 1, 6, 4}, {3, 5, 5, 0}, {5, 0, 8, 3}, {12, 0, 9}};

// Slots 1 to 3 form the upper row and 4 to 6 the lower one. The division by 3 must stay in
// integers: slot 1 gives 5 / 3 = 1, so (140, 600), and slot 5 gives 1 / 3 = 0, so (320, 350). The
// base of 320 + 30 is a third of the height plus 30, so these places hold only for a 960 point
// design.
Vec2 place(int slot) {
    return {320 + float((slot - 1) % 3 - 1) * 180, 320 + 30 + float((6 - slot) / 3) * 250};
}

class GroupLayerTest : public HeroesFixture {
protected:
    // Takes the previous page off the scene first, so that only one page answers touches and
    // notifications. The returned pointer stays valid only until the next open(), as m_page holds
    // the page.
    GroupLayer* open() {
        if (m_page) m_page->removeFromParent();
        m_page = create<GroupLayer>();
        m_scene->addChild(m_page);
        return m_page.get();
    }

    /// The team slot of each card in the roster file.
    std::vector<int> savedSlots() {
        std::vector<int> slots;
        for (const HeroType& card : savedRoster())
            slots.push_back(card.pos);
        return slots;
    }

    // The frame is the slot button's child with tag 1. An empty string means the slot has no
    // frame.
    std::string frameOf(int tag) const {
        Node* frame = m_page->slotButton(tag)->getChildByTag(1);
        return frame ? frame->displayedImage() : "";
    }

    std::vector<std::string> labelsOf(int tag) const {
        std::vector<std::string> texts;
        for (auto* text : nodesOf<ui::Text>(m_page->slotButton(tag)))
            texts.push_back(text->getString());
        return texts;
    }

    RefPtr<GroupLayer> m_page;
};

TEST_F(GroupLayerTest, TheBoardShowsTheTeamInItsSixSlots) {
    ownCards(kRoster);
    open();
    for (int slot = 1; slot <= 6; ++slot) {
        SCOPED_TRACE(slot);
        ui::Button* button = m_page->slotButton(slot);
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->getPosition(), place(slot));
        const bool filled = slot == 1 || slot == 5;
        // For an empty slot this picks card 1, but the value is then unused because each
        // expectation below chooses by filled.
        const HeroType card = roster()[slot == 1 ? 0 : 1];
        EXPECT_EQ(button->getName(), filled ? card.picture : "button");
        EXPECT_EQ(button->displayedImage(), filled ? card.picture : "add.png");
        EXPECT_FLOAT_EQ(button->getScale(), filled ? 0.7f : 1.0f);
        EXPECT_EQ(labelsOf(slot), filled ? std::vector<std::string>{card.name} : std::vector<std::string>{});
    }
    EXPECT_EQ(frameOf(1), "cardbg.png");
    EXPECT_EQ(frameOf(5), "cardbg1.png");
    ui::Text* name = nodesOf<ui::Text>(m_page->slotButton(1)).front();
    EXPECT_EQ(name->getColor(), kMagenta);
    EXPECT_EQ(name->getPosition(), Vec2(m_page->slotButton(1)->getContentSize().width / 2, -20));

    // A roster whose only card has slot 0 must leave all six slots open.
    ownCards({{3, 0}});
    open();
    for (int slot = 1; slot <= 6; ++slot)
        EXPECT_EQ(m_page->slotButton(slot)->displayedImage(), "add.png");
}

// The limit applies to each axis. Slot 2 stands at (320, 600): a drop at (384, 536) is 64 off both
// ways and still swaps, while (385, 600) is 65 off and sends the button home.
TEST_F(GroupLayerTest, ADropExchangesTheSlotsWithinSixtyFourPoints) {
    struct Case {
        const char* what;
        int from, to;
        Vec2 miss; // from the target slot's place
        std::vector<int> slots;
    };
    const Case cases[] = {
        {"filled onto empty", 1, 2, {0, 0}, {2, 5, 0, 0}},
        {"filled onto filled", 1, 5, {0, 0}, {5, 1, 0, 0}},
        {"empty onto filled", 4, 5, {0, 0}, {1, 4, 0, 0}},
        {"64 points off counts", 1, 2, {64, -64}, {2, 5, 0, 0}},
        {"65 points off snaps back", 1, 2, {65, 0}, {1, 5, 0, 0}},
        {"onto itself snaps back", 1, 1, {10, 10}, {1, 5, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Written anew for each case, since a successful drop saves the swapped slots.
        ownCards(kRoster);
        open();
        const std::string before = readSave("myhero.json");
        ui::Button* dragged = m_page->slotButton(c.from);
        ui::Button* target = m_page->slotButton(c.to);
        const Vec2 drop = place(c.to) + c.miss;
        // The halfway point makes the touch travel as a drag instead of jumping to its end.
        drag({place(c.from), (place(c.from) + drop) * 0.5f, drop});
        EXPECT_EQ(savedSlots(), c.slots);
        EXPECT_EQ(childOf<HeroListLayer>(m_page.get()), nullptr); // a drag is no tap
        // Slots that remain 1, 5, 0, 0 mean the drop was refused. The saved file must then be
        // unchanged as well, not merely equal in its slots.
        const bool hit = c.slots != std::vector<int>{1, 5, 0, 0};
        if (!hit) {
            EXPECT_EQ(dragged->getPosition(), place(c.from));
            EXPECT_EQ(readSave("myhero.json"), before);
            continue;
        }
        // The buttons trade places and tags: the button tagged t stands at slot t's place.
        EXPECT_EQ(dragged->getTag(), c.to);
        EXPECT_EQ(dragged->getPosition(), place(c.to));
        EXPECT_EQ(target->getTag(), c.from);
        EXPECT_EQ(target->getPosition(), place(c.from));
        // For slot 2 this is the 64 by 64 rectangle at (288, 632).
        EXPECT_EQ(m_page->lastTestedRect(), Rect(place(c.to).x - 32, place(c.to).y + 32, 64, 64));
    }
}

TEST_F(GroupLayerTest, TheDraggedCardIsDrawnAboveEverySlotUntilItLands) {
    ownCards(kRoster);
    open();
    ui::Button* dragged = m_page->slotButton(1);
    const int before = dragged->getZOrder();
    // The touch is sent in separate steps because the raised order exists only between the first
    // move and the release, which a complete drag would pass over.
    auto& touches = *Director::instance().getTouchDispatcher();
    touches.touchBegan(place(1));
    touches.touchMoved(place(3));
    for (int slot = 2; slot <= 6; ++slot)
        EXPECT_GT(dragged->getZOrder(), m_page->slotButton(slot)->getZOrder()) << slot;
    touches.touchEnded(place(3));
    EXPECT_EQ(dragged->getZOrder(), before) << "back among the others once it landed";
}

TEST_F(GroupLayerTest, AnEmptySlotFillsFromThePickerAndAFilledOneOpensNothing) {
    ownCards(kRoster);
    open();
    // Tapping a filled slot still selects it, but no picker may open, as there is nothing to fill.
    m_page->menuPauseCallback(m_page->slotButton(5));
    EXPECT_EQ(m_page->selectedSlot(), 5);
    EXPECT_EQ(childOf<HeroListLayer>(m_page.get()), nullptr);

    tapAt(place(3));
    m_page->menuPauseCallback(m_page->slotButton(4)); // a second tap in the same frame
    // The second tap must change neither the selected slot nor the number of pickers, or the
    // chosen card would land in slot 4 instead of 3.
    EXPECT_EQ(m_page->selectedSlot(), 3);
    ASSERT_EQ(nodesOf<HeroListLayer>(m_page.get()).size(), 1u);
    EXPECT_EQ(childOf<HeroListLayer>(m_page.get())->getZOrder(), 10);

    // Card 2 has grade 3: the slot shows it at once as a rebuilt page does, framed and named.
    NotificationCenter::instance().postNotification("addhero", cardId(2));
    EXPECT_EQ(savedSlots(), (std::vector<int>{1, 5, 3, 0}));
    // The first pass checks the live page after the add, the second a page built afresh from the
    // saved roster. Both must show the same.
    for (bool rebuilt : {false, true}) {
        SCOPED_TRACE(rebuilt);
        if (rebuilt) open();
        EXPECT_EQ(m_page->slotButton(3)->getName(), roster()[2].picture);
        EXPECT_EQ(frameOf(3), "cardbg.png");
        EXPECT_EQ(labelsOf(3), std::vector<std::string>{roster()[2].name});
    }
}

TEST_F(GroupLayerTest, AnAddNeverPutsTwoCardsInOneSlot) {
    ownCards(kRoster);
    open();
    m_page->menuPauseCallback(m_page->slotButton(2));
    // While the picker is open the board does not move.
    drag({place(1), place(2)});
    EXPECT_EQ(savedSlots(), (std::vector<int>{1, 5, 0, 0}));
    // Slot 2 filled by another page meanwhile, then a second "addhero" for a team member.
    HeroType moved = roster()[1];
    moved.pos = 2;
    // Changes the roster behind the page's back: slot 2 was empty when the picker opened and is
    // taken by card 1 when "addhero" arrives, so card 3 must stay out.
    GameData::shareGameData()->updateHero(moved);
    NotificationCenter::instance().postNotification("addhero", cardId(3));
    EXPECT_EQ(savedSlots(), (std::vector<int>{1, 2, 0, 0}));
    // The open picker blocks further choices, so it has to go before slot 4 can be selected.
    childOf<HeroListLayer>(m_page.get())->removeFromParent();
    m_page->menuPauseCallback(m_page->slotButton(4));
    EXPECT_EQ(m_page->selectedSlot(), 4);
    // Slot 4 is free, but card 0 already stands in slot 1 and must not move or appear twice.
    NotificationCenter::instance().postNotification("addhero", cardId(0));
    EXPECT_EQ(savedSlots(), (std::vector<int>{1, 2, 0, 0}));
}

TEST_F(GroupLayerTest, TheOkButtonClosesThePageAndStaysAboveTheBottomMenu) {
    ownCards(kRoster);
    // At H/2 - 320, but on a window shorter than 960 points no lower than 140.
    for (auto [height, y] : {std::pair{960.0f, 160.0f}, std::pair{853.0f, 140.0f}}) {
        // Set before open(), so the page is laid out for this height. At 853 points H/2 - 320
        // would be 106.5, so the lower bound of 140 applies.
        Director::instance().setDesignResolutionSize(640, height, ResolutionPolicy::ShowAll);
        open();
        tapAt({320, y});
        EXPECT_EQ(m_page->getParent(), nullptr) << height;
    }
}

// The usual lower row at H/3 + 30 nears the button at H/2 - 320 as the window grows: 190 points
// lie between them at 960, about 160 at 1138 but only 113 at 1422, where the row has to be lifted.
TEST_F(GroupLayerTest, OnTheTallestWindowsTheBoardRisesClearOfTheOkButton) {
    ownCards(kRoster); // slot 5, in the lower row, holds a card with its name under it
    for (auto [height, lifted] : {std::pair{960.0f, false}, std::pair{1138.0f, false},
                                  std::pair{1422.0f, true}, std::pair{1493.0f, true}}) {
        SCOPED_TRACE(height);
        Director::instance().setDesignResolutionSize(640, height, ResolutionPolicy::ShowAll);
        open();
        ui::Button* ok = nullptr;
        for (auto* button : nodesOf<ui::Button>(m_page.get()))
            if (button->displayedImage() == "ok1.png") ok = button;
        ASSERT_NE(ok, nullptr);
        EXPECT_EQ(m_page->slotButton(5)->getPositionY() > height / 3 + 30, lifted);
        const float okTop = ok->worldBoundingBox().maxY();
        // Both kinds of slot are checked: on a filled one the name hangs below the card, while an
        // empty one has no name but is drawn at full scale instead of 0.7.
        EXPECT_GT(nodesOf<ui::Text>(m_page->slotButton(5)).front()->worldBoundingBox().minY(), okTop);
        EXPECT_GT(m_page->slotButton(4)->worldBoundingBox().minY(), okTop);
    }
}

} // namespace
