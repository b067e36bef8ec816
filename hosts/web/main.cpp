#include "app/AppDelegate.h"
#include "hosts/web/WebHost.h"

#include <emscripten.h>

#include <cstdlib>
#include <string>

// The entry points the page's script calls (index.html): the game lives on after main returns,
// on the browser's main loop.
extern "C" {

EMSCRIPTEN_KEEPALIVE void cinnabar_key_back() { WebHost::instance().keyBack(); }

EMSCRIPTEN_KEEPALIVE void cinnabar_touch_cancelled(double fingerId) {
    WebHost::instance().touchCancelled((long long)fingerId);
}

EMSCRIPTEN_KEEPALIVE void cinnabar_set_background(int background) {
    WebHost::instance().setInBackground(background != 0);
}

EMSCRIPTEN_KEEPALIVE void cinnabar_saves_stored() { emscripten_resume_main_loop(); }

// For the tests and the bench: where to touch, in page pixels ("x y", empty for no such node).
EMSCRIPTEN_KEEPALIVE const char* cinnabar_node_centre(const char* selector) {
    static std::string centre;
    centre = WebHost::instance().nodeCentre(selector ? selector : "");
    return centre.c_str();
}

EMSCRIPTEN_KEEPALIVE const char* cinnabar_page_point(float x, float y) {
    static std::string point;
    point = WebHost::instance().pagePoint(engine::Vec2(x, y));
    return point.c_str();
}
}

// Arguments from the page's address: a seed and a clock (seconds since 1970) for reproducible runs.
int main(int argc, char** argv) {
    static AppDelegate app;
    const unsigned seed = argc > 1 ? unsigned(std::strtoul(argv[1], nullptr, 10)) : 0;
    const double clock = argc > 2 ? std::strtod(argv[2], nullptr) : 0;
    return WebHost::instance().run(app, seed, clock);
}
