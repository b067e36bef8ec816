#include "hosts/web/WebHost.h"

#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/base/SettingsStore.h"
#include "engine/base/WallClock.h"
#include "engine/platform/Platform.h"
#include "engine/scene/Application.h"
#include "engine/scene/AudioEngine.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/sdl/HeadlessPlatform.h"
#include "engine/sdl/SdlRenderBackend.h"
#include "engine/sdl/SilentAudioBackend.h"
#include "engine/sdl/audio/SdlAudioBackend.h"
#include "hosts/desktop/DesktopPurchaseFlow.h"
#include "hosts/desktop/NodeSelector.h"
#include "hosts/web/WebSaves.h"

#include <SDL.h>
#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cstdio>
#include <utility>

namespace {

constexpr const char* kCanvas = "#canvas";
constexpr const char* kResourceDirectory = "/res/";
// A longer gap (a stalled tab, a debugger) is played as one ordinary step, not as a jump.
constexpr double kLongestStepSeconds = 0.1;

enum TouchPhase { Began, Moved, Ended, Cancelled };

// Tells the page the game has ended (the back key on the home page twice): it shows so.
EM_JS(void, cinnabar_page_game_ended, (), {
    if (Module.cinnabarEnded) Module.cinnabarEnded();
});
// Tells the page the game could not start (no WebGL, say): it shows so instead of loading on.
EM_JS(void, cinnabar_page_start_failed, (), {
    if (Module.cinnabarStartFailed) Module.cinnabarStartFailed();
});
// Tells the page a frame is on the canvas: the first one ends the loading, the bench counts them.
EM_JS(void, cinnabar_page_frame_drawn, (), {
    if (Module.cinnabarFrameDrawn) Module.cinnabarFrameDrawn();
});

} // namespace

WebHost& WebHost::instance() {
    static WebHost host;
    return host;
}

int WebHost::run(engine::Application& app, unsigned seed, double clockSeconds) {
    auto& files = engine::FileUtils::instance();
    files.setSearchPaths({kResourceDirectory});
    files.setWritablePath(WebSaves::kDirectory);
    engine::SettingsStore::instance().reload();
    if (seed) engine::seedRandom(seed);
    if (clockSeconds > 0) {
        // The tests' clock: the given time, then on with the game's own clock.
        const std::time_t base = std::time_t(clockSeconds);
        engine::setTimeSource(
            [base] { return base + std::time_t(engine::Director::instance().getTotalTime()); });
    }
    m_app = &app;
    if (!setUpBackends() || app.run() != 0) {
        engine::logLine("the game could not start");
        cinnabar_page_start_failed();
        return 1;
    }
    m_lastFrameAt = emscripten_get_now();
    emscripten_set_main_loop(frameCallback, 0, 0);
    return 0;
}

bool WebHost::setUpBackends() {
    engine::installHeadlessPlatform();
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        engine::logLine(std::string("cannot draw in the page: ") + SDL_GetError());
        return false;
    }
    // The page lays the canvas over the whole window: the game's frame is its shape, in page
    // pixels; SDL keeps the canvas's own pixels at the screen's density.
    double cssWidth = 0, cssHeight = 0;
    emscripten_get_element_css_size(kCanvas, &cssWidth, &cssHeight);
    const engine::Size frame(float(std::max(1.0, cssWidth)), float(std::max(1.0, cssHeight)));
    m_window = SDL_CreateWindow("Cinnabar", 0, 0, int(frame.width), int(frame.height),
                                SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    std::unique_ptr<engine::SdlRenderBackend> renderer =
        m_window ? engine::SdlRenderBackend::createForWindow(m_window, frame) : nullptr;
    if (!renderer) {
        engine::logLine(std::string("cannot draw in the page: ") + SDL_GetError());
        return false;
    }
    std::unique_ptr<engine::AudioBackend> audio = engine::SdlAudioBackend::open();
    if (!audio) audio = std::make_unique<engine::SilentAudioBackend>();
    m_renderer = renderer.get();
    auto& platform = engine::Platform::instance();
    platform.setRenderBackend(std::move(renderer));
    platform.setAudioBackend(std::move(audio));
    platform.setPurchaseFlow(std::make_unique<DesktopPurchaseFlow>());
    engine::Director::instance().setFrameSize(frame);
    return true;
}

void WebHost::frameCallback() { instance().runFrame(); }

void WebHost::runFrame() {
    SDL_Event event;
    while (SDL_PollEvent(&event))
        handleEvent(event);
    const int backKeys = std::exchange(m_backKeys, 0);
    const double now = emscripten_get_now();
    const double step = std::clamp((now - m_lastFrameAt) / 1000, 0.0, kLongestStepSeconds);
    m_lastFrameAt = now;
    if (m_background) return;
    engine::Director& director = engine::Director::instance();
    for (int i = 0; i < backKeys && !director.isEnded(); ++i)
        director.getTouchDispatcher()->dispatchKeyBack();
    director.mainLoop(step);
    if (director.isEnded()) {
        emscripten_cancel_main_loop();
        WebSaves::flush();
        cinnabar_page_game_ended();
        return;
    }
    m_drawList.clear();
    director.drawScene(m_drawList);
    m_renderer->setDesignSize(director.getWinSize());
    m_renderer->render(m_drawList);
    m_renderer->present();
    cinnabar_page_frame_drawn();
    if (WebSaves::changed()) {
        // Nothing of the game runs until what it committed is stored.
        emscripten_pause_main_loop();
        WebSaves::store();
    }
}

void WebHost::handleEvent(const SDL_Event& event) {
    int width = 1, height = 1;
    SDL_GetWindowSize(m_window, &width, &height);
    switch (event.type) {
    // Fingers arrive as fingers (several at once) and, the first one, again as the mouse: the
    // mouse copies are dropped.
    case SDL_MOUSEBUTTONDOWN:
        if (event.button.which != SDL_TOUCH_MOUSEID && event.button.button == SDL_BUTTON_LEFT) {
            m_mouseDown = true;
            touchAtWindow(Began, 0, event.button.x, event.button.y);
        }
        break;
    case SDL_MOUSEMOTION:
        if (event.motion.which != SDL_TOUCH_MOUSEID && m_mouseDown)
            touchAtWindow(Moved, 0, event.motion.x, event.motion.y);
        break;
    case SDL_MOUSEBUTTONUP:
        if (event.button.which != SDL_TOUCH_MOUSEID && event.button.button == SDL_BUTTON_LEFT &&
            m_mouseDown) {
            m_mouseDown = false;
            touchAtWindow(Ended, 0, event.button.x, event.button.y);
        }
        break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
        int phase = event.type == SDL_FINGERDOWN ? Began : event.type == SDL_FINGERUP ? Ended : Moved;
        // SDL ends a finger the browser cancelled like a lifted one; the page said which it was.
        if (phase == Ended && m_cancelledFingers.erase(event.tfinger.fingerId)) phase = Cancelled;
        // Touch ids 1 and up: 0 is the mouse.
        touchAtWindow(phase, int(event.tfinger.fingerId % 1000000) + 1, event.tfinger.x * width,
                      event.tfinger.y * height);
        break;
    }
    case SDL_KEYDOWN:
        if (!event.key.repeat &&
            (event.key.keysym.sym == SDLK_ESCAPE || event.key.keysym.sym == SDLK_AC_BACK))
            keyBack();
        break;
    default:
        break;
    }
}

void WebHost::touchAtWindow(int phase, int id, double windowX, double windowY) {
    if (m_background) return;
    // Page pixels to canvas pixels (more of them on a dense screen), then to design units.
    int width = 1, height = 1;
    SDL_GetWindowSize(m_window, &width, &height);
    const engine::Size output = m_renderer->outputSize();
    const engine::Vec2 pixel(float(windowX * output.width / std::max(1, width)),
                             float(windowY * output.height / std::max(1, height)));
    const engine::Vec2 design = m_renderer->designToOutput().inverted().apply(pixel);
    engine::TouchDispatcher* touches = engine::Director::instance().getTouchDispatcher();
    if (phase == Began) touches->touchBegan(design, id);
    if (phase == Moved) touches->touchMoved(design, id);
    if (phase == Ended) touches->touchEnded(design, id);
    if (phase == Cancelled) touches->touchCancelled(design, id);
}

void WebHost::touchCancelled(long long fingerId) { m_cancelledFingers.insert(fingerId); }

void WebHost::keyBack() {
    if (!m_background) ++m_backKeys;
}

void WebHost::setInBackground(bool background) {
    if (background == m_background || !m_app) return;
    m_background = background;
    engine::AudioBackend* sound = engine::Platform::instance().audioBackend();
    if (background) {
        m_app->applicationDidEnterBackground();
        if (sound) sound->pauseAll();
    } else {
        m_app->applicationWillEnterForeground();
        if (sound) sound->resumeAll();
        m_lastFrameAt = emscripten_get_now();
    }
}

std::string WebHost::nodeCentre(const std::string& selectorText) const {
    std::string error;
    const std::optional<NodeSelector> selector = NodeSelector::parse(selectorText, error);
    engine::Scene* scene = engine::Director::instance().getRunningScene();
    engine::Node* node = selector && scene ? selector->findTopMost(*scene) : nullptr;
    if (!node) return {};
    const engine::Rect box = node->worldBoundingBox();
    return pagePoint(engine::Vec2(box.midX(), box.midY()));
}

std::string WebHost::pagePoint(engine::Vec2 design) const {
    if (!m_renderer) return {};
    const engine::Vec2 pixel = m_renderer->designToOutput().apply(design);
    int width = 1, height = 1;
    SDL_GetWindowSize(m_window, &width, &height);
    const engine::Size output = m_renderer->outputSize();
    char text[64];
    std::snprintf(text, sizeof text, "%.1f %.1f", pixel.x * width / std::max(1.0f, output.width),
                  pixel.y * height / std::max(1.0f, output.height));
    return text;
}
