/*
 * Registers the application object and launches it, attaching the view first so that hasView() is
 * already true in applicationDidFinishLaunching().
 */
#include "engine/scene/Application.h"

#include "engine/scene/Director.h"

namespace engine {

namespace {
Application* g_instance = nullptr;
} // namespace

Application* Application::getInstance() { return g_instance; }

Application::Application() { g_instance = this; }

Application::~Application() {
    // Destroying an older application must not clear the pointer to a newer one.
    if (g_instance == this) g_instance = nullptr;
}

int Application::run() {
    Director::instance().attachView();
    return applicationDidFinishLaunching() ? 0 : 1;
}

} // namespace engine
