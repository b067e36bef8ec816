#pragma once

#include "engine/base/Geometry.h"
#include "engine/render/DrawList.h"
#include "hosts/desktop/HostOptions.h"
#include "hosts/desktop/NotificationTimes.h"

#include <cstdint>
#include <string>

struct SDL_Window;
union SDL_Event;

namespace engine {
class Application;
class SdlRenderBackend;
} // namespace engine

/// The desktop program around the engine: a window with sound and input, or a headless run on a
/// virtual clock drawing off-screen; the frame loop; what the automation script drives.
/// One instance per process run; it installs and later removes the platform backends.
class DesktopHost {
public:
    enum class TouchPhase { Began, Moved, Ended };

    explicit DesktopHost(HostOptions options);
    ~DesktopHost();
    DesktopHost(const DesktopHost&) = delete;
    DesktopHost& operator=(const DesktopHost&) = delete;

    /// Sets up files and backends, starts the application, runs the script if any, then the
    /// frame loop until the program ends. Returns the exit code: 0 ends well, 1 the host could
    /// not start, 2 bad options or a failing script line (the message is on standard error).
    int run(engine::Application& app);

    // --- what the automation drives ---------------------------------------------------------
    /// One frame: input (window), the engine's frame of 1/60 s, drawing (window). False when
    /// no frame ran: the window is in the background, or the program ends.
    bool runFrame();
    /// Runs count frames, waiting out the background; fewer only when the program ends.
    void runFrames(int count);
    /// The touch phase at a design point (one finger), then one frame.
    void touch(TouchPhase phase, engine::Vec2 designPoint);
    void keyBack();
    /// The dump of docs/host.md as one line of JSON.
    bool writeDump(const std::string& path);
    /// The current frame as a PNG file of the frame size.
    bool writeScreenshot(const std::string& path);
    void quit() { m_quit = true; }
    /// The window was closed, quit was asked, or the game ended.
    bool isFinished() const;

private:
    bool setUpFiles();
    bool setUpBackends();
    void tearDown();
    void renderScene();
    void handleEvent(const SDL_Event& event);
    void handleMouse(TouchPhase phase, int windowX, int windowY);
    /// Hands one touch phase to the engine's dispatcher.
    void dispatchTouch(TouchPhase phase, engine::Vec2 designPoint);
    void setInBackground(bool background);
    void toggleFullScreen();
    void waitForNextFrame();

    HostOptions m_options;
    engine::Application* m_app = nullptr;
    engine::SdlRenderBackend* m_renderer = nullptr; // owned by the Platform
    SDL_Window* m_window = nullptr;
    engine::DrawList m_drawList;
    NotificationTimes m_notificationTimes;
    bool m_quit = false;
    bool m_background = false;
    bool m_fingerDown = false;
    uint64_t m_nextFrameAt = 0; // performance-counter ticks
};
