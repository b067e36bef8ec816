#pragma once

#include "engine/scene/actions/ScaleTo.h"

namespace engine {

/// Multiplies the node's scale at the start by a factor, over the duration.
class ScaleBy : public ScaleTo {
public:
    static RefPtr<ScaleBy> create(float duration, float factor);
    static RefPtr<ScaleBy> create(float duration, float factorX, float factorY);
    ScaleBy(float duration, float factorX, float factorY)
        : ScaleTo(duration, factorX, factorY), m_factorX(factorX), m_factorY(factorY) {}

    void startWithTarget(Node* target) override;

private:
    float m_factorX, m_factorY;
};

} // namespace engine
