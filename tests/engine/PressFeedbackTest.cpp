/*
 * Runs the same press and tap checks against a menu item and a widget button. SetUp builds the
 * control named by the test parameter and leaves the other pointer null; both controls report a
 * finished tap to one handler, which counts it and copies the list of effects played so far. The
 * tests send touches and step frames by hand, then compare the scale the control reports with the
 * width its picture is really drawn at.
 */
#include "engine/render/DrawList.h"
#include "engine/scene/AudioEngine.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemImage.h"
#include "engine/ui/Button.h"
#include "engine/ui/WidgetLayer.h"
#include "tests/engine/UiFixture.h"

#include <algorithm>
#include <string>
#include <vector>

using namespace engine;

namespace {

enum class Kind { MenuItem, Button };

// Both kinds of button the pages use, 100 x 40 at the window centre.
class PressFeedbackTest : public UiFixture, public testing::WithParamInterface<Kind> {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        const std::string picture = makeImage("n.png", 100, 40);
        if (GetParam() == Kind::MenuItem) {
            m_item = MenuItemImage::create(picture, picture, [this](Node*) { tapped(); });
            m_item->setPosition(320, 480);
            RefPtr<Menu> menu = Menu::createWithItems({m_item});
            // With the menu at the origin, the item's own position is also the point on screen
            // that the tests touch.
            menu->setPosition(0, 0);
            scene()->addChild(menu);
        } else {
            m_button = ui::Button::create(picture);
            m_button->setPosition(320, 480);
            m_button->addTouchEventListener([this](ui::Widget*, ui::TouchEventType type) {
                if (type == ui::TouchEventType::Ended) tapped();
            });
            RefPtr<ui::WidgetLayer> widgets = ui::WidgetLayer::create();
            widgets->addWidget(m_button);
            scene()->addChild(widgets);
        }
    }

    // SetUp sets exactly one of the two pointers, so a null m_item means the button is under test.
    float pressScale() const { return m_item ? m_item->pressScale() : m_button->pressScale(); }

    /// The width the picture is drawn at now.
    float drawnWidth() const {
        DrawList list;
        scene()->visit(list, AffineTransform::identity(), 255);
        // The picture is recognised by its unscaled local width of 100. The press scale sits in
        // the transform, so at a scale of 0.9 this would return 90; without such a quad the result
        // is 0.
        for (const DrawCommand& c : list.commands())
            if (c.kind == DrawCommand::Kind::Quad && c.local.size.width == 100)
                return c.transform.applyToRect(c.local).size.width;
        return 0;
    }

    static std::vector<std::string> effects() {
        std::vector<std::string> names;
        for (const auto& played : AudioEngine::instance().history())
            if (played.kind == AudioEngine::Played::Kind::Effect) names.push_back(played.file);
        return names;
    }

    // The copy is taken inside the handler, so a sound that started only after the handler ran
    // would be absent from it.
    void tapped() {
        ++taps;
        heardAtTap = effects();
    }

    int taps = 0;
    std::vector<std::string> heardAtTap;

private:
    RefPtr<MenuItemImage> m_item;
    RefPtr<ui::Button> m_button;
};

TEST_P(PressFeedbackTest, PressedButtonSinksThenSpringsBackPastItsSizeAndRests) {
    touches().touchBegan({320, 480});
    stepFrames(12);
    EXPECT_NEAR(pressScale(), PressSpring::kPressedScale, 0.005f) << "held: sunk";
    EXPECT_NEAR(drawnWidth(), 100 * pressScale(), 0.01f) << "drawn smaller";

    touches().touchEnded({320, 480});
    // The overshoot lies between release and rest, so the scale is sampled after each frame; the
    // final value alone would not show it.
    float largest = 0;
    for (int frame = 0; frame < 30; ++frame) {
        stepFrames(1);
        largest = std::max(largest, pressScale());
    }
    EXPECT_GT(largest, 1.005f) << "springs back past its size";
    // An exact comparison: the spring has to settle on 1, not merely come close to it.
    EXPECT_EQ(pressScale(), 1.0f) << "at rest within half a second";
    EXPECT_EQ(drawnWidth(), 100);
    EXPECT_EQ(taps, 1);
}

TEST_P(PressFeedbackTest, EveryTapPlaysTheTapSoundBeforeItsHandler) {
    tapAt({320, 480});
    EXPECT_TRUE(effects().empty()) << "no tap sound set: silence";

    AudioEngine::instance().setTapSound("click.mp3");
    tapAt({320, 480});
    EXPECT_EQ(heardAtTap, std::vector<std::string>{"click.mp3"}) << "the click comes first";

    // A touch that slides off before it lifts is no tap.
    touches().touchBegan({320, 480});
    // The control is 40 high around y 480, so 700 is far outside it.
    touches().touchMoved({320, 700});
    touches().touchEnded({320, 700});
    // The first tap was silent and the second clicked. The touch that slid off adds neither a
    // sound nor a tap, which leaves one effect and two taps.
    EXPECT_EQ(effects().size(), 1u);
    EXPECT_EQ(taps, 2);
}

INSTANTIATE_TEST_SUITE_P(BothKinds, PressFeedbackTest, testing::Values(Kind::MenuItem, Kind::Button),
                         [](const testing::TestParamInfo<Kind>& info) {
                             return info.param == Kind::MenuItem ? "MenuItem" : "Button";
                         });

} // namespace
