#include "hosts/desktop/DesktopHost.h"

#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/base/SettingsStore.h"
#include "engine/platform/Platform.h"
#include "engine/render/FontRegistry.h"
#include "engine/scene/Application.h"
#include "engine/scene/AudioEngine.h"
#include "engine/scene/Director.h"
#include "engine/scene/NotificationCenter.h"
#include "engine/sdl/HeadlessPlatform.h"
#include "engine/sdl/SdlRenderBackend.h"
#include "engine/sdl/SilentAudioBackend.h"
#include "engine/sdl/audio/SdlAudioBackend.h"
#include "hosts/desktop/AutomationScript.h"
#include "hosts/desktop/DesktopPurchaseFlow.h"
#include "hosts/desktop/SceneDump.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <iostream>

namespace {

constexpr const char* kTitle = "Cinnabar";
// A double, so the virtual clock reads 1.5 after 90 frames rather than drifting by float steps.
constexpr double kHeadlessFrameSeconds = 1.0 / 60;
// A run this long checks the faces kept from the last start against fontconfig as it ends, once
// its window is gone: a few milliseconds nobody sees, which the short runs of scripts skip.
constexpr double kKeptFacesCheckSeconds = 3;

bool isDirectory(const std::string& path) {
    // The error_code overload makes a path that cannot be examined count as no directory instead
    // of throwing.
    std::error_code error;
    return std::filesystem::is_directory(path, error);
}

// Next to an installed program first (relocatable installs), then the build tree, then the prefix.
std::string defaultResDir() {
    // SDL allocates this string, so it is freed with SDL_free, and only after the path has been
    // built from it. A null result skips the installed location.
    if (char* base = SDL_GetBasePath()) {
        std::string installed = std::string(base) + "../share/cinnabar/res";
        SDL_free(base);
        if (isDirectory(installed)) return installed;
    }
    if (isDirectory(CINNABAR_BUILT_RES_DIR)) return CINNABAR_BUILT_RES_DIR;
    // The last choice is returned unchecked; setUpFiles tests it and reports it if it is missing.
    return CINNABAR_INSTALLED_RES_DIR;
}

bool isVideoDriverChosen() {
    // SDL_GetHint also looks at the environment variable of the same name, so a driver set there
    // counts as chosen. An empty value does not.
    const char* chosen = SDL_GetHint(SDL_HINT_VIDEODRIVER);
    return chosen && *chosen;
}

bool isInvisibleVideoDriver(const char* driver) {
    return driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
}

} // namespace

DesktopHost::DesktopHost(HostOptions options) : m_options(std::move(options)) {}

// Cleaning up here covers every early return of run.
DesktopHost::~DesktopHost() { tearDown(); }

int DesktopHost::run(engine::Application& app) {
    std::optional<AutomationScript> script;
    if (!m_options.script.empty()) {
        std::string error;
        script = AutomationScript::load(m_options.script, error);
        if (!script) {
            std::cerr << error << "\n";
            return 2;
        }
    }
    if (!setUpFiles()) return 2;
    engine::installHeadlessPlatform();
    app.applicationWillFinishLaunching();
    if (!setUpBackends()) return 1;

    m_app = &app;
    engine::Director::instance().setFrameSize(m_options.frame);
    if (app.run() != 0) {
        std::cerr << "the game could not start\n";
        return 1;
    }
    if (script) {
        std::string error;
        if (!script->run(*this, error)) {
            std::cerr << error << "\n";
            return 2;
        }
        if (m_options.headless) return 0;
    }
    // Nothing reads the sound and notification records once the script is over: free play would
    // only make them grow.
    engine::AudioEngine::instance().setRecording(false);
    engine::NotificationCenter::instance().setRecording(false);
    while (!isFinished())
        runFrame();
    return 0;
}

bool DesktopHost::setUpFiles() {
    const std::string resDir = m_options.resDir.empty() ? defaultResDir() : m_options.resDir;
    if (!isDirectory(resDir)) {
        std::cerr << "no resource directory at " << resDir << "\n";
        return false;
    }
    std::string dataDir = m_options.dataDir;
    if (dataDir.empty()) {
        char* pref = SDL_GetPrefPath("", "cinnabar");
        if (pref) dataDir = pref;
        SDL_free(pref);
    }
    std::error_code error;
    if (!dataDir.empty()) std::filesystem::create_directories(dataDir, error);
    if (dataDir.empty() || !isDirectory(dataDir)) {
        std::cerr << "cannot create the data directory " << dataDir << "\n";
        return false;
    }
    auto& files = engine::FileUtils::instance();
    files.setSearchPaths({resDir});
    files.setWritablePath(dataDir);
    // The first page's texts need the installed fonts: the faces found last time, or fontconfig's
    // set-up read meanwhile.
    engine::FontRegistry& fonts = engine::FontRegistry::instance();
    fonts.keepInstalledFacesIn(files.getWritablePath() + "installed-fonts.txt");
    fonts.prepareInstalledFonts();
    engine::SettingsStore::instance().reload();
    if (m_options.seed) engine::seedRandom(*m_options.seed);
    return true;
}

bool DesktopHost::setUpBackends() {
    auto& platform = engine::Platform::instance();
    std::unique_ptr<engine::SdlRenderBackend> renderer;
    std::unique_ptr<engine::AudioBackend> audio;
    if (m_options.headless) {
        renderer = engine::SdlRenderBackend::createOffscreen(m_options.frame);
    } else {
        if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
            std::cerr << "cannot open a window (" << SDL_GetError() << "); --headless runs without one\n";
            return false;
        }
        // Without a display SDL falls back to a driver whose windows nobody sees: the program
        // would run on unseen. Only a driver asked for by name (tests, SDL_VIDEODRIVER) may be one.
        if (!isVideoDriverChosen() && isInvisibleVideoDriver(SDL_GetCurrentVideoDriver())) {
            std::cerr << "no display to open a window on; --headless runs without one\n";
            return false;
        }
        // The frame at its own size, or smaller when the screen is.
        float scale = 1;
        SDL_Rect usable;
        if (SDL_GetDisplayUsableBounds(0, &usable) == 0)
            scale = std::min(
                {1.0f, 0.9f * usable.w / m_options.frame.width, 0.9f * usable.h / m_options.frame.height});
        m_window = SDL_CreateWindow(kTitle, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                    std::max(1, int(m_options.frame.width * scale)),
                                    std::max(1, int(m_options.frame.height * scale)),
                                    SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
        if (!m_window) {
            std::cerr << "cannot open a window: " << SDL_GetError() << "\n";
            return false;
        }
        renderer = engine::SdlRenderBackend::createForWindow(m_window, m_options.frame);
        audio = engine::SdlAudioBackend::open();
    }
    if (!renderer) {
        std::cerr << "cannot draw: " << SDL_GetError() << "\n";
        return false;
    }
    if (!audio) audio = std::make_unique<engine::SilentAudioBackend>();
    m_renderer = renderer.get();
    platform.setRenderBackend(std::move(renderer));
    platform.setAudioBackend(std::move(audio));
    platform.setPurchaseFlow(std::make_unique<DesktopPurchaseFlow>());
    return true;
}

void DesktopHost::tearDown() {
    if (!m_renderer && !m_window) return;
    const bool ranLong = engine::Director::instance().getTotalTime() >= kKeptFacesCheckSeconds;
    // The scene's textures go while the renderer that holds their copies is still there.
    engine::Director::instance().reset();
    auto& platform = engine::Platform::instance();
    platform.setRenderBackend(nullptr);
    platform.setAudioBackend(nullptr);
    platform.setPurchaseFlow(nullptr);
    m_renderer = nullptr;
    if (m_window) SDL_DestroyWindow(m_window);
    m_window = nullptr;
    SDL_Quit();
    if (ranLong) engine::FontRegistry::instance().checkKeptFaces();
}

// Returns true only if the game advanced by a frame; runFrames counts on that. In a window, events
// are handled first, so input takes effect in the same frame.
bool DesktopHost::runFrame() {
    engine::Director& director = engine::Director::instance();
    if (m_window) {
        SDL_Event event;
        // In the background nothing runs: sleep until something happens to the window.
        if (m_background && SDL_WaitEventTimeout(&event, 100)) handleEvent(event);
        while (SDL_PollEvent(&event))
            handleEvent(event);
        // Tested after the events, since one of them may have closed or minimized the window.
        if (m_background || isFinished()) return false;
    }
    // Updated on both sides of the step: first for what arrived since the last frame, then for
    // what this frame brought.
    m_notificationTimes.update();
    // The step is a fixed length, not measured time, so game time depends on the number of frames
    // alone: 90 headless frames are 1.5 seconds however fast they run.
    director.mainLoop(m_window ? director.getAnimationInterval() : kHeadlessFrameSeconds);
    m_notificationTimes.update();
    // Headless frames are not drawn; writeScreenshot draws the scene itself when a picture is
    // wanted.
    if (m_window) {
        renderScene();
        m_renderer->present();
        waitForNextFrame();
    }
    return true;
}

void DesktopHost::runFrames(int count) {
    // Only frames that really ran are counted. While the window is minimized runFrame returns
    // false, so a script waits instead of using up its frames.
    for (int ran = 0; ran < count && !isFinished();)
        ran += runFrame();
}

// For scripts: the frame lets the game react before the next command. Mouse input goes to
// dispatchTouch directly, because it is handled inside runFrame and must not start another frame
// from there.
void DesktopHost::touch(TouchPhase phase, engine::Vec2 designPoint) {
    dispatchTouch(phase, designPoint);
    runFrames(1);
}

void DesktopHost::dispatchTouch(TouchPhase phase, engine::Vec2 designPoint) {
    engine::TouchDispatcher* touches = engine::Director::instance().getTouchDispatcher();
    switch (phase) {
    case TouchPhase::Began:
        touches->touchBegan(designPoint);
        break;
    case TouchPhase::Moved:
        touches->touchMoved(designPoint);
        break;
    case TouchPhase::Ended:
        touches->touchEnded(designPoint);
        break;
    }
}

void DesktopHost::keyBack() { engine::Director::instance().getTouchDispatcher()->dispatchKeyBack(); }

bool DesktopHost::writeDump(const std::string& path) {
    // Picks up notifications posted since the last frame, so the dump includes them.
    m_notificationTimes.update();
    // A bare file name means the current directory, as for screenshots (not the writable one).
    return SceneDump::write(path.find('/') == std::string::npos ? "./" + path : path, m_notificationTimes);
}

bool DesktopHost::writeScreenshot(const std::string& path) {
    // Draws afresh, so the picture shows the state after the latest command. An empty image, a
    // missing encoder or a failed save all give false.
    renderScene();
    const engine::Image image = m_renderer->readPixels();
    engine::ImageDecoder* encoder = engine::Platform::instance().imageDecoder();
    return !image.rgba.empty() && encoder && encoder->savePng(image, path);
}

bool DesktopHost::isFinished() const { return m_quit || engine::Director::instance().isEnded(); }

void DesktopHost::renderScene() {
    engine::Director& director = engine::Director::instance();
    m_drawList.clear();
    director.drawScene(m_drawList);
    // Set on each draw, so that the renderer follows a change of the Director's size.
    m_renderer->setDesignSize(director.getWinSize());
    m_renderer->render(m_drawList);
}

void DesktopHost::handleEvent(const SDL_Event& event) {
    switch (event.type) {
    case SDL_QUIT:
        m_quit = true;
        break;
    case SDL_WINDOWEVENT:
        if (event.window.event == SDL_WINDOWEVENT_MINIMIZED) setInBackground(true);
        if (event.window.event == SDL_WINDOWEVENT_RESTORED) setInBackground(false);
        break;
    // Touch screens arrive here too: SDL turns the first finger into the left button.
    case SDL_MOUSEBUTTONDOWN:
        if (event.button.button == SDL_BUTTON_LEFT)
            handleMouse(TouchPhase::Began, event.button.x, event.button.y);
        break;
    case SDL_MOUSEMOTION:
        // A mouse moving without a pressed button is no touch, so the motion is passed on only
        // between a press and its release.
        if (m_fingerDown) handleMouse(TouchPhase::Moved, event.motion.x, event.motion.y);
        break;
    case SDL_MOUSEBUTTONUP:
        // A release without a press seen by this window is dropped, so the game gets no end of a
        // touch that never began.
        if (event.button.button == SDL_BUTTON_LEFT && m_fingerDown)
            handleMouse(TouchPhase::Ended, event.button.x, event.button.y);
        break;
    case SDL_KEYDOWN: {
        // Holding a key sends repeats; ignoring them makes one press go back, or toggle full
        // screen or sound, just once.
        if (event.key.repeat) break;
        const SDL_Keycode key = event.key.keysym.sym;
        if (key == SDLK_ESCAPE || key == SDLK_BACKSPACE || key == SDLK_AC_BACK) keyBack();
        if (key == SDLK_F11 || (key == SDLK_RETURN && (event.key.keysym.mod & KMOD_ALT))) toggleFullScreen();
        if (key == SDLK_m) {
            auto& audio = engine::AudioEngine::instance();
            audio.setMuted(!audio.isMuted());
        }
        break;
    }
    default:
        break;
    }
}

void DesktopHost::handleMouse(TouchPhase phase, int windowX, int windowY) {
    // Window points to output pixels (more of them under desktop scaling), then to design units.
    int windowW = 1, windowH = 1;
    // With a window of 480 by 720 points and an output of 960 by 1440 pixels, a click at (240,
    // 180) is pixel (480, 360). The inverse of the drawing transform then gives the design point.
    // The lower bound of 1 prevents a division by zero.
    SDL_GetWindowSize(m_window, &windowW, &windowH);
    const engine::Size output = m_renderer->outputSize();
    const engine::Vec2 pixel(windowX * output.width / std::max(1, windowW),
                             windowY * output.height / std::max(1, windowH));
    const engine::Vec2 design = m_renderer->designToOutput().inverted().apply(pixel);
    m_fingerDown = phase != TouchPhase::Ended;
    dispatchTouch(phase, design);
}

void DesktopHost::setInBackground(bool background) {
    // A repeated window event changes nothing, so the application gets the two calls strictly in
    // turn.
    if (background == m_background) return;
    m_background = background;
    if (background)
        m_app->applicationDidEnterBackground();
    else
        m_app->applicationWillEnterForeground();
    // Zero means no schedule: the next wait starts from the current time instead of from a
    // deadline passed during the pause.
    m_nextFrameAt = 0;
}

void DesktopHost::toggleFullScreen() {
    const bool full = SDL_GetWindowFlags(m_window) & SDL_WINDOW_FULLSCREEN_DESKTOP;
    // The desktop variant of full screen covers the display without changing its resolution.
    SDL_SetWindowFullscreen(m_window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

void DesktopHost::waitForNextFrame() {
    // Vsync paces the loop on a 60 Hz screen; faster screens and no vsync wait here.
    const uint64_t frequency = SDL_GetPerformanceFrequency();
    const uint64_t interval =
        uint64_t(engine::Director::instance().getAnimationInterval() * double(frequency));
    const uint64_t now = SDL_GetPerformanceCounter();
    const uint64_t slack = frequency / 500; // 2 ms: a later wake-up would miss the next vsync
    // Each deadline builds on the previous one, not on the current time, so small delays do not
    // add up. With 1000000 ticks a second and 60 frames, the interval is 16666 and the slack 2000;
    // the first call sleeps 14 ms.
    m_nextFrameAt = m_nextFrameAt == 0 ? now + interval : m_nextFrameAt + interval;
    // A frame late by less than one interval keeps its deadline and does not sleep, so the next
    // frames can make up for it.
    if (m_nextFrameAt + interval < now)
        m_nextFrameAt = now; // far behind: do not rush to catch up
    else if (m_nextFrameAt > now + slack)
        SDL_Delay(uint32_t((m_nextFrameAt - now - slack) * 1000 / frequency));
}
