#pragma once

#include "engine/base/Geometry.h"

#include <algorithm>

namespace engine {

/// Fits a content area into a target area without distortion, centred: a uniform scale and an
/// offset, with bars on the two sides that do not match.
struct Letterbox {
    float scale = 1;
    Vec2 offset;

    static Letterbox fit(Size content, Size target) {
        if (content.width <= 0 || content.height <= 0) return {};
        float s = std::min(target.width / content.width, target.height / content.height);
        return {s, Vec2((target.width - content.width * s) / 2, (target.height - content.height * s) / 2)};
    }
    Vec2 apply(Vec2 p) const { return p * scale + offset; }
    Vec2 invert(Vec2 p) const { return scale == 0 ? Vec2() : (p - offset) * (1 / scale); }
};

} // namespace engine
