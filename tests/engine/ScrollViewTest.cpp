/*
 * Drives a scroll view and a page view with touches and stepped frames, then checks where the
 * content comes to rest, which events the buttons inside receive and what is drawn. Each fixture
 * puts its view in a widget layer of the running scene and collects button events in one vector.
 * Most scroll checks read the inner container's position: with 1200 high content in a 400 high
 * view, its y runs from -800, where the top shows, to 0, where the bottom shows.
 */
#include "engine/ui/ScrollView.h"
#include "engine/render/DrawList.h"
#include "engine/scene/Label.h"
#include "engine/ui/Button.h"
#include "engine/ui/PageView.h"
#include "engine/ui/Text.h"
#include "engine/ui/WidgetLayer.h"
#include "tests/engine/UiFixture.h"

using namespace engine;
using namespace engine::ui;

namespace {

using T = TouchEventType;

class ScrollViewTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        layer = WidgetLayer::create();
        scene()->addChild(layer);
        // A 640 × 400 view from y = 100 to 500 over a 1000 × 1200 inner container.
        scroll = ScrollView::create();
        scroll->setTouchEnabled(true);
        scroll->setPosition(0, 100);
        scroll->setSize({640, 400});
        scroll->setInnerContainerSize({1000, 1200});
        layer->addWidget(scroll);
    }

    Vec2 innerPosition() const { return scroll->getInnerContainer()->getPosition(); }

    /// A 100 × 40 button in the inner container that records its events.
    RefPtr<Button> addButton(Vec2 innerPoint) {
        RefPtr<Button> button = Button::create(makeImage("n.png", 100, 40));
        button->setPosition(innerPoint);
        button->addTouchEventListener([this](Widget*, TouchEventType type) { events.push_back(type); });
        scroll->addChild(button);
        return button;
    }

    RefPtr<WidgetLayer> layer;
    RefPtr<ScrollView> scroll;
    std::vector<TouchEventType> events;
};

TEST_F(ScrollViewTest, InnerContainerIsAtLeastTheViewAndStartsAtTheTop) {
    struct Case {
        Size requested, expected;
    };
    // Width and height are raised to the view's size separately: 640 x 300 keeps its width and
    // grows to 400 high.
    for (Case c :
         {Case{{1000, 1200}, {1000, 1200}}, Case{{100, 100}, {640, 400}}, Case{{640, 300}, {640, 400}}}) {
        scroll->setInnerContainerSize(c.requested);
        EXPECT_EQ(scroll->getInnerContainerSize(), c.expected);
        // The top of the content meets the top of the view, so y is the view height less the
        // content height: 400 - 1200 = -800, or 0 when both are 400.
        EXPECT_EQ(innerPosition(), Vec2(0, 400 - c.expected.height));
    }
    scroll->setInnerContainerSize({1000, 1200});
    RefPtr<Button> child = addButton({10, 1190});
    EXPECT_EQ(child->getParent(), scroll->getInnerContainer());
    EXPECT_EQ(scroll->getChildByTag(child->getTag()), child.get());
    // The point (50, 20) is the middle of the picture, which lies on the button's position. Its
    // inner y of 1190, less 800 for the container and plus 100 for the view, is 490.
    EXPECT_EQ(child->convertToWorldSpace({50, 20}), Vec2(10, 490))
        << "inner (10, 1190) is 10 below the view top";
}

TEST_F(ScrollViewTest, DragMovesTheContentAlongItsDirectionsAndStopsAtTheEdges) {
    struct Case {
        ScrollDirection direction;
        Vec2 drag;
        Vec2 expected; // inner container position after the drag (it starts at (0, -800))
    };
    // The container can move in x from 640 - 1000 = -360 to 0 and in y from 400 - 1200 = -800 to
    // 0, so a drag of -2000 stops at -360. A single-axis direction drops the other part of the
    // drag: the first case loses its 50 in x.
    const Case cases[] = {
        {ScrollDirection::Vertical, {50, 100}, {0, -700}},
        {ScrollDirection::Horizontal, {-100, 50}, {-100, -800}},
        {ScrollDirection::Both, {-100, 100}, {-100, -700}},
        {ScrollDirection::Both, {120, -90}, {0, -800}},          // already at the top left
        {ScrollDirection::Vertical, {0, 2000}, {0, 0}},          // bottom edge
        {ScrollDirection::Horizontal, {-2000, 0}, {-360, -800}}, // right edge
    };
    for (const Case& c : cases) {
        // Setting the size puts the container back at the top left even when the size is
        // unchanged, so each case starts from (0, -800).
        scroll->setInnerContainerSize({1000, 1200});
        scroll->setDirection(c.direction);
        drag({300, 300}, Vec2(300, 300) + c.drag);
        EXPECT_EQ(innerPosition(), c.expected) << int(c.direction) << " " << c.drag.x << "," << c.drag.y;
    }
    EXPECT_EQ(probe->began, 0) << "drags on the view are swallowed";
}

TEST_F(ScrollViewTest, BounceLetsTheContentPastTheEdgeAndSpringsBack) {
    scroll->setBounceEnabled(true);
    touches().touchBegan({300, 300});
    touches().touchMoved({300, 220});
    // The drag of 80 downwards is followed in full beyond the edge: -800 - 80 = -880.
    EXPECT_EQ(innerPosition(), Vec2(0, -880));
    touches().touchEnded({300, 220});
    step(0.5f);
    EXPECT_EQ(innerPosition(), Vec2(0, -800));
}

// The inner container starts at y -800 and rests between -800 and 0.
TEST_F(ScrollViewTest, AFlickCoastsOnAndComesToRestAtTheSameOffsetEveryTime) {
    // Moves of 10 units a frame; the release speed counts the moves of its last 0.1 s from the
    // first of them: 60 units in 5 frames (720 units/s), or for a longer flick 70 in 6 (700).
    // At exp(-5 t) the coast then runs about 146 or 142 units.
    struct Case {
        int frames;
        float released, rest;
    };
    // Six moves of 10 release the container at -800 + 60 = -740, and the coast carries it to about
    // -593.75. Twelve moves release it at -680.
    for (const Case& c : {Case{6, -740, -593.75f}, Case{12, -680, -538.14f}}) {
        SCOPED_TRACE(c.frames);
        std::vector<float> rests;
        for (int run = 0; run < 2; ++run) {
            scroll->setInnerContainerSize({1000, 1200});
            flick({300, 200}, {0, 10}, c.frames);
            EXPECT_EQ(innerPosition(), Vec2(0, c.released));
            stepFrames(120);
            rests.push_back(innerPosition().y);
            // Another second of frames tells a container at rest from one that is still creeping.
            stepFrames(60);
            EXPECT_EQ(innerPosition().y, rests.back()) << "at rest";
        }
        EXPECT_NEAR(rests[0], c.rest, 0.05);
        // No tolerance here, unlike the line above: the same touches and frames must give the same
        // float.
        EXPECT_EQ(rests[0], rests[1]);
    }
}

TEST_F(ScrollViewTest, AFingerThatRestsBeforeLiftingDoesNotCoast) {
    touches().touchBegan({300, 200});
    for (int i = 1; i <= 6; ++i) {
        stepFrames(1);
        touches().touchMoved({300, 200 + 10.0f * i});
    }
    // Twelve frames are 0.2 s, longer than the last 0.1 s that counts towards the release speed,
    // so none of the moves is left in it.
    stepFrames(12);
    touches().touchEnded({300, 260});
    stepFrames(60);
    EXPECT_EQ(innerPosition(), Vec2(0, -740));
}

TEST_F(ScrollViewTest, AFlickPastTheEdgeStopsThereOrBouncesBack) {
    for (bool bounce : {false, true}) {
        SCOPED_TRACE(bounce);
        scroll->setInnerContainerSize({1000, 1200});
        scroll->setBounceEnabled(bounce);
        // By the reckoning above, six moves of 40 count as 240 units in 5 frames, or 2880 units/s.
        // The coast would then run more than 570 units, and only 560 are left to the edge.
        flick({300, 100}, {0, 40}, 6); // to -560, then fast enough to pass 0
        float highest = innerPosition().y;
        // Both variants end at 0, so the highest point on the way is what tells a bounce from a
        // hard stop.
        for (int i = 0; i < 120; ++i) {
            stepFrames(1);
            highest = std::max(highest, innerPosition().y);
        }
        EXPECT_EQ(innerPosition(), Vec2(0, 0));
        if (bounce)
            EXPECT_GT(highest, 0) << "went past the edge before it sprang back";
        else
            EXPECT_EQ(highest, 0);
    }
}

TEST_F(ScrollViewTest, DragThatBeginsOnAButtonScrollsAndNeverPressesIt) {
    RefPtr<Button> button = addButton({320, 1000}); // world (320, 300)
    drag({320, 300}, {320, 360});
    // Once the view takes the touch over for scrolling, the button hears Canceled and nothing
    // after it, not even Ended.
    EXPECT_EQ(events, (std::vector<T>{T::Began, T::Canceled}));
    EXPECT_FALSE(button->isHighlighted());
    // The content follows the whole drag, including the part spent on passing the slop: -800 + 60.
    EXPECT_EQ(innerPosition(), Vec2(0, -740));

    events.clear();
    // The button moved up with the content, so it is now touched at y 360.
    drag({320, 360}, {324, 364}); // within the tap slop: a press, no scroll
    EXPECT_EQ(events, (std::vector<T>{T::Began, T::Moved, T::Moved, T::Moved, T::Moved, T::Ended}));
    EXPECT_EQ(innerPosition(), Vec2(0, -740));
}

TEST_F(ScrollViewTest, ClipsDrawingAndTouchesToTheView) {
    addButton({320, 750}); // world y = 50: on screen, below the view
    tapAt({320, 50});
    EXPECT_TRUE(events.empty());
    // The probe got the tap, so the clipped button neither reacts to it nor swallows it.
    EXPECT_EQ(probe->began, 1);

    DrawList list;
    Director::instance().drawScene(list);
    // The depth shows that the clips are balanced: no pop comes before its push, and none is left
    // open to cut off later drawing.
    int depth = 0, pushes = 0;
    for (const DrawCommand& c : list.commands()) {
        if (c.kind == DrawCommand::Kind::PushClip) {
            ++depth;
            ++pushes;
            EXPECT_EQ(c.clip, Rect(0, 100, 640, 400));
        }
        if (c.kind == DrawCommand::Kind::PopClip) --depth;
        EXPECT_GE(depth, 0);
    }
    EXPECT_EQ(pushes, 1);
    EXPECT_EQ(depth, 0);
}

TEST_F(ScrollViewTest, DrawsOnlyTheChildrenThatMeetTheView) {
    // The view shows inner y 800 to 1200; a button is 40 high around its position.
    RefPtr<Button> top = addButton({320, 1100});
    RefPtr<Button> edge = addButton({320, 790}); // 770 to 810: partly in view
    RefPtr<Button> below = addButton({320, 500});
    RefPtr<Button> far = addButton({320, 60});
    RefPtr<Button> behind = addButton({320, 1000});
    // The lower z-order puts this button first in the lists expected below, although it was added
    // fifth.
    behind->setZOrder(-1);
    // Its own box is out of view, the label hanging above it is in.
    RefPtr<Button> hanging = addButton({320, 700});
    RefPtr<Button> label = Button::create(makeImage("n.png", 100, 40));
    // The parent's box covers inner y 680 to 720. The label's centre is 150 above its lower edge,
    // at 830, so the label covers 810 to 850 and is in view.
    label->setPosition(50, 150);
    hanging->addChild(label);
    auto* content = dynamic_cast<ScrollContent*>(scroll->getInnerContainer());
    // Stops the test here, as the lambda below uses the pointer without checking it.
    ASSERT_NE(content, nullptr);
    // Each button draws one picture; what is drawn is what the container reports in view.
    auto drawn = [&] {
        DrawList list;
        Director::instance().drawScene(list);
        const std::vector<Node*> shown = content->childrenInView();
        size_t pictures = 0;
        for (const DrawCommand& c : list.commands())
            pictures += c.kind == DrawCommand::Kind::Quad ? 1 : 0;
        size_t buttons = 0;
        // Each shown node counts once, plus once per child. The four buttons first in view
        // therefore make five pictures, because one of them carries the label.
        for (Node* node : shown)
            buttons += 1 + node->getChildrenCount();
        EXPECT_EQ(pictures, buttons);
        return shown;
    };
    using Drawn = std::vector<Node*>;
    RefPtr<Text> unseen = Text::create("视野之外", "", 24); // never rendered while out of view
    unseen->setPosition(320, 300);
    scroll->addChild(unseen);
    // Read after the text was created, so only drawing or the in-view check could raise the count.
    const uint64_t rendered = Label::renderCount();
    EXPECT_EQ(drawn(), (Drawn{behind.get(), top.get(), edge.get(), hanging.get()}));
    EXPECT_EQ(Label::renderCount(), rendered);

    far->setPosition(320, 1150); // moved into view
    below->removeFromParent();
    // The moved button appears between its neighbours in the order of adding, not at the end as a
    // newcomer.
    EXPECT_EQ(drawn(), (Drawn{behind.get(), top.get(), edge.get(), far.get(), hanging.get()}));

    drag({320, 300}, {320, 460}); // scrolled 160 up: inner 640 to 1040 shown
    // The buttons at 1100 and 1150 now lie wholly above the shown range, while the one at 700 is
    // in view by its own box as well.
    EXPECT_EQ(drawn(), (Drawn{behind.get(), edge.get(), hanging.get()}));

    // Changing the direction leaves the content where it is, so the same buttons must still be
    // drawn.
    scroll->setDirection(ScrollDirection::Horizontal);
    EXPECT_EQ(drawn(), (Drawn{behind.get(), edge.get(), hanging.get()}));
}

// Three pages with a button at the centre of each. All buttons share one event vector, and the
// page index is noted at each reported turn.
class PageViewTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        RefPtr<WidgetLayer> layer = WidgetLayer::create();
        scene()->addChild(layer);
        pages = PageView::create();
        pages->setTouchEnabled(true);
        pages->setSize({640, 960});
        for (int i = 0; i < 3; ++i) {
            RefPtr<Layout> page = Layout::create();
            page->setTag(101 + i);
            RefPtr<Button> button = Button::create(makeImage("n.png", 100, 40));
            button->setPosition(320, 480);
            button->addTouchEventListener([this](Widget*, TouchEventType type) { events.push_back(type); });
            page->addChild(button);
            pages->addPage(page);
        }
        pages->addPageEventListener([this](PageView* view) { turns.push_back(view->getCurPageIndex()); });
        layer->addWidget(pages);
    }

    RefPtr<PageView> pages;
    std::vector<TouchEventType> events;
    std::vector<int> turns;
};

TEST_F(PageViewTest, HorizontalSwipeTurnsOnePage) {
    struct Case {
        float swipe;
        int page;
    };
    // Page by page: swipes shorter than the turn distance, or past the ends, stay.
    const Case cases[] = {{-300, 1}, {-50, 1}, {-300, 2}, {-300, 2}, {60, 2}, {300, 1}, {300, 0}, {300, 0}};
    // The swipes build on each other: each starts from the page the one before it left, beginning
    // at page 0.
    for (const Case& c : cases) {
        drag({320, 200}, {320 + c.swipe, 200});
        // Half a second lets the page slide to its place, or spring back to it, before its
        // position is checked.
        step(0.5f);
        EXPECT_EQ(pages->getCurPageIndex(), c.page) << c.swipe;
        EXPECT_EQ(pages->getPages()[size_t(c.page)]->getPosition(), Vec2(0, 0));
    }
    // Only four of the eight swipes change the page; those that fall back to the same page report
    // nothing.
    EXPECT_EQ(turns, (std::vector<int>{1, 2, 1, 0}));
}

TEST_F(PageViewTest, AQuickShortFlickTurnsThePageAndASlowOneDoesNot) {
    flick({320, 200}, {-12, 0}, 5); // 60 units, under the turn distance, at 720 units/s
    stepFrames(30);
    EXPECT_EQ(pages->getCurPageIndex(), 1);
    // The same 60 units as the flick, but at about 100 units/s, so it is the speed that decided
    // the first turn.
    touches().touchBegan({320, 200});
    for (int i = 1; i <= 6; ++i) {
        stepFrames(6);
        touches().touchMoved({320 - 10.0f * i, 200}); // 60 units in 0.6 s
    }
    touches().touchEnded({260, 200});
    stepFrames(30);
    // Still the page the flick reached; a second turn would give 2.
    EXPECT_EQ(pages->getCurPageIndex(), 1);
}

TEST_F(PageViewTest, SwipeOverAButtonTurnsWithoutPressingIt) {
    drag({320, 480}, {20, 480});
    EXPECT_EQ(events, (std::vector<T>{T::Began, T::Canceled}));
    EXPECT_EQ(pages->getCurPageIndex(), 1);
    step(0.5f);
    tapAt({320, 480});
    EXPECT_EQ(events.back(), T::Ended) << "a tap on page 1's button";
}

TEST_F(PageViewTest, ScrollToPageClampsAndReportsTheTurn) {
    // There is no page 7, so the request ends at the last one, index 2.
    pages->scrollToPage(7);
    step(0.5f);
    EXPECT_EQ(pages->getCurPageIndex(), 2);
    EXPECT_EQ(pages->getPages()[2]->getPosition(), Vec2(0, 0));
    // Pages lie side by side, 640 apart, so with page 2 in view page 0 is two widths to the left.
    EXPECT_EQ(pages->getPages()[0]->getPosition(), Vec2(-1280, 0));
    // The view is already on page 2, so this adds no second turn to the list.
    pages->scrollToPage(2);
    EXPECT_EQ(turns, std::vector<int>{2});
}

} // namespace
