#include "app/jni/PhoneHost.h"

#include "app/RendererInit.h"

#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/base/SettingsStore.h"
#include "engine/platform/AsyncAudioBackend.h"
#include "engine/platform/Platform.h"
#include "engine/render/FontRegistry.h"
#include "engine/scene/Application.h"
#include "engine/scene/AudioEngine.h"
#include "engine/scene/Director.h"
#include "engine/scene/NotificationCenter.h"
#include "engine/sdl/SdlRenderBackend.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <limits>

PhoneHost& PhoneHost::instance() {
    // Never destroyed, like the Platform and the Director it drives.
    static PhoneHost* host = new PhoneHost;
    return *host;
}

bool PhoneHost::admit(const char* entry, Stage stage) {
    const char* refusal = nullptr;
    {
        std::lock_guard lock(m_gate);
        if (!m_threadChosen) {
            m_gameThread = std::this_thread::get_id();
            m_threadChosen = true;
        }
        if (std::this_thread::get_id() != m_gameThread)
            refusal = "called from a thread other than the game thread";
        else if (m_state == State::Failed)
            refusal = "the renderer initialisation failed";
        else if (stage == Stage::Started && m_state != State::Running)
            refusal = "called before nativeInit";
        else if (stage == Stage::BeforeStart && m_state == State::Running)
            refusal = "the game has already started";
    }
    if (!refusal) return true;
    refuseCall(std::string(entry) + " refused: " + refusal);
    return false;
}

void PhoneHost::refuseCall(const std::string& line) {
    std::lock_guard lock(m_gate);
    if (m_refusals.insert(line).second) engine::logLine(line);
}

bool PhoneHost::setDirectories(const std::string& writableDir, const std::string& resourceDir) {
    std::error_code error;
    if (!resourceDir.empty() && !std::filesystem::is_directory(resourceDir, error)) {
        engine::logLine("nativeSetDirectories refused: no resource directory at " + resourceDir);
        return false;
    }
    if (!writableDir.empty()) std::filesystem::create_directories(writableDir, error);
    if (!writableDir.empty() && !std::filesystem::is_directory(writableDir, error)) {
        engine::logLine("nativeSetDirectories refused: cannot create the writable directory " + writableDir);
        return false;
    }
    auto& files = engine::FileUtils::instance();
    if (!resourceDir.empty()) files.setSearchPaths({resourceDir});
    if (!writableDir.empty()) files.setWritablePath(writableDir);
    engine::SettingsStore::instance().reload();
    return true;
}

bool PhoneHost::setFontDirectory(const std::string& fontDir) {
    std::error_code error;
    if (!fontDir.empty() && !std::filesystem::is_directory(fontDir, error)) {
        engine::logLine("nativeSetFontDirectory refused: no font directory at " + fontDir);
        return false;
    }
    engine::FontRegistry::instance().setFontFolder(fontDir);
    return true;
}

bool PhoneHost::setSeed(int64_t seed) {
    if (seed < 0 || seed > int64_t(std::numeric_limits<uint32_t>::max())) {
        engine::logLine("nativeSetSeed refused: " + std::to_string(seed) +
                        " is not between 0 and 4294967295");
        return false;
    }
    engine::seedRandom(uint32_t(seed));
    return true;
}

void PhoneHost::setSoundPlayer(std::unique_ptr<engine::AudioBackend> player) {
    m_soundPlayer = std::move(player);
}

void PhoneHost::init(int w, int h) {
    if (m_state == State::Running) {
        initRenderer(w, h);
        return;
    }
    const bool started = start(w, h);
    std::lock_guard lock(m_gate);
    m_state = started ? State::Running : State::Failed;
}

bool PhoneHost::start(int w, int h) {
    if (w <= 0 || h <= 0) {
        engine::logLine("renderer not initialised: no surface at " + std::to_string(w) + "x" +
                        std::to_string(h));
        return false;
    }
    auto renderer = engine::SdlRenderBackend::createOffscreen(engine::Size(float(w), float(h)));
    if (!renderer) {
        engine::logLine("renderer not initialised: nothing to draw with");
        return false;
    }
    auto& platform = engine::Platform::instance();
    m_renderer = renderer.get();
    platform.setRenderBackend(std::move(renderer));
    if (m_soundPlayer)
        platform.setAudioBackend(std::make_unique<engine::AsyncAudioBackend>(std::move(m_soundPlayer)));
    // Nobody reads the records on a phone: kept, they would grow for as long as the game runs.
    engine::AudioEngine::instance().setRecording(false);
    engine::NotificationCenter::instance().setRecording(false);
    initRenderer(w, h);
    if (engine::Director::instance().getRunningScene()) return true;
    engine::logLine("renderer initialised, but the game did not start");
    return false;
}

PhoneHost::Frame PhoneHost::frame(double seconds, uint8_t* pixels, size_t capacity) {
    engine::Director& director = engine::Director::instance();
    const engine::Size frameSize = director.getFrameSize();
    const int width = int(std::lround(frameSize.width)), height = int(std::lround(frameSize.height));
    if (pixels && capacity < size_t(width) * size_t(height) * 4) {
        refuseCall("nativeFrame refused: the pixel buffer holds " + std::to_string(capacity) + " bytes, a " +
                   std::to_string(width) + "x" + std::to_string(height) + " frame needs " +
                   std::to_string(size_t(width) * size_t(height) * 4));
        return Frame::Refused;
    }
    if (director.isEnded()) return Frame::Ended;
    if (!director.isAnimating()) return Frame::Paused;
    // NaN compares false both ways and ends up at 0.
    director.mainLoop(seconds > 0 ? std::min(seconds, kMaxFrameSeconds) : 0);
    if (pixels) {
        m_drawList.clear();
        director.drawScene(m_drawList);
        m_renderer->setDesignSize(director.getWinSize());
        m_renderer->render(m_drawList);
        if (!m_renderer->readPixelsInto(pixels, width * 4)) return Frame::Refused;
    }
    return director.isEnded() ? Frame::Ended : Frame::Drawn;
}

void PhoneHost::touch(TouchPhase phase, int pointerId, float x, float y) {
    // The frame is the renderer's whole output: surface pixels are output pixels.
    const engine::Vec2 design = m_renderer->designToOutput().inverted().apply(engine::Vec2(x, y));
    engine::TouchDispatcher* touches = engine::Director::instance().getTouchDispatcher();
    switch (phase) {
    case TouchPhase::Began:
        touches->touchBegan(design, pointerId);
        break;
    case TouchPhase::Moved:
        touches->touchMoved(design, pointerId);
        break;
    case TouchPhase::Ended:
        touches->touchEnded(design, pointerId);
        break;
    case TouchPhase::Cancelled:
        touches->touchCancelled(design, pointerId);
        break;
    }
}

void PhoneHost::keyBack() { engine::Director::instance().getTouchDispatcher()->dispatchKeyBack(); }

void PhoneHost::enterBackground() {
    if (m_inBackground) return;
    m_inBackground = true;
    engine::Application::getInstance()->applicationDidEnterBackground();
    if (engine::AudioBackend* sound = engine::Platform::instance().audioBackend()) sound->pauseAll();
}

void PhoneHost::enterForeground() {
    if (!m_inBackground) return;
    m_inBackground = false;
    engine::Application::getInstance()->applicationWillEnterForeground();
    if (engine::AudioBackend* sound = engine::Platform::instance().audioBackend()) sound->resumeAll();
}
