#pragma once

namespace engine {

class Touch;

/// Receives targeted touches once registered with the TouchDispatcher. Leaves the dispatcher
/// by itself when destroyed.
class TouchDelegate {
public:
    virtual ~TouchDelegate();

    /// Returns true to claim the touch: only then do its moved and ended reach this delegate.
    virtual bool onTouchBegan(Touch*) { return false; }
    virtual void onTouchMoved(Touch*) {}
    virtual void onTouchEnded(Touch*) {}
    virtual void onTouchCancelled(Touch*) {}
};

} // namespace engine
