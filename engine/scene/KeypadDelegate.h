#pragma once

namespace engine {

/// Receives the device's back key once registered with the TouchDispatcher. Leaves the
/// dispatcher by itself when destroyed.
class KeypadDelegate {
public:
    virtual ~KeypadDelegate();

    virtual void keyBackClicked() {}
};

} // namespace engine
