#pragma once

namespace engine {

/// The game's application object: the host creates one subclass instance and runs it.
class Application {
public:
    /// The application created last, or null.
    static Application* getInstance();
    Application();
    virtual ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    /// Called by a host once the files and the decoders are set up, before the renderer: may
    /// start what the first scene will need on other threads, so that its build finds it made.
    virtual void applicationWillFinishLaunching() {}
    /// Builds and runs the first scene; returns false when the game cannot start.
    virtual bool applicationDidFinishLaunching() = 0;
    /// The app left the screen.
    virtual void applicationDidEnterBackground() {}
    /// The app came back.
    virtual void applicationWillEnterForeground() {}

    /// Attaches the view and finishes launching; the host then drives Director::mainLoop.
    /// Returns 0 on success.
    int run();
};

} // namespace engine
