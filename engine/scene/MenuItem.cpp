#include "engine/scene/MenuItem.h"

namespace engine {

MenuItem::MenuItem() { m_anchor = Vec2(0.5f, 0.5f); }

void MenuItem::activate() {
    if (!m_enabled || !m_callback) return;
    RefPtr<Node> keepAlive(this);
    // A copy: the handler may replace it.
    Callback callback = m_callback;
    callback(this);
}

} // namespace engine
