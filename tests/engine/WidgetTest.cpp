/*
 * Checks widget lookup, button events and pictures, the touches a WidgetLayer takes, and the sizes
 * of images and texts. Apart from the lookup test, the tests run in the scene of UiFixture with
 * one WidgetLayer added. Touches go through the real dispatcher to the layer and from there to a
 * widget. Two things show the outcome: the events recorded by a button's listener, and the count
 * of the fixture's probe, which is asked after the layer and so sees only what the layer let
 * through.
 */
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"
#include "engine/ui/WidgetLayer.h"
#include "tests/engine/UiFixture.h"

using namespace engine;
using namespace engine::ui;

namespace {

RefPtr<Widget> widget(int tag, const std::string& name = "") {
    RefPtr<Widget> w = Widget::create();
    w->setTag(tag);
    w->setName(name);
    return w;
}

TEST(WidgetLookup, RootFirstThenDepthFirstInChildOrder) {
    // root(7) ─┬─ a(1) ── a1(2, "x") ── a11(3)
    //          ├─ b(2, "x")
    //          └─ c(7)          and z(3, z-order -1) added last but ordered first
    RefPtr<Widget> root = widget(7), a = widget(1), a1 = widget(2, "x"), a11 = widget(3), b = widget(2, "x"),
                   c = widget(7), z = widget(3);
    root->addChild(a);
    a->addChild(a1);
    a1->addChild(a11);
    root->addChild(b);
    root->addChild(c);
    root->addChild(z, -1);

    // Node c has tag 7 as well, but the root is compared before its children.
    EXPECT_EQ(seekWidgetByTag(root.get(), 7), root.get());
    // The search finishes the branch under a before it looks at b, so the deeper a1 wins over b, a
    // direct child of the root.
    EXPECT_EQ(seekWidgetByTag(root.get(), 2), a1.get());
    // Its z-order of -1 sorts z before a, so it is found ahead of a11 although it was added last.
    EXPECT_EQ(seekWidgetByTag(root.get(), 3), z.get());
    EXPECT_EQ(seekWidgetByTag(root.get(), 99), nullptr);
    EXPECT_EQ(seekWidgetByTag(nullptr, 7), nullptr);
    EXPECT_EQ(seekWidgetByName(root.get(), "x"), a1.get());
    EXPECT_EQ(seekWidgetByName(a.get(), "nope"), nullptr);
}

class WidgetTest : public UiFixture {
protected:
    void SetUp() override {
        // Has to come first: it starts the scene that scene() returns below.
        UiFixture::SetUp();
        layer = WidgetLayer::create();
        scene()->addChild(layer);
    }

    /// A 100 × 40 button centred at (320, 480) that records its events.
    RefPtr<Button> addButton() {
        RefPtr<Button> button = Button::create(makeImage("n.png", 100, 40), makeImage("p.png", 100, 40),
                                               makeImage("d.png", 100, 40));
        // The picture is 100 × 40, so the button covers x 270 to 370 and y 460 to 500. The touch
        // points in the tests rely on this box.
        button->setPosition(320, 480);
        button->addTouchEventListener([this](Widget*, TouchEventType type) { events.push_back(type); });
        layer->addWidget(button);
        return button;
    }

    RefPtr<WidgetLayer> layer;
    std::vector<TouchEventType> events;
};

TEST_F(WidgetTest, ButtonReleaseFiresOnlyWhenTheTouchEndsOnIt) {
    using T = TouchEventType;
    struct Case {
        const char* what;
        std::vector<Vec2> path; // began, moves..., ended
        std::vector<T> expected;
    };
    const Case cases[] = {
        {"tap", {{320, 480}, {320, 480}}, {T::Began, T::Ended}},
        {"ends off the button", {{320, 480}, {320, 600}, {320, 600}}, {T::Began, T::Moved, T::Canceled}},
        {"leaves and comes back",
         {{320, 480}, {500, 480}, {330, 470}, {330, 470}},
         {T::Began, T::Moved, T::Moved, T::Ended}},
        {"ends on the edge", {{320, 480}, {370, 500}}, {T::Began, T::Ended}},
    };
    addButton();
    for (const Case& c : cases) {
        events.clear();
        touches().touchBegan(c.path.front());
        // Sends only the points between the first and the last, so a path of two points has no
        // move. The edge case ends at (370, 500), a corner of the button's box, which still counts
        // as on it.
        for (size_t i = 1; i + 1 < c.path.size(); ++i)
            touches().touchMoved(c.path[i]);
        touches().touchEnded(c.path.back());
        EXPECT_EQ(events, c.expected) << c.what;
    }
    // A touch that begins beside the button and ends on it is not a release either.
    events.clear();
    // The layer doesn't claim a touch that begins off its widgets, so the button hears neither the
    // moves nor the end.
    drag({100, 100}, {320, 480});
    EXPECT_TRUE(events.empty());
}

TEST_F(WidgetTest, ButtonShowsPressedAndDisabledPictures) {
    RefPtr<Button> button = addButton();
    EXPECT_EQ(button->getSize(), Size(100, 40));
    EXPECT_EQ(button->displayedImage(), "n.png");
    touches().touchBegan({320, 480});
    EXPECT_EQ(button->displayedImage(), "p.png");
    // The finger is still down but off the button, so the normal picture comes back before the
    // touch ends.
    touches().touchMoved({320, 700});
    EXPECT_EQ(button->displayedImage(), "n.png");
    touches().touchEnded({320, 700});
    button->setEnabled(false);
    EXPECT_EQ(button->displayedImage(), "d.png");
    // Naming only the normal picture drops the disabled one, while the button itself stays
    // disabled.
    button->loadTextures("n.png");
    EXPECT_EQ(button->displayedImage(), "n.png") << "no disabled picture: the normal one";
}

TEST_F(WidgetTest, LayerClaimsAndSwallowsOnlyTouchesOnLiveTouchEnabledWidgets) {
    struct Case {
        const char* what;
        // A plain function pointer is enough, since the lambdas capture nothing. Each one switches
        // off one condition, on the button or on the panel that holds it.
        void (*spoil)(Button&);
        bool claimed;
    };
    const Case cases[] = {
        {"live button", [](Button&) {}, true},
        {"touch off", [](Button& b) { b.setTouchEnabled(false); }, false},
        {"invisible", [](Button& b) { b.setVisible(false); }, false},
        {"disabled", [](Button& b) { b.setEnabled(false); }, false},
        {"parent invisible", [](Button& b) { b.getParent()->setVisible(false); }, false},
        {"parent disabled", [](Button& b) { b.getWidgetParent()->setEnabled(false); }, false},
    };
    for (const Case& c : cases) {
        RefPtr<Layout> panel = Layout::create();
        layer->addWidget(panel);
        RefPtr<Button> button = Button::create(makeImage("n.png", 100, 40));
        button->setPosition(320, 480);
        panel->addChild(button);
        c.spoil(*button);
        probe->began = 0;
        tapAt({320, 480});
        // The probe counts 0 when the layer swallowed the tap and 1 when it passed it on.
        EXPECT_EQ(probe->began, c.claimed ? 0 : 1) << c.what;
        // Otherwise the button of this case would still lie under the tap of the next.
        panel->removeFromParent();
    }
    probe->began = 0;
    tapAt({10, 10});
    EXPECT_EQ(probe->began, 1) << "a touch beside every widget passes on";
}

TEST_F(WidgetTest, TopMostWidgetTakesTheTouch) {
    // Also writes n.png, which the two buttons below load by name.
    RefPtr<Button> under = addButton();
    RefPtr<Button> over = Button::create("n.png");
    over->setPosition(330, 480);
    layer->addWidget(over);
    RefPtr<Button> front = Button::create("n.png");
    front->setPosition(340, 480);
    layer->getRootWidget()->addChild(front, 5);
    std::vector<Widget*> hit;
    auto record = [&hit](Widget* w, TouchEventType t) {
        if (t == TouchEventType::Ended) hit.push_back(w);
    };
    for (Button* b : {under.get(), over.get(), front.get()})
        b->addTouchEventListener(record);

    // The buttons start at x 270, 280 and 290 and are each 100 wide. All three contain x 330,
    // where the one with z-order 5 wins; only the lowest contains 275.
    tapAt({330, 480});
    tapAt({275, 480});
    EXPECT_EQ(hit, (std::vector<Widget*>{front.get(), under.get()}));
}

TEST_F(WidgetTest, ListenerMayRemoveItsWidgetAndLayer) {
    RefPtr<Button> button = addButton();
    // Captures a plain pointer: a counted reference would form a cycle from layer to button to
    // listener and back, and the layer would never be freed.
    button->addTouchEventListener([owner = layer.get()](Widget*, TouchEventType t) {
        if (t == TouchEventType::Ended) owner->removeFromParent();
    });
    button.reset();
    layer.reset(); // the scene holds the only references now
    tapAt({320, 480});
    EXPECT_EQ(scene()->getChildrenCount(), 1u) << "only the probe is left";
}

TEST_F(WidgetTest, TouchWhoseEndNeverCameDoesNotBlockTheNext) {
    addButton();
    touches().touchBegan({320, 480});
    layer->setTouchEnabled(false); // leaves the dispatcher in the middle of the touch
    // The layer is out of the dispatcher, so this end never reaches the button. The broken touch
    // still has to give one Canceled before the next Began.
    touches().touchEnded({320, 480});
    layer->setTouchEnabled(true);
    tapAt({320, 480});
    using T = TouchEventType;
    EXPECT_EQ(events, (std::vector<T>{T::Began, T::Canceled, T::Began, T::Ended}));
}

TEST_F(WidgetTest, PriorityChangeReregistersTheLayer) {
    addButton();
    RefPtr<TouchProbe> early = makeRef<TouchProbe>();
    early->setTouchEnabled(true);
    scene()->addChild(early); // same priority 1 as the other probe, but asked before it
    // Moves the layer behind both probes at 1. The early probe registered last, so it is asked
    // first and swallows the tap, and the button gets no event.
    layer->setTouchPriority(2);
    tapAt({320, 480});
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(early->began, 1);
}

TEST_F(WidgetTest, ImageAndTextTakeTheirContentSize) {
    RefPtr<ImageView> image = ImageView::create(makeImage("card.png", 60, 80));
    EXPECT_EQ(image->getSize(), Size(60, 80));
    image->setSize({200, 100});
    EXPECT_EQ(image->getSize(), Size(60, 80)) << "no nine-slice: the picture's size";
    // The size set above was kept although getSize didn't report it; nine-slice mode brings it out
    // without a second setSize.
    image->setScale9Enabled(true);
    EXPECT_EQ(image->getSize(), Size(200, 100));

    RefPtr<Text> text = Text::create("闯荡江湖", "", 32);
    Size natural = text->getSize();
    EXPECT_GT(natural.width, 0);
    // A fixed area replaces the size that was measured from the text.
    text->setTextAreaSize({540, 300});
    EXPECT_EQ(text->getSize(), Size(540, 300));
    text->setColor(kYellow);
    EXPECT_EQ(text->getColor(), kYellow);
    EXPECT_EQ(text->displayedText(), "闯荡江湖");
}

} // namespace
