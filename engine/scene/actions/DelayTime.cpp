/*
 * Builds the waiting action handed out as a RefPtr.
 */
#include "engine/scene/actions/DelayTime.h"

namespace engine {

// A negative duration becomes 0 in FiniteTimeAction's constructor.
RefPtr<DelayTime> DelayTime::create(float duration) { return makeRef<DelayTime>(duration); }

} // namespace engine
