/*
 * Unregisters a touch delegate from the Director's dispatcher as it is destroyed.
 */
#include "engine/scene/TouchDelegate.h"

#include "engine/scene/Director.h"
#include "engine/scene/TouchDispatcher.h"

namespace engine {

TouchDelegate::~TouchDelegate() { Director::instance().getTouchDispatcher()->removeDelegate(this); }

} // namespace engine
