/*
 * Lays out ten fixed rows in a scroll view, all at once in init, with no state kept in the class
 * afterwards.
 */
#include "shop/BaoWuLayer.h"

#include "engine/scene/Director.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/WidgetLayer.h"

namespace {
constexpr int kRows = 10;
constexpr float kPanelBottom = 100;
// Taken off the window's height: 100 of it lies below the panel, as kPanelBottom, and the other
// 100 above.
constexpr float kPanelMargins = 200;
constexpr float kRightButtonFromRight = 200;
} // namespace

bool BaoWuLayer::init() {
    if (!Layer::init()) return false;
    const engine::Size win = engine::Director::instance().getWinSize();

    auto widgets = engine::ui::WidgetLayer::create();
    addChild(widgets, 1);

    auto panel = engine::ui::ScrollView::create();
    panel->setTouchEnabled(true);
    panel->setBounceEnabled(true);
    panel->setSize(engine::Size(win.width, win.height - kPanelMargins));
    panel->setPosition(0, kPanelBottom);
    widgets->addWidget(panel);

    const engine::Size view = panel->getSize();
    for (int i = 0; i < kRows; ++i) {
        auto strip = engine::ui::ImageView::create("scrollbg.png");
        const float h = strip->getSize().height;
        // The height of a strip is known only once one is loaded, so the size is set inside the
        // loop; it comes out the same on each pass. A view 760 high with strips of 100 gives 760 +
        // 10 * 100 = 1760.
        panel->setInnerContainerSize(engine::Size(view.width, view.height + kRows * h));
        const float innerHeight = panel->getInnerContainerSize().height;
        // Rows are counted down from the top of the inner container: with the numbers above, 1760,
        // 1660, 1560 and so on.
        strip->setPosition(view.width / 2, innerHeight - i * h);
        panel->addChild(strip);

        auto fight = engine::ui::Button::create("fight1.png", "fight1.png");
        fight->setTouchEnabled(true);
        fight->setPosition(strip->getPosition());
        panel->addChild(fight);

        auto other = engine::ui::Button::create("group1.png", "group1.png");
        other->setTouchEnabled(true);
        other->setTitleText("Text Button");
        other->setPosition(win.width - kRightButtonFromRight, innerHeight - i * fight->getSize().height);
        panel->addChild(other);
    }
    return true;
}
