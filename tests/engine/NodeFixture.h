#pragma once

#include "engine/base/FileUtils.h"
#include "engine/render/DrawList.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/TestPaths.h"

#include <cmath>
#include <ostream>

namespace engine {
inline void PrintTo(const Rect& r, std::ostream* os) {
    *os << "(" << r.origin.x << ", " << r.origin.y << ", " << r.size.width << " x " << r.size.height << ")";
}
} // namespace engine

/// The rectangles are equal up to float rounding.
inline testing::AssertionResult rectsNear(const engine::Rect& actual, const engine::Rect& expected) {
    auto near = [](float a, float b) { return std::fabs(a - b) < 1e-3f; };
    if (near(actual.origin.x, expected.origin.x) && near(actual.origin.y, expected.origin.y) &&
        near(actual.size.width, expected.size.width) && near(actual.size.height, expected.size.height))
        return testing::AssertionSuccess();
    return testing::AssertionFailure()
           << testing::PrintToString(actual) << " is not " << testing::PrintToString(expected);
}

/// A running 640 × 960 scene, with the small test images of tests/engine/fixtures on the search
/// path: "normal.png", "pressed.png", "disabled.png" (100 × 40), "wide.png" (160 × 30),
/// "digits.png" (420 × 60), "bar.png" (200 × 20).
class NodeFixture : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        engine::FileUtils::instance().addSearchPath(testpaths::sourceDir() + "tests/engine/fixtures/");
        engine::Director::instance().setDesignResolutionSize(640, 960, engine::ResolutionPolicy::ShowAll);
        engine::Director::instance().runWithScene(engine::Scene::create());
    }

    engine::Scene* scene() const { return engine::Director::instance().getRunningScene(); }

    /// The commands a node draws itself, in node space at full opacity.
    static std::vector<engine::DrawCommand> drawnBy(engine::Node& node) {
        engine::DrawList list;
        node.draw(list, engine::AffineTransform::identity(), 255);
        return list.commands();
    }
};
