/*
 * Claims each touch it is offered, as a swallowing delegate.
 */
#include "engine/scene/ModalLayer.h"

#include "engine/scene/Director.h"
#include "engine/scene/TouchDispatcher.h"

namespace engine {

// Not running yet, so this only sets the flag; onEnter registers.
ModalLayer::ModalLayer() { setTouchEnabled(true); }

void ModalLayer::registerWithTouchDispatcher() {
    Director::instance().getTouchDispatcher()->addTargetedDelegate(this, 0, true);
}

bool ModalLayer::onTouchBegan(Touch*) { return true; }

} // namespace engine
