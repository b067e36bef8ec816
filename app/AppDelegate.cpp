#include "app/AppDelegate.h"

#include "core/GameData.h"
#include "scenes/FirstRun.h"

#include "engine/scene/Director.h"

namespace {

constexpr float kDesignWidth = 640;

} // namespace

bool AppDelegate::applicationDidFinishLaunching() {
    engine::Director& director = engine::Director::instance();
    director.attachView();
    const engine::Size frame = director.getFrameSize();
    director.setDesignResolutionSize(kDesignWidth, frame.height / frame.width * kDesignWidth,
                                     engine::ResolutionPolicy::ShowAll);
    director.setAnimationInterval(1.0 / 60);
    director.runWithScene(firstScene());
    return true;
}

AppDelegate::~AppDelegate() { GameData::saveBeforeExit(); }

void AppDelegate::applicationDidEnterBackground() {
    engine::Director::instance().stopAnimation();
    GameData::saveBeforeExit();
}

void AppDelegate::applicationWillEnterForeground() { engine::Director::instance().startAnimation(); }
