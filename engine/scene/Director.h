#pragma once

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/scene/MemoryTrim.h"
#include "engine/scene/Scheduler.h"
#include "engine/scene/TouchDispatcher.h"

#include <cstdint>

namespace engine {

class DrawList;
class Scene;

/// How the design area maps onto the frame.
enum class ResolutionPolicy {
    ShowAll, ///< the whole design area, uniformly scaled, letterboxed where the ratios differ
};

/// Frame size until the host sets one.
inline constexpr Size kDefaultFrameSize{640, 960};

/// Runs the scene: owns the running scene, the frame loop, the scheduler and touch dispatch.
/// One instance per process; game time is a virtual clock advanced only by mainLoop.
class Director {
public:
    static Director& instance();

    /// The frame (device surface) size in pixels; set by the host before the application starts.
    void setFrameSize(Size size) { m_frameSize = size; }
    Size getFrameSize() const { return m_frameSize; }
    /// The size the game lays out in (the host maps it onto the frame by the policy).
    void setDesignResolutionSize(float width, float height, ResolutionPolicy policy);
    /// The design size (the frame size while none is set); what the game lays out in.
    Size getWinSize() const;
    /// The part of the design area on screen: all of it under ShowAll.
    Size getVisibleSize() const { return getWinSize(); }
    Vec2 getVisibleOrigin() const { return {}; }

    /// Seconds per frame the host aims for.
    void setAnimationInterval(double seconds) { m_animationInterval = seconds; }
    double getAnimationInterval() const { return m_animationInterval; }

    /// Makes the scene the running one at once (entering it); while one runs, the same as
    /// replaceScene (the swap waits for the next frame).
    void runWithScene(RefPtr<Scene> scene);
    /// At the start of the next frame the old scene exits and is released, the new one enters.
    void replaceScene(RefPtr<Scene> scene);
    Scene* getRunningScene() const { return m_runningScene.get(); }

    /// Ends the program: the host leaves its loop once it sees isEnded().
    void end() { m_ended = true; }
    bool isEnded() const { return m_ended; }
    /// While stopped, mainLoop does nothing (the app is in the background).
    void stopAnimation() { m_animating = false; }
    void startAnimation() { m_animating = true; }
    bool isAnimating() const { return m_animating; }

    /// One frame of dt seconds: scene swap, then actions, per-frame updates and interval timers,
    /// then the release pool is cleared; some frames after a page went, its memory goes back
    /// to the system (MemoryTrim).
    void mainLoop(double dt);
    /// Fills the list (cleared first, with the design area as its screen) with the running
    /// scene's draw commands.
    void drawScene(DrawList& list);

    TouchDispatcher* getTouchDispatcher() { return &m_touchDispatcher; }
    Scheduler* getScheduler() { return &m_scheduler; }
    /// Seconds of game time so far.
    double getTotalTime() const { return m_totalTime; }
    uint64_t getFrameCount() const { return m_frameCount; }

    /// The host's graphics view: attached once the application starts.
    void attachView() { m_hasView = true; }
    bool hasView() const { return m_hasView; }
    /// Makes the render backend forget its uploaded textures (the graphics context was rebuilt).
    void purgeGraphicsState();

    /// Back to the state of a fresh process (tests): drops the scenes, timers, actions, touch and
    /// keypad delegates, observers and the audio record; default sizes and interval.
    void reset();

private:
    Director() = default;
    void setNextScene();

    Size m_frameSize = kDefaultFrameSize;
    Size m_designSize;
    double m_animationInterval = 1.0 / 60;
    RefPtr<Scene> m_runningScene;
    RefPtr<Scene> m_nextScene;
    bool m_ended = false;
    bool m_animating = true;
    bool m_hasView = false;
    double m_totalTime = 0;
    uint64_t m_frameCount = 0;
    Scheduler m_scheduler;
    TouchDispatcher m_touchDispatcher;
    MemoryTrim m_memoryTrim;
};

} // namespace engine
