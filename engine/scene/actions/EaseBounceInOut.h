#pragma once

#include "engine/scene/actions/Action.h"

namespace engine {

/// Runs an action with a bouncing progress curve at both ends.
class EaseBounceInOut : public ActionInterval {
public:
    static RefPtr<EaseBounceInOut> create(RefPtr<ActionInterval> inner);
    explicit EaseBounceInOut(RefPtr<ActionInterval> inner);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;

private:
    RefPtr<ActionInterval> m_inner;
};

} // namespace engine
