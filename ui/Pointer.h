#pragma once

#include "engine/base/Geometry.h"
#include "engine/scene/Sprite.h"

namespace engine {
class Node;
}

/// The tag of the pointer that shows where to go next.
inline constexpr int kPointerTag = 7401;

/// Which way a pointer points.
enum class PointerDirection { Down, Right };

/// Adds "pointer.png" (down) or "pointer2.png" (right), an arrow with its tip at `tip` in the parent's space;
/// it bobs twice along its direction as it appears (1.2 s), then rests. It is only a picture: it takes no
/// touch, so it never blocks a tap.
engine::RefPtr<engine::Sprite> addPointer(engine::Node& parent, engine::Vec2 tip, int zOrder,
                                          PointerDirection direction = PointerDirection::Down);
