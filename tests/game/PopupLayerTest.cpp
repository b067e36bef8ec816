/*
 * Opens four kinds of pop-up in turn over a page with a button and counts the button's taps to see
 * which touches get through. The same spot is tapped before, during and after the pop-up, so the
 * count must go 1, 1, 2.
 */
#include "PopupFixture.h"

#include "equipment/ZhuangBeiShengjiLayer.h"
#include "heroes/HeroInfoLayer.h"
#include "heroes/QiangHuaLayer.h"
#include "heroes/ShengJiLayer.h"

#include "engine/ui/Button.h"
#include "engine/ui/WidgetLayer.h"

#include <functional>

using namespace engine;

class PopupLayerTest : public PopupFixture {};

// Taps on a pop-up's background reach nothing beneath it; its own buttons and menus still work.
TEST_F(PopupLayerTest, PopUpsKeepTouchesFromThePageBeneath) {
    startWith({card(3, 0, 1), card(3, 1, 0)}, {item(301, 0, 1)}, 10, 5000);
    // The table holds functions, not pages, so a pop-up is built and added to the scene only in
    // its own round, after the button it must cover.
    const std::pair<const char*, std::function<RefPtr<Node>()>> pages[] = {
        {"level-up", [&] { return RefPtr<Node>(open<ShengJiLayer>(data()->getHeros()[0])); }},
        {"strengthening", [&] { return RefPtr<Node>(open<QiangHuaLayer>(data()->getHeros()[0])); }},
        {"details", [&] { return RefPtr<Node>(open<HeroInfoLayer>(data()->getHeros()[0])); }},
        {"equipment level-up",
         [&] { return RefPtr<Node>(open<ZhuangBeiShengjiLayer>(data()->getZhuangbei()[0])); }},
    };
    for (const auto& [name, makePage] : pages) {
        SCOPED_TRACE(name);
        // The page beneath: a button at a place where the pop-up shows only its background.
        auto beneath = ui::WidgetLayer::create();
        auto button = ui::Button::create("button1.png");
        int taps = 0;
        button->addTouchEventListener([&taps](ui::Widget*, ui::TouchEventType type) {
            // The listener also hears the other phases of a touch; counting only the end makes one
            // tap count once.
            taps += type == ui::TouchEventType::Ended ? 1 : 0;
        });
        button->setPosition(520, 300);
        beneath->addWidget(button);
        m_scene->addChild(beneath);
        // Shows that the spot really hits the button, without which the unchanged count below
        // would prove nothing.
        tapAt({520, 300});
        ASSERT_EQ(taps, 1);

        RefPtr<Node> page = makePage();
        tapAt({520, 300});
        EXPECT_EQ(taps, 1);
        tap(showing(page.get(), "close1.png"));
        EXPECT_EQ(page->getParent(), nullptr);
        tapAt({520, 300});
        EXPECT_EQ(taps, 2);
        // The listener refers to this round's counter, so the button leaves the scene before the
        // counter goes out of scope.
        beneath->removeFromParent();
    }
}
