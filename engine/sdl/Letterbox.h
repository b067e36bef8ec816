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
};

} // namespace engine
