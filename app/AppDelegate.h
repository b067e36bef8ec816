#pragma once

#include "engine/scene/Application.h"

/// The game's application: screen geometry, frame rate and the first scene.
class AppDelegate : public engine::Application {
public:
    /// Saves what waits to be saved or failed to, and waits for the commit writer.
    ~AppDelegate() override;
    /// Starts the catalogue's parse and, for a returning player, the main scene's background on
    /// other threads.
    void applicationWillFinishLaunching() override;
    /// Design width 640 with the frame's aspect ratio, 60 frames a second, then the opening
    /// story on the very first start or the main scene otherwise.
    bool applicationDidFinishLaunching() override;
    /// Stops the frame loop, saves what waits to be saved or failed to, and returns once it is on
    /// disk (a phone app in the background may be ended without notice).
    void applicationDidEnterBackground() override;
    /// Starts the frame loop again; nothing else.
    void applicationWillEnterForeground() override;
};
