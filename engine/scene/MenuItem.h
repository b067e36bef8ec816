#pragma once

#include "engine/scene/Node.h"
#include "engine/scene/PressSpring.h"

#include <functional>

namespace engine {

/// An entry of a Menu: enabled or not, selected while pressed, calling its handler with itself
/// when activated. It sinks a little while pressed, springs back when let go, and an activation
/// plays the tap sound (AudioEngine::setTapSound).
class MenuItem : public Node {
public:
    using Callback = std::function<void(Node*)>;
    /// Told true when the touch goes down on the item (or moves back onto it), false when it
    /// leaves the item or ends, before the activation.
    using PressCallback = std::function<void(Node*, bool pressed)>;

    MenuItem();

    void setCallback(Callback callback) { m_callback = std::move(callback); }
    void setPressCallback(PressCallback callback) { m_pressCallback = std::move(callback); }
    /// Calls the handler when the item is enabled; the item stays alive while it runs.
    virtual void activate();
    /// The touch went down on the item (or moved back onto it).
    virtual void selected();
    /// The touch left the item or ended.
    virtual void unselected();
    bool isSelected() const { return m_selected; }
    virtual void setEnabled(bool enabled) { m_enabled = enabled; }
    bool isEnabled() const { return m_enabled; }
    /// Area that takes touches, in the parent's (the menu's) coordinates.
    Rect rect() const { return boundingBox(); }
    /// The press feedback's scale now (1 at rest); the touch area keeps its size.
    float pressScale() const { return m_press.scale(); }

    void visit(DrawList& list, const AffineTransform& parentWorld, uint8_t parentOpacity) override;

private:
    Callback m_callback;
    PressCallback m_pressCallback;
    PressSpring m_press;
    bool m_enabled = true;
    bool m_selected = false;
};

} // namespace engine
