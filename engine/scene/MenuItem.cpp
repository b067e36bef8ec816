/*
 * Carries a menu item's press feedback and its activation; the spring's transform enters only in
 * visit, so the item's own scale and touch rectangle stay as they are.
 */
#include "engine/scene/MenuItem.h"

#include "engine/scene/AudioEngine.h"

namespace engine {

MenuItem::MenuItem() { m_anchor = Vec2(0.5f, 0.5f); }

void MenuItem::activate() {
    if (!m_enabled || !m_callback) return;
    // The handler may remove this item from its menu, dropping what could be the last handle to
    // it.
    RefPtr<Node> keepAlive(this);
    AudioEngine::instance().playTapSound();
    // A copy: the handler may replace it.
    Callback callback = m_callback;
    callback(this);
}

void MenuItem::selected() {
    m_selected = true;
    m_press.press(*this);
    if (m_pressCallback) m_pressCallback(this, true);
}

void MenuItem::unselected() {
    m_selected = false;
    m_press.release(*this);
    if (m_pressCallback) m_pressCallback(this, false);
}

void MenuItem::visit(DrawList& list, const AffineTransform& parentWorld, uint8_t parentOpacity) {
    Node::visit(list, parentWorld.concat(m_press.aroundCentreOf(*this)), parentOpacity);
}

} // namespace engine
