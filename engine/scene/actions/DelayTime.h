#pragma once

#include "engine/scene/actions/Action.h"

namespace engine {

/// Waits; in a sequence it delays what follows.
class DelayTime : public ActionInterval {
public:
    static RefPtr<DelayTime> create(float duration);
    explicit DelayTime(float duration) : ActionInterval(duration) {}

    void update(float) override {}
};

} // namespace engine
