#include "scenes/FirstPlayGuide.h"

#include "scenes/PageTags.h"
#include "scenes/SceneGame.h"

#include "battle/BattleScene.h"
#include "campaign/GameMapLayer.h"
#include "core/Formatted.h"
#include "core/GameData.h"
#include "core/SaveOperation.h"
#include "heroes/GroupLayer.h"
#include "home/HomeLayer.h"
#include "rules/IdleAllowance.h"
#include "ui/OpenPopUps.h"
#include "ui/Pointer.h"

#include "engine/base/SettingsStore.h"

namespace {
constexpr const char* kDoneKey = "firstplay%d";
// Bottom-menu entries by their place.
constexpr int kGroupEntry = 1;
constexpr int kMapEntry = 3;
constexpr float kPointerBesideButton = 4;

template <class T> bool shows(const engine::Node& scene) {
    for (const auto& child : scene.getChildren())
        if (dynamic_cast<const T*>(child.get())) return true;
    return false;
}

bool recruitWaits() {
    bool waits = false;
    GameData::shareGameData()->forEachHero([&waits](const HeroType& card) { waits |= card.pos == 0; });
    return waits;
}

/// Whether the step was done just now, by what the scene shows or what the store holds.
bool doneNow(FirstPlayGuide::Step step, const engine::Node& scene) {
    switch (step) {
    case FirstPlayGuide::kClaimAllowance:
        return idleAllowanceClaimedOnce();
    case FirstPlayGuide::kOpenMap:
        return shows<GameMapLayer>(scene);
    case FirstPlayGuide::kPlayStage:
        return shows<BattleScene>(scene);
    case FirstPlayGuide::kOpenFormation:
        return recruitWaits() && shows<GroupLayer>(scene);
    default:
        return true;
    }
}

engine::Node* menuEntry(const engine::Node& scene, int place) {
    engine::Node* menu = scene.getChildByTag(kBottomMenuTag);
    return menu ? menu->getChildByTag(place) : nullptr;
}

/// What the pointer points at for the next step, or null. The guide speaks on the home page
/// only, the hub of every step, so it never stands over another page's buttons, and not while a
/// pop-up is open there (the bottom menu it points at is drawn over the pop-ups).
engine::Node* targetFor(const SceneGame& scene) {
    using G = FirstPlayGuide;
    auto* home = dynamic_cast<HomeLayer*>(scene.getChildByTag(kHomePageTag));
    if (!home || anyOpenPopUp(scene)) return nullptr;
    if (!G::isDone(G::kClaimAllowance)) return home->allowanceButton();
    if (!G::isDone(G::kOpenMap) || !G::isDone(G::kPlayStage)) return menuEntry(scene, kMapEntry);
    if (!G::isDone(G::kOpenFormation) && recruitWaits()) return menuEntry(scene, kGroupEntry);
    return nullptr;
}
} // namespace

bool FirstPlayGuide::isDone(Step step) {
    return engine::SettingsStore::instance().getBoolForKey(formatted(kDoneKey, int(step)), false);
}

bool FirstPlayGuide::allDone() {
    for (int step = 0; step < kSteps; ++step)
        if (!isDone(Step(step))) return false;
    return true;
}

engine::Node* FirstPlayGuide::target() const { return m_pointer ? m_pointer->getParent() : nullptr; }

void FirstPlayGuide::refresh(SceneGame& scene) {
    engine::SettingsStore& store = engine::SettingsStore::instance();
    bool changed = false;
    for (int step = 0; step < kSteps; ++step)
        if (!isDone(Step(step)) && doneNow(Step(step), scene)) {
            store.setBoolForKey(formatted(kDoneKey, step), true);
            changed = true;
        }
    // A step seen during a battle is written when the battle is left: a settings write there
    // would hold up one of its frames.
    if (changed && !shows<BattleScene>(scene)) saveSettingsStore();

    engine::Node* next = targetFor(scene);
    if (allDone()) scene.unschedule("guide");
    if (next == target()) return;
    if (m_pointer) m_pointer->removeFromParent();
    m_pointer.reset();
    if (!next) return;
    const engine::Size size = next->getContentSize();
    // The allowance button stands under a balance: the pointer comes from its side.
    if (next->getParent() && next->getParent()->getTag() != kBottomMenuTag)
        m_pointer = addPointer(*next, {-kPointerBesideButton, size.height / 2}, 10, PointerDirection::Right);
    else
        m_pointer = addPointer(*next, {size.width / 2, size.height + kPointerBesideButton}, 10);
}
