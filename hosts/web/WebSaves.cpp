#include "hosts/web/WebSaves.h"

#include <emscripten.h>

// The page's script (web-saves.js) watches the folder and does the storing: IndexedDB is only
// reachable from JavaScript, and only asynchronously.
EM_JS(int, cinnabar_saves_changed, (), { return Module.cinnabarSaves.changed() ? 1 : 0; });
EM_JS(void, cinnabar_saves_store, (), { Module.cinnabarSaves.store(); });
EM_JS(void, cinnabar_saves_flush, (), { Module.cinnabarSaves.flush(); });

namespace WebSaves {

bool changed() { return cinnabar_saves_changed() != 0; }
void store() { cinnabar_saves_store(); }
void flush() { cinnabar_saves_flush(); }

} // namespace WebSaves
