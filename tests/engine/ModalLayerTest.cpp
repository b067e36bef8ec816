#include "engine/scene/ModalLayer.h"
#include "engine/ui/Button.h"
#include "engine/ui/WidgetLayer.h"
#include "tests/engine/UiFixture.h"

using namespace engine;
using namespace engine::ui;

namespace {

class ModalLayerTest : public UiFixture {
protected:
    /// A widget layer holding one 100 x 40 button at the point that counts its releases.
    RefPtr<WidgetLayer> pageWithButton(Vec2 at, int& taps) {
        auto widgets = WidgetLayer::create();
        RefPtr<Button> button = Button::create(makeImage("n.png", 100, 40));
        button->setPosition(at);
        button->addTouchEventListener([&taps](Widget*, TouchEventType type) {
            if (type == TouchEventType::Ended) ++taps;
        });
        widgets->addWidget(button);
        return widgets;
    }
};

// A pop-up keeps taps from the page beneath, its own buttons still work, and with its touches
// off (a notice that has cleared itself) the page takes taps again.
TEST_F(ModalLayerTest, KeepsTouchesFromThePageBeneathButNotFromItsOwnWidgets) {
    int pageTaps = 0, popUpTaps = 0;
    scene()->addChild(pageWithButton({320, 300}, pageTaps));
    auto popUp = makeRef<ModalLayer>();
    popUp->addChild(pageWithButton({320, 600}, popUpTaps));
    scene()->addChild(popUp, 10);

    tapAt({320, 300});
    tapAt({320, 600});
    EXPECT_EQ(pageTaps, 0);
    EXPECT_EQ(popUpTaps, 1);
    EXPECT_EQ(probe->began, 0);

    popUp->setTouchEnabled(false);
    tapAt({320, 300});
    EXPECT_EQ(pageTaps, 1);
}

} // namespace
