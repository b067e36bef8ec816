#pragma once

#include "engine/scene/Node.h"

#include <functional>

namespace engine {

/// An entry of a Menu: enabled or not, selected while pressed, calling its handler with itself
/// when activated.
class MenuItem : public Node {
public:
    using Callback = std::function<void(Node*)>;

    MenuItem();

    void setCallback(Callback callback) { m_callback = std::move(callback); }
    /// Calls the handler when the item is enabled; the item stays alive while it runs.
    virtual void activate();
    /// The touch went down on the item (or moved back onto it).
    virtual void selected() { m_selected = true; }
    /// The touch left the item or ended.
    virtual void unselected() { m_selected = false; }
    bool isSelected() const { return m_selected; }
    virtual void setEnabled(bool enabled) { m_enabled = enabled; }
    bool isEnabled() const { return m_enabled; }
    /// Area that takes touches, in the parent's (the menu's) coordinates.
    Rect rect() const { return boundingBox(); }

private:
    Callback m_callback;
    bool m_enabled = true;
    bool m_selected = false;
};

} // namespace engine
