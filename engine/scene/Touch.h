#pragma once

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

namespace engine {

/// One finger on the screen, from touch-began to touch-ended; positions in design units, y up.
class Touch : public Ref {
public:
    Touch(int id, Vec2 location) : m_id(id), m_start(location), m_previous(location), m_location(location) {}

    Vec2 getLocation() const { return m_location; }
    /// The location before the last move.
    Vec2 getPreviousLocation() const { return m_previous; }
    /// Where the touch began.
    Vec2 getStartLocation() const { return m_start; }
    int getId() const { return m_id; }

    /// Host side: the finger moved.
    void moveTo(Vec2 location) {
        m_previous = m_location;
        m_location = location;
    }

private:
    int m_id;
    Vec2 m_start, m_previous, m_location;
};

} // namespace engine
