/*
 * Puts a battle on top of the running scene as one more child, so the page below stays in place
 * with its bottom menu hidden.
 */
#include "campaign/BattleStart.h"

#include "battle/BattleScene.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

namespace {
constexpr int kBattleZOrder = 10;
constexpr int kBottomMenuTag = 888;
} // namespace

BattleScene* startBattle(const engine::JsonValue& record, int mapMode) {
    engine::Scene* running = engine::Director::instance().getRunningScene();
    if (!running) {
        engine::logLine("startBattle: no running scene, battle not started");
        return nullptr;
    }
    engine::JsonValue stage = record;
    auto battle = engine::makeRef<BattleScene>();
    battle->init(stage, 0, mapMode);
    running->addChild(battle, kBattleZOrder);
    if (engine::Node* bottomMenu = running->getChildByTag(kBottomMenuTag)) bottomMenu->setVisible(false);
    // The scene holds the battle once it is added, so this pointer stays good after the local
    // handle goes.
    return battle.get();
}
