#include "scenes/BackKey.h"

#include "scenes/PageTags.h"
#include "scenes/SceneGame.h"

#include "battle/BattleScene.h"
#include "battle/GameOver.h"
#include "campaign/FightLayer.h"
#include "equipment/ZhuangBeiListLayer.h"
#include "equipment/ZhuangBeiShengjiLayer.h"
#include "heroes/HeroInfoLayer.h"
#include "heroes/HeroListLayer.h"
#include "heroes/QiangHuaLayer.h"
#include "heroes/ShengJiLayer.h"

#include "engine/scene/Director.h"
#include "engine/scene/TouchDispatcher.h"

#include <functional>

namespace {

bool isPopUp(const engine::Node& node) {
    return dynamic_cast<const FightLayer*>(&node) || dynamic_cast<const HeroListLayer*>(&node) ||
           dynamic_cast<const ShengJiLayer*>(&node) || dynamic_cast<const QiangHuaLayer*>(&node) ||
           dynamic_cast<const HeroInfoLayer*>(&node) || dynamic_cast<const ZhuangBeiListLayer*>(&node) ||
           dynamic_cast<const ZhuangBeiShengjiLayer*>(&node);
}

bool closes(const engine::Node& node) {
    const std::string image = node.displayedImage();
    return image == "close1.png" || image == "ok1.png";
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
    if (engine::Node* popUp = topMost(scene, isPopUp))
        if (engine::Node* button = topMost(*popUp, closes)) return press(*button);
    if (scene.getChildByTag(kHomePageTag)) return false;
    scene.showHomePage();
    return true;
}
