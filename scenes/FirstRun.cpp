#include "scenes/FirstRun.h"

#include "core/ProfileValue.h"
#include "core/SaveFiles.h"

#include "scenes/LoginScene.h"
#include "scenes/SceneGame.h"

#include "engine/base/SettingsStore.h"

bool opensOnMainScene() {
    // Save files mean the game has been played, whatever an unreadable or damaged settings file
    // says: the story's end would write the starting set over them.
    return engine::SettingsStore::instance().getBoolForKey(profile::kStorySeenKey, false) ||
           anySaveFileExists();
}

engine::RefPtr<engine::Scene> firstScene() {
    if (opensOnMainScene()) return engine::create<SceneGame>(0);
    engine::SettingsStore& settings = engine::SettingsStore::instance();
    settings.setBoolForKey(profile::kStorySeenKey, true);
    settings.flush();
    return LoginScene::scene();
}
