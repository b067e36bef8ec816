#include "scenes/FirstRun.h"

#include "core/ProfileValue.h"
#include "core/SaveFiles.h"

#include "scenes/LoginScene.h"
#include "scenes/SceneGame.h"

#include "engine/base/SettingsStore.h"

engine::RefPtr<engine::Scene> firstScene() {
    engine::SettingsStore& settings = engine::SettingsStore::instance();
    // Save files mean the game has been played, whatever an unreadable or damaged settings file
    // says: the story's end would write the starting set over them.
    if (settings.getBoolForKey(profile::kStorySeenKey, false) || anySaveFileExists())
        return engine::create<SceneGame>(0);
    settings.setBoolForKey(profile::kStorySeenKey, true);
    settings.flush();
    return LoginScene::scene();
}
