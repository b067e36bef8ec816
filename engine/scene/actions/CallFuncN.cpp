/*
 * Wraps a function taking a node in a reference-counted action.
 */
#include "engine/scene/actions/CallFuncN.h"

namespace engine {

RefPtr<CallFuncN> CallFuncN::create(std::function<void(Node*)> fn) {
    return makeRef<CallFuncN>(std::move(fn));
}

} // namespace engine
