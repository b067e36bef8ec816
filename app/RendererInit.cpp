/*
 * Starts the application on the first call; once the Director has a view, a call only rebuilds the
 * graphics state and posts a notification, so no second application is made.
 */
#include "app/RendererInit.h"

#include "app/AppDelegate.h"

#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/NotificationCenter.h"

#include <memory>
#include <string>

void initRenderer(int w, int h) {
    // The application lives as long as the process, like the library that holds it.
    static std::unique_ptr<AppDelegate> application;
    engine::Director& director = engine::Director::instance();
    const std::string size = std::to_string(w) + "x" + std::to_string(h);
    if (!director.hasView()) {
        // Needed before run(): the launch derives the design height from this size, so 1080x2160
        // gives 2160 / 1080 * 640 = 1280.
        director.setFrameSize(engine::Size(float(w), float(h)));
        application = std::make_unique<AppDelegate>();
        application->run();
        engine::logLine("renderer initialised at " + size + ": application started");
        return;
    }
    director.purgeGraphicsState();
    engine::NotificationCenter::instance().postNotification("event_come_to_foreground");
    engine::logLine("renderer re-initialised at " + size + ": graphics state rebuilt");
}
