#include "app/AppDelegate.h"

#include "core/Config.h"
#include "core/GameData.h"
#include "scenes/FirstRun.h"
#include "scenes/SceneGame.h"
#include "ui/FadingNotice.h"

#include "engine/render/FontRegistry.h"
#include "engine/scene/AudioEngine.h"
#include "engine/scene/Director.h"

#include <algorithm>

namespace {

constexpr float kDesignWidth = 640;
// Every page is laid out for a design at least this high, its lowest 100 units under the bottom
// menu; a frame wider than 2:3 (a tablet, a landscape window) shows this design with bars beside.
constexpr float kLowestDesignHeight = 960;
// Long enough to catch the second tap of a quick double tap, short enough not to be felt.
constexpr double kOpeningGuardSeconds = 0.25;
// Every tap on a button answers with this click.
const char* const kTapSound = "click.mp3";

} // namespace

void AppDelegate::applicationWillFinishLaunching() {
    // The background first: its decode is the longest.
    if (opensOnMainScene()) SceneGame::prepareFirstFrame();
    Config::prepare();
}

bool AppDelegate::applicationDidFinishLaunching() {
    engine::Director& director = engine::Director::instance();
    director.attachView();
    const engine::Size frame = director.getFrameSize();
    director.setDesignResolutionSize(kDesignWidth,
                                     std::max(frame.height / frame.width * kDesignWidth, kLowestDesignHeight),
                                     engine::ResolutionPolicy::ShowAll);
    director.setAnimationInterval(1.0 / 60);
    director.getTouchDispatcher()->setOpeningGuard(kOpeningGuardSeconds);
    engine::AudioEngine::instance().setTapSound(kTapSound);
    // Every text of the game is set in the brush face of its plaques and headings.
    engine::FontRegistry::instance().setDefaultFamily(engine::FontRegistry::kaiFamily());
    GameData::setNoticeShower(showOnRunningScene);
    director.runWithScene(firstScene());
    return true;
}

AppDelegate::~AppDelegate() { GameData::saveBeforeExit(); }

void AppDelegate::applicationDidEnterBackground() {
    engine::Director& director = engine::Director::instance();
    director.stopAnimation();
    // A finger down as the app leaves may lift where the game never hears it: no button stays
    // pressed, and a release handed over later taps nothing.
    director.getTouchDispatcher()->cancelAllTouches();
    GameData::saveBeforeExit();
}

void AppDelegate::applicationWillEnterForeground() { engine::Director::instance().startAnimation(); }
