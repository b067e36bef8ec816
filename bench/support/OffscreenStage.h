#pragma once

// What the benches of the game's pages share: the headless engine drawing off-screen with the
// built resources, frames run as the host runs them, and the timing helpers.

#include "core/GameData.h"

#include "engine/base/FileUtils.h"
#include "engine/platform/Platform.h"
#include "engine/render/DrawList.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/sdl/HeadlessPlatform.h"
#include "engine/sdl/SdlRenderBackend.h"

#include <algorithm>
#include <chrono>
#include <vector>

namespace bench {

using Clock = std::chrono::steady_clock;

/// The frame the benches draw: a phone held upright.
inline constexpr engine::Size kFrame(640, 960);

inline double millisecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

/// The sample below which the fraction p of the samples lies (0 when there are none).
inline double percentile(std::vector<double> samples, double p) {
    std::sort(samples.begin(), samples.end());
    return samples.empty() ? 0 : samples[std::min(samples.size() - 1, size_t(p * double(samples.size())))];
}

inline double median(std::vector<double> samples) { return percentile(std::move(samples), 0.5); }

/// The headless engine at a frame size, drawing off-screen with the resources of resourceDir.
class OffscreenStage {
public:
    OffscreenStage(engine::Size frame, const char* resourceDir) {
        engine::installHeadlessPlatform();
        engine::FileUtils::instance().setSearchPaths({resourceDir});
        auto owned = engine::SdlRenderBackend::createOffscreen(frame);
        m_backend = owned.get();
        engine::Platform::instance().setRenderBackend(std::move(owned));
        engine::Director& director = engine::Director::instance();
        director.setFrameSize(frame);
        director.setDesignResolutionSize(frame.width, frame.height, engine::ResolutionPolicy::ShowAll);
        if (m_backend) m_backend->setDesignSize(director.getWinSize());
    }
    ~OffscreenStage() {
        GameData::resetForTests();
        engine::Director::instance().reset();
        engine::Platform::instance().setRenderBackend(nullptr);
    }
    OffscreenStage(const OffscreenStage&) = delete;
    OffscreenStage& operator=(const OffscreenStage&) = delete;

    bool hasRenderer() const { return m_backend != nullptr; }

    /// A new running scene holding the page (none: an empty scene), and its first frame.
    void show(const engine::RefPtr<engine::Node>& page) {
        auto scene = engine::Scene::create();
        if (page) scene->addChild(page);
        engine::Director& director = engine::Director::instance();
        if (director.getRunningScene())
            director.replaceScene(scene);
        else
            director.runWithScene(scene);
        frame();
    }

    /// One frame as the host runs it (update, draw list, software rendering); its milliseconds.
    double frame() { return update() + draw(); }
    /// The update of a frame (timers, actions, the release pool) without drawing; its milliseconds.
    double update() {
        const auto start = Clock::now();
        engine::Director::instance().mainLoop(1.0f / 60);
        return millisecondsSince(start);
    }
    /// The drawing of a frame (draw list, software rendering); its milliseconds.
    double draw() {
        const auto start = Clock::now();
        m_list.clear();
        engine::Director::instance().drawScene(m_list);
        m_backend->render(m_list);
        m_backend->present();
        return millisecondsSince(start);
    }

    size_t drawCommands() const { return m_list.size(); }

private:
    engine::SdlRenderBackend* m_backend = nullptr;
    engine::DrawList m_list;
};

} // namespace bench
