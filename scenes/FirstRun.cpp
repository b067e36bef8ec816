#include "scenes/FirstRun.h"

#include "scenes/LoginScene.h"
#include "scenes/SceneGame.h"

#include "engine/base/SettingsStore.h"

engine::RefPtr<engine::Scene> firstScene() {
    engine::SettingsStore& settings = engine::SettingsStore::instance();
    if (settings.getBoolForKey("first", false)) return engine::create<SceneGame>(0);
    settings.setBoolForKey("first", true);
    settings.flush();
    return LoginScene::scene();
}
