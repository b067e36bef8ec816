#pragma once

#include "engine/base/FileUtils.h"
#include "engine/platform/Platform.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Touch.h"
#include "tests/support/EngineFixture.h"

#include <string>
#include <vector>

/// Claims every touch that reaches it (priority 1: asked after the layers at 0) and counts them.
class TouchProbe : public engine::Layer {
public:
    void registerWithTouchDispatcher() override {
        engine::Director::instance().getTouchDispatcher()->addTargetedDelegate(this, 1, true);
    }
    bool onTouchBegan(engine::Touch*) override {
        ++began;
        return true;
    }
    int began = 0;
};

/// A running 640 × 960 scene for widget tests with a TouchProbe in it, and pictures made on
/// demand in the writable directory (which is also on the search path).
class UiFixture : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        engine::Director::instance().setDesignResolutionSize(640, 960, engine::ResolutionPolicy::ShowAll);
        engine::FileUtils::instance().addSearchPath(engine::FileUtils::instance().getWritablePath());
        engine::Director::instance().runWithScene(engine::Scene::create());
        probe = engine::makeRef<TouchProbe>();
        probe->setTouchEnabled(true);
        scene()->addChild(probe);
    }

    engine::Scene* scene() const { return engine::Director::instance().getRunningScene(); }
    engine::TouchDispatcher& touches() const { return *engine::Director::instance().getTouchDispatcher(); }

    /// Writes an opaque width × height PNG under the name; returns the name.
    static std::string makeImage(const std::string& name, int width, int height) {
        engine::Image image{width, height, std::vector<uint8_t>(size_t(width) * height * 4, 255)};
        std::string path = engine::FileUtils::instance().getWritablePath() + name;
        EXPECT_TRUE(engine::Platform::instance().imageDecoder()->savePng(image, path));
        return name;
    }

    /// A touch that goes down at from, moves there in steps and lifts at to.
    void drag(engine::Vec2 from, engine::Vec2 to, int steps = 4) {
        touches().touchBegan(from);
        for (int i = 1; i <= steps; ++i)
            touches().touchMoved(from + (to - from) * (float(i) / steps));
        touches().touchEnded(to);
    }

    /// A finger's flick: down at from, then one move a frame (1/60 s) of step units, lifted with
    /// the last move.
    void flick(engine::Vec2 from, engine::Vec2 step, int frames) {
        touches().touchBegan(from);
        engine::Vec2 at = from;
        for (int i = 0; i < frames; ++i) {
            engine::Director::instance().mainLoop(1.0 / 60);
            at = at + step;
            touches().touchMoved(at);
        }
        touches().touchEnded(at);
    }

    /// Gets the touches that no widget or table claims.
    engine::RefPtr<TouchProbe> probe;
};
