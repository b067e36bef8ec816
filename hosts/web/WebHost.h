#pragma once

#include "engine/base/Geometry.h"
#include "engine/render/DrawList.h"

#include <set>
#include <string>

union SDL_Event;
struct SDL_Window;

namespace engine {
class Application;
class SdlRenderBackend;
} // namespace engine

/// Runs the game in a browser page: the canvas as the window, frames on the browser's own main
/// loop, the mouse and fingers as touches, Escape and the browser's back as the back key, a hidden
/// tab as the background. Saves live in IndexedDB (WebSaves); the page (index.html) loads the
/// saves before the game starts and refuses a second tab.
class WebHost {
public:
    /// The one host of the page, for the entry points the page's script calls.
    static WebHost& instance();

    /// Sets up files, backends and the game, then hands the frames to the browser: returns at once.
    int run(engine::Application& app, unsigned seed, double clockSeconds);

    /// The back key, answered in the next frame: the game never runs while a store of its
    /// saves is on its way, which a key from the page's history could otherwise make it do.
    void keyBack();
    /// The browser cancelled the finger (touchcancel): the end SDL reports for it is a cancel,
    /// which taps nothing.
    void touchCancelled(long long fingerId);
    void setInBackground(bool background);
    /// The centre of the top-most visible node the selector picks, in page (CSS) pixels of the
    /// canvas as "x y", or empty when none: for the browser tests and the bench.
    std::string nodeCentre(const std::string& selector) const;
    /// A design point (origin lower left, y up) in page pixels of the canvas, as "x y".
    std::string pagePoint(engine::Vec2 design) const;

private:
    static void frameCallback();
    void runFrame();
    bool setUpBackends();
    void handleEvent(const SDL_Event& event);
    void touchAtWindow(int phase, int id, double windowX, double windowY);

    engine::Application* m_app = nullptr;
    engine::SdlRenderBackend* m_renderer = nullptr; // owned by the Platform
    SDL_Window* m_window = nullptr;
    engine::DrawList m_drawList;
    double m_lastFrameAt = 0; // ms, the browser's clock
    bool m_background = false;
    bool m_mouseDown = false;
    int m_backKeys = 0;                     // pressed since the last frame
    std::set<long long> m_cancelledFingers; // whose end from SDL is still to come
};
