/*
 * Keeps a layer's touch and back key registrations in step with its two flags and the running
 * state. Outside the running scene the setters only record the flag, and onEnter registers by it
 * later; inside, they act at once.
 */
#include "engine/scene/Layer.h"

#include "engine/scene/Director.h"
#include "engine/scene/TouchDispatcher.h"

namespace engine {

namespace {
TouchDispatcher& dispatcher() { return *Director::instance().getTouchDispatcher(); }
} // namespace

RefPtr<Layer> Layer::create() { return engine::create<Layer>(); }

Layer::Layer() {
    // The position then places the layer's corner, while scaling and rotation still pivot on its
    // centre.
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint({0.5f, 0.5f});
    setContentSize(Director::instance().getWinSize());
}

void Layer::setTouchEnabled(bool enabled) {
    if (m_touchEnabled == enabled) return;
    m_touchEnabled = enabled;
    if (!isRunning()) return;
    if (enabled)
        registerWithTouchDispatcher();
    else
        dispatcher().removeDelegate(this);
}

void Layer::setKeypadEnabled(bool enabled) {
    if (m_keypadEnabled == enabled) return;
    m_keypadEnabled = enabled;
    if (!isRunning()) return;
    if (enabled)
        dispatcher().addKeypadDelegate(this);
    else
        dispatcher().removeKeypadDelegate(this);
}

void Layer::registerWithTouchDispatcher() { dispatcher().addTargetedDelegate(this, 0, false); }

void Layer::onEnter() {
    if (m_touchEnabled) registerWithTouchDispatcher();
    if (m_keypadEnabled) dispatcher().addKeypadDelegate(this);
    Node::onEnter();
}

void Layer::onExit() {
    // Both removals run whatever the flags say, and before the children leave.
    dispatcher().removeDelegate(this);
    dispatcher().removeKeypadDelegate(this);
    Node::onExit();
}

} // namespace engine
