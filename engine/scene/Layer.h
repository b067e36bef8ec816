#pragma once

#include "engine/scene/KeypadDelegate.h"
#include "engine/scene/Node.h"
#include "engine/scene/TouchDelegate.h"

namespace engine {

/// A full-window node that can take touches and the back key while it is in the running scene.
/// Entering, it registers for touches (when enabled) before its children enter, so a child that
/// registers at the same priority is asked first; leaving, it unregisters.
class Layer : public Node, public TouchDelegate, public KeypadDelegate {
public:
    static RefPtr<Layer> create();
    Layer();

    /// Takes targeted touches while in the running scene (registerWithTouchDispatcher on enter).
    void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const { return m_touchEnabled; }
    /// Receives the back key (keyBackClicked) while in the running scene.
    void setKeypadEnabled(bool enabled);
    bool isKeypadEnabled() const { return m_keypadEnabled; }

    /// Registers with the touch dispatcher; default: targeted, priority 0, not swallowing. An
    /// override registers at its own priority instead of calling this (a second registration of
    /// the same delegate is ignored).
    virtual void registerWithTouchDispatcher();

    void onEnter() override;
    void onExit() override;

private:
    bool m_touchEnabled = false;
    bool m_keypadEnabled = false;
};

} // namespace engine
