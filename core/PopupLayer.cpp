/*
 * Registers for touches as a targeted, swallowing delegate; returning true from onTouchBegan
 * claims each touch offered to it.
 */
#include "core/PopupLayer.h"

#include "engine/scene/Director.h"
#include "engine/scene/TouchDispatcher.h"

bool PopupLayer::init() {
    if (!Layer::init()) return false;
    setTouchEnabled(true);
    return true;
}

void PopupLayer::registerWithTouchDispatcher() {
    engine::Director::instance().getTouchDispatcher()->addTargetedDelegate(this, 0, true);
}

bool PopupLayer::onTouchBegan(engine::Touch*) { return true; }
