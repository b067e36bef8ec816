/*
 * Drives the game one frame at a time and owns the running scene. A scene change is only noted
 * when asked for and carried out at the start of the next frame, so a scene is not torn down by
 * its own callback during the tick. Drawing is a separate call that walks the running scene
 * without advancing time.
 */
#include "engine/scene/Director.h"

#include "engine/base/CommitWriter.h"
#include "engine/base/ReleasePool.h"
#include "engine/platform/Platform.h"
#include "engine/render/DrawList.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/AudioEngine.h"
#include "engine/scene/NotificationCenter.h"
#include "engine/scene/Scene.h"

namespace engine {

Director& Director::instance() {
    // Never destroyed: nodes that die at exit still reach the scheduler and the dispatcher.
    static Director* director = new Director;
    return *director;
}

void Director::setDesignResolutionSize(float width, float height, ResolutionPolicy) {
    m_designSize = Size(width, height);
}

Size Director::getWinSize() const {
    // Both sides must be positive for the design size to count; with the initial frame size and no
    // design size, the result is 640 by 960.
    return m_designSize.width > 0 && m_designSize.height > 0 ? m_designSize : m_frameSize;
}

void Director::runWithScene(RefPtr<Scene> scene) {
    if (!scene) return;
    if (m_runningScene) {
        replaceScene(std::move(scene));
        return;
    }
    m_runningScene = std::move(scene);
    m_runningScene->onEnter();
}

void Director::replaceScene(RefPtr<Scene> scene) {
    // A null scene is ignored, and a second request before the swap replaces the first.
    if (scene) m_nextScene = std::move(scene);
}

void Director::setNextScene() {
    // The new scene is already the running one while the old one exits, so getRunningScene()
    // called from onExit returns the new scene.
    RefPtr<Scene> old = std::move(m_runningScene);
    m_runningScene = std::move(m_nextScene);
    if (old) {
        old->onExit();
        old->cleanup();
    }
    // Drops this reference before the new scene enters, so an old scene nobody else holds is freed
    // first.
    old.reset();
    m_runningScene->onEnter();
}

void Director::mainLoop(double dt) {
    if (m_ended || !m_animating) return;
    if (m_nextScene) setNextScene();
    // Time and frame count advance before the tick, so callbacks see a clock that includes this
    // frame's dt. A scene swapped in above is ticked in the same frame.
    m_totalTime += dt;
    ++m_frameCount;
    CommitWriter::instance().deliverFailures(); // a failed save is told on this thread
    m_scheduler.tick(float(dt));
    ReleasePool::instance().clear();
    TextureCache::instance().workAhead();
    m_memoryTrim.frameEnded();
}

void Director::drawScene(DrawList& list) {
    const Size win = getWinSize();
    list.clear(Rect(0, 0, win.width, win.height));
    // The walk starts with no transform and full opacity.
    if (m_runningScene) m_runningScene->visit(list, AffineTransform::identity(), 255);
}

void Director::purgeGraphicsState() {
    if (RenderBackend* backend = Platform::instance().renderBackend()) backend->invalidateTextures();
}

void Director::reset() {
    m_nextScene.reset();
    if (m_runningScene) {
        // Moved out first, so no running scene is visible while the old one exits.
        RefPtr<Scene> old = std::move(m_runningScene);
        old->onExit();
        old->cleanup();
    }
    ReleasePool::instance().clear();
    m_scheduler.removeAll();
    m_touchDispatcher.reset();
    m_memoryTrim.reset();
    NotificationCenter::instance().reset();
    AudioEngine::instance().reset();
    m_frameSize = kDefaultFrameSize;
    m_designSize = Size();
    m_animationInterval = 1.0 / 60;
    m_ended = false;
    m_animating = true;
    m_hasView = false;
    m_totalTime = 0;
    m_frameCount = 0;
}

} // namespace engine
