#pragma once

#include "engine/base/Geometry.h"
#include "engine/scene/actions/Action.h"

namespace engine {

/// Moves the node in a straight line from where it is at the start to a position.
class MoveTo : public ActionInterval {
public:
    static RefPtr<MoveTo> create(float duration, Vec2 position);
    MoveTo(float duration, Vec2 position) : ActionInterval(duration), m_end(position) {}

    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    Vec2 m_start, m_end;
};

} // namespace engine
