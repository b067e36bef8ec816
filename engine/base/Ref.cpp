/*
 * Forwards autorelease() to the shared pool, which takes one reference.
 */
#include "engine/base/Ref.h"

#include "engine/base/ReleasePool.h"

namespace engine {

void Ref::autorelease() { ReleasePool::instance().add(this); }

} // namespace engine
