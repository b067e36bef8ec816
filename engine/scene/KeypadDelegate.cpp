/*
 * Unregisters a keypad delegate from the Director's touch dispatcher as it is destroyed.
 */
#include "engine/scene/KeypadDelegate.h"

#include "engine/scene/Director.h"
#include "engine/scene/TouchDispatcher.h"

namespace engine {

KeypadDelegate::~KeypadDelegate() { Director::instance().getTouchDispatcher()->removeKeypadDelegate(this); }

} // namespace engine
