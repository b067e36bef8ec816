#pragma once

#include "engine/scene/actions/Action.h"

#include <cstdint>

namespace engine {

/// Fades the node from its opacity at the start to fully transparent.
class FadeOut : public ActionInterval {
public:
    static RefPtr<FadeOut> create(float duration);
    explicit FadeOut(float duration) : ActionInterval(duration) {}

    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    uint8_t m_start = 255;
};

} // namespace engine
