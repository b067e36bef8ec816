#include "scenes/BackKey.h"

#include "scenes/PageTags.h"
#include "scenes/SceneGame.h"

#include "battle/BattleScene.h"
#include "battle/GameOver.h"
#include "campaign/FightLayer.h"
#include "equipment/ZhuangBeiListLayer.h"
#include "heroes/HeroListLayer.h"
#include "home/JiangLiLayer.h"
#include "home/TipWindows.h"
#include "shop/GetHeroLayer.h"
#include "shop/StoreLayer.h"
#include "ui/PopupLayer.h"

#include "engine/scene/Director.h"
#include "engine/scene/TouchDispatcher.h"

#include <functional>

namespace {

// The layers that open over a page and close by a button of their own.
template <class... Kinds> bool isOneOf(const engine::Node& node) {
    return (dynamic_cast<const Kinds*>(&node) || ...);
}

bool isPopUp(const engine::Node& node) {
    return isOneOf<FightLayer, PopupLayer, HeroListLayer, ZhuangBeiListLayer, JiangLiLayer, TipWindows,
                   GetHeroLayer, StoreLayer>(node);
}

bool closes(const engine::Node& node) {
    const std::string image = node.displayedImage();
    return image == "close1.png" || image == "ok1.png";
}

// A close or OK button of a pop-up (a page's own close button does not count: the back key
// leaves a page for the home page instead).
bool closesAPopUp(const engine::Node& node) {
    if (!closes(node)) return false;
    for (const engine::Node* up = node.getParent(); up; up = up->getParent())
        if (isPopUp(*up)) return true;
    return false;
}

// The last visible match in drawing order (children below z 0 before their parent, the others
// after it), which is the one drawn on top.
engine::Node* topMost(engine::Node& node, const std::function<bool(const engine::Node&)>& matches) {
    if (!node.isVisible()) return nullptr;
    engine::Node* found = nullptr;
    const auto& children = node.getChildren();
    auto child = children.begin();
    for (; child != children.end() && (*child)->getZOrder() < 0; ++child)
        if (engine::Node* hit = topMost(**child, matches)) found = hit;
    if (matches(node)) found = &node;
    for (; child != children.end(); ++child)
        if (engine::Node* hit = topMost(**child, matches)) found = hit;
    return found;
}

bool press(engine::Node& button) {
    const engine::Rect box = button.worldBoundingBox();
    engine::Director::instance().getTouchDispatcher()->tapAt({box.midX(), box.midY()});
    return true;
}

} // namespace

bool answerBackKey(SceneGame& scene) {
    if (engine::Node* battle = topMost(scene, [](auto& n) { return dynamic_cast<const BattleScene*>(&n); })) {
        engine::Node* result = topMost(*battle, [](auto& n) { return dynamic_cast<const GameOver*>(&n); });
        engine::Node* ok = result ? topMost(*result, closes) : nullptr;
        return ok ? press(*ok) : true;
    }
    if (engine::Node* button = topMost(scene, closesAPopUp)) return press(*button);
    if (scene.getChildByTag(kHomePageTag)) return false;
    scene.showHomePage();
    return true;
}
