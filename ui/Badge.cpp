/*
 * Creates a button's badge the first time it has to be shown; later calls find it by its tag and
 * only switch its visibility, so dots never pile up.
 */
#include "ui/Badge.h"

#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"

namespace {
constexpr float kInset = 10;
constexpr int kBadgeZOrder = 5;
} // namespace

void setBadge(engine::Node& button, bool shown) {
    engine::Node* badge = button.getChildByTag(kBadgeTag);
    if (!badge && shown) {
        auto dot = engine::Sprite::create("reddot.png");
        const engine::Size size = button.getContentSize();
        dot->setPosition(size.width - kInset, size.height - kInset);
        // A button at the window's right edge (the home page's) keeps its dot whole on screen.
        const float halfWidth = dot->getContentSize().width / 2;
        // The dot has no parent yet, so its right edge is converted through the button: at world x
        // 650 in a window 640 wide, overflow is 10.
        const float overflow = button.convertToWorldSpace({dot->getPositionX() + halfWidth, 0}).x -
                               engine::Director::instance().getWinSize().width;
        if (overflow > 0) dot->setPosition(dot->getPositionX() - overflow, dot->getPositionY());
        button.addChild(dot, kBadgeZOrder, kBadgeTag);
        badge = dot.get();
    }
    if (badge) badge->setVisible(shown);
}
