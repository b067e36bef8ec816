/*
 * Runs the game for a host that owns the surface, the clock and the threads. An entry holds m_run
 * through a Call, so one runs at a time; setters are let in until init starts the game, the others
 * after that and only on the thread of the latest successful init. Frames, touches and lifecycle
 * changes then reach the game through the Director and the Application, and the picture, drawn off
 * screen, is copied into the host's buffer. A failed start is final: later entries are refused.
 */
#include "app/jni/PhoneHost.h"

#include "app/PurchaseDelivery.h"
#include "app/RendererInit.h"
#include "core/GameData.h"
#include "rules/PremiumPacks.h"

#include "engine/base/CommitWriter.h"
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

// Marks the thread as inside the library while the lock is held. A Call made with an empty lock
// stands for a refusal and leaves the mark alone.
PhoneHost::Call::Call(PhoneHost& host, std::unique_lock<std::mutex> lock)
    : m_host(&host), m_lock(std::move(lock)) {
    if (m_lock.owns_lock()) m_host->m_inside = std::this_thread::get_id();
}

// The body runs before m_lock is destroyed, so the mark is cleared while the mutex still keeps
// other threads out. A moved-from Call owns no lock and clears nothing.
PhoneHost::Call::~Call() {
    if (m_lock.owns_lock()) m_host->m_inside = std::thread::id();
}

// Null when the call may run. The failed state is asked first, so that both stages give it as the
// reason; the thread comes last, since m_gameThread means something only once the game runs.
const char* PhoneHost::refusalOf(Stage stage) const {
    if (m_state == State::Failed) return "the renderer initialisation failed";
    if (stage == Stage::BeforeStart)
        return m_state == State::Running ? "the game has already started" : nullptr;
    if (m_state != State::Running) return "called before nativeInit";
    if (std::this_thread::get_id() != m_gameThread) return "called from a thread other than the game thread";
    return nullptr;
}

PhoneHost::Call PhoneHost::lockFor(const char* entry) {
    // A host callback (a logger, the purchase sheet) that calls back in would wait for itself.
    if (m_inside == std::this_thread::get_id()) {
        refuseCall(std::string(entry) + " refused: called from inside another call of the library");
        return Call(*this, {});
    }
    return Call(*this, std::unique_lock(m_run));
}

PhoneHost::Call PhoneHost::enter(const char* entry, Stage stage) {
    Call call = lockFor(entry);
    if (!call) return call;
    // Judged with the lock held, so an init on another thread cannot change the state or the game
    // thread between this check and the call's work.
    if (const char* refusal = refusalOf(stage)) {
        refuseCall(std::string(entry) + " refused: " + refusal);
        return Call(*this, {});
    }
    return call;
}

// Logs each distinct line once, so a host that repeats a refused call every frame does not flood
// the log; a line with another reason or size is new and is logged. The set has its own lock
// because a refusal can come from a call that was denied m_run.
void PhoneHost::refuseCall(const std::string& line) {
    std::lock_guard lock(m_refusalGate);
    if (m_refusals.insert(line).second) engine::logLine(line);
}

// Both directories are checked before either is set, so a refusal leaves the engine's paths as
// they were. An empty one means no change.
bool PhoneHost::setDirectories(const std::string& writableDir, const std::string& resourceDir) {
    std::error_code error;
    if (!resourceDir.empty() && !std::filesystem::is_directory(resourceDir, error)) {
        engine::logLine("nativeSetDirectories refused: no resource directory at " + resourceDir);
        return false;
    }
    if (!writableDir.empty()) std::filesystem::create_directories(writableDir, error);
    // The error of create_directories is not consulted: what counts is that a directory is there
    // now, whether just made or older.
    if (!writableDir.empty() && !std::filesystem::is_directory(writableDir, error)) {
        engine::logLine("nativeSetDirectories refused: cannot create the writable directory " + writableDir);
        return false;
    }
    auto& files = engine::FileUtils::instance();
    if (!resourceDir.empty()) files.setSearchPaths({resourceDir});
    if (!writableDir.empty()) files.setWritablePath(writableDir);
    // Comes after setWritablePath, so that the reload runs with the new path in force.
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
    // Compared before the cast, after which -1 would be 4294967295, a seed within the range.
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

namespace {
// Why a surface of w × h cannot be drawn; empty when it can.
std::string surfaceRefusal(int w, int h) {
    const std::string size = std::to_string(w) + "x" + std::to_string(h);
    if (w <= 0 || h <= 0) return "no surface at " + size;
    if (w > PhoneHost::kMaxSurfaceSide || h > PhoneHost::kMaxSurfaceSide)
        return "a surface of " + size + " is larger than " + std::to_string(PhoneHost::kMaxSurfaceSide) +
               " pixels a side";
    return {};
}
} // namespace

// The state decides what the call means: the first one starts the game, later ones bring a new
// surface to the running game. An unusable size is therefore fatal in the first call, but later
// only refuses that surface, and the game keeps the one it had.
PhoneHost::Init PhoneHost::init(int w, int h) {
    Call call = lockFor("nativeInit");
    if (!call) return Init::Refused;
    if (m_state == State::Failed) {
        refuseCall("nativeInit refused: the renderer initialisation failed");
        return Init::Failed;
    }
    if (m_state == State::Configuring) {
        m_gameThread = std::this_thread::get_id();
        m_state = start(w, h) ? State::Running : State::Failed;
        return m_state == State::Running ? Init::Started : Init::Failed;
    }
    if (const std::string refusal = surfaceRefusal(w, h); !refusal.empty()) {
        refuseCall("nativeInit refused: " + refusal);
        return Init::Refused;
    }
    // Comes before the game thread moves: when no renderer can be made, the old surface and the
    // old thread stay in force.
    if (!resize(w, h)) return Init::Refused;
    // A new surface, maybe on a new render thread: the game goes with it.
    m_gameThread = std::this_thread::get_id();
    initRenderer(w, h);
    return Init::Rebuilt;
}

// The backends go in before initRenderer, which starts the application and its first scene. The
// letterbox follows it, because the design size is only chosen during that launch.
bool PhoneHost::start(int w, int h) {
    if (const std::string refusal = surfaceRefusal(w, h); !refusal.empty()) {
        engine::logLine("renderer not initialised: " + refusal);
        return false;
    }
    auto renderer = engine::SdlRenderBackend::createOffscreen(engine::Size(float(w), float(h)));
    if (!renderer) {
        engine::logLine("renderer not initialised: nothing to draw with");
        return false;
    }
    auto& platform = engine::Platform::instance();
    // The platform owns the renderer; this plain pointer stays beside it for the calls made here,
    // and must be taken before the move empties the unique_ptr.
    m_renderer = renderer.get();
    platform.setRenderBackend(std::move(renderer));
    if (m_soundPlayer)
        platform.setAudioBackend(std::make_unique<engine::AsyncAudioBackend>(std::move(m_soundPlayer)));
    // Nobody reads the records on a phone: kept, they would grow for as long as the game runs.
    engine::AudioEngine::instance().setRecording(false);
    engine::NotificationCenter::instance().setRecording(false);
    initRenderer(w, h);
    // Touches map through the letterbox from the first one on, drawn frame or not.
    layLetterbox();
    // initRenderer returns nothing, so a running scene is the sign that the launch went through.
    if (engine::Director::instance().getRunningScene()) return true;
    engine::logLine("renderer initialised, but the game did not start");
    return false;
}

bool PhoneHost::resize(int w, int h) {
    engine::Director& director = engine::Director::instance();
    const engine::Size size{float(w), float(h)};
    if (director.getFrameSize() == size) return true;
    // The game keeps the layout of its first surface; a new size is a new letterbox around it.
    auto renderer = engine::SdlRenderBackend::createOffscreen(size);
    if (!renderer) {
        refuseCall("nativeInit refused: nothing to draw with at " + std::to_string(w) + "x" +
                   std::to_string(h));
        return false;
    }
    // Replaced together with the platform's backend, or frames and touches would go on using the
    // renderer of the old surface.
    m_renderer = renderer.get();
    engine::Platform::instance().setRenderBackend(std::move(renderer));
    director.setFrameSize(size);
    layLetterbox();
    return true;
}

void PhoneHost::layLetterbox() { m_renderer->setDesignSize(engine::Director::instance().getWinSize()); }

// The checks for a short buffer, an ended game and a paused one come before mainLoop, so a call
// they turn away does not advance the game.
PhoneHost::Frame PhoneHost::frame(double seconds, uint8_t* pixels, size_t capacity) {
    engine::Director& director = engine::Director::instance();
    const engine::Size frameSize = director.getFrameSize();
    const int width = int(std::lround(frameSize.width)), height = int(std::lround(frameSize.height));
    // Four bytes a pixel: a 1080x1920 frame needs 8294400. The product is formed in size_t, so
    // large sides do not overflow an int.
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
    // Without a buffer the step above still counts; only the drawing is left out.
    if (pixels) {
        m_drawList.clear();
        director.drawScene(m_drawList);
        m_renderer->render(m_drawList);
        if (!m_renderer->readPixelsInto(pixels, width * 4)) return Frame::Refused;
    }
    // Asked again, since the step itself may have ended the game: the host hears of it now, not a
    // frame later.
    return director.isEnded() ? Frame::Ended : Frame::Drawn;
}

// Undoes the letterbox before the game sees the point. On a first surface of 1080x1920 the design
// is 640 wide and the scale 1.6875, so a touch at x 540 arrives at 320.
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

void PhoneHost::keyBack() {
    engine::Director& director = engine::Director::instance();
    director.getTouchDispatcher()->dispatchKeyBack();
    // The host ends the process once it hears of the end: the saves are on disk by then.
    if (director.isEnded()) GameData::saveBeforeExit();
}

// The flag pairs pauses with resumes, so a second pause neither saves nor silences anything again.
// The application goes first, and its save is done before the sound is paused.
void PhoneHost::enterBackground() {
    if (m_inBackground) return;
    m_inBackground = true;
    engine::Application::getInstance()->applicationDidEnterBackground();
    if (engine::AudioBackend* sound = engine::Platform::instance().audioBackend()) sound->pauseAll();
}

// Does nothing unless a pause came before, so a stray resume does not restart the frame loop or
// the sound.
void PhoneHost::enterForeground() {
    if (!m_inBackground) return;
    m_inBackground = false;
    engine::Application::getInstance()->applicationWillEnterForeground();
    if (engine::AudioBackend* sound = engine::Platform::instance().audioBackend()) sound->resumeAll();
}

// The number comes straight from the host, so it is checked before anything is credited. Only a
// successful delivery waits for the disk; the other answers leave the payment with the host.
bool PhoneHost::completePurchase(int pack) {
    if (pack < 0 || pack >= PremiumPacks::kPackCount) {
        engine::logLine("nativePurchaseCompleted refused: no pack " + std::to_string(pack) + " (0 to " +
                        std::to_string(PremiumPacks::kPackCount - 1) + ")");
        return false;
    }
    if (deliverPurchase(pack)) {
        // The host counts the payment delivered once this returns: the balance is on disk by then.
        engine::CommitWriter::instance().wait();
        return true;
    }
    engine::logLine("nativePurchaseCompleted refused: the settings file could not be read at start; "
                    "the payment stays with the host");
    return false;
}
