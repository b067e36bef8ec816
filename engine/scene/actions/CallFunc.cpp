/*
 * Wraps a function in a reference-counted action that calls it.
 */
#include "engine/scene/actions/CallFunc.h"

namespace engine {

RefPtr<CallFunc> CallFunc::create(std::function<void()> fn) { return makeRef<CallFunc>(std::move(fn)); }

} // namespace engine
