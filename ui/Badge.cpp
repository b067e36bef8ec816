#include "ui/Badge.h"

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
        button.addChild(dot, kBadgeZOrder, kBadgeTag);
        badge = dot.get();
    }
    if (badge) badge->setVisible(shown);
}
