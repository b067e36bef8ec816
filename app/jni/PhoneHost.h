#pragma once

#include "engine/render/DrawList.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>

namespace engine {
class AudioBackend;
class SdlRenderBackend;
} // namespace engine

/// What the engine's own host does on a desktop, done for the phone's thin host through the
/// native entry points: files, sound, the frame loop drawn into the host's pixels, touches, the
/// back key and the app's trips to the background. No JNI here: NativeEntryPoints.cpp converts.
///
/// The thread rule: the setters may come from any thread, before the start; the thread that
/// starts the game (the first init) is the game thread, and every other call must come from it;
/// an init from another thread (a new surface on a new render thread) hands the game to that
/// thread. One entry point runs at a time: enter() holds the host's lock for the whole call.
class PhoneHost {
public:
    /// When an entry point may be called.
    enum class Stage { BeforeStart, Started };
    /// What init() did; the numbers are the host's constants.
    enum class Init { Failed = -2, Refused = -1, Started = 0, Rebuilt = 1 };
    /// What frame() did; the numbers are the host's constants.
    enum class Frame { Refused = -1, Drawn = 0, Paused = 1, Ended = 2 };
    enum class TouchPhase { Began, Moved, Ended, Cancelled };

    /// An admitted call: while it lives, no other entry point runs. False when refused.
    class Call {
    public:
        explicit operator bool() const { return m_lock.owns_lock(); }
        ~Call();
        Call(Call&&) = default;

    private:
        friend class PhoneHost;
        Call(PhoneHost& host, std::unique_lock<std::mutex> lock);
        PhoneHost* m_host;
        std::unique_lock<std::mutex> m_lock;
    };

    static PhoneHost& instance();

    /// Admits the entry point now, on this thread, or refuses it with one line.
    [[nodiscard]] Call enter(const char* entry, Stage stage);
    /// Logs the line of a refused call unless it was logged before.
    void refuseCall(const std::string& line);

    /// Empty keeps the working directory. The writable one is created when absent; false (one
    /// line, nothing changed) when it cannot be or the resource directory does not exist.
    bool setDirectories(const std::string& writableDir, const std::string& resourceDir);
    /// Faces from this folder (FontRegistry's font folder); empty goes back to the build's
    /// default. False (one line, nothing changed) when the folder does not exist.
    bool setFontDirectory(const std::string& fontDir);
    /// Seeds the random generators; false outside 0 to 4294967295.
    bool setSeed(int64_t seed);
    /// The host's players; requests reach them on a thread of their own.
    void setSoundPlayer(std::unique_ptr<engine::AudioBackend> player);

    /// The renderer-initialisation entry point, admitted on its own (it chooses the game
    /// thread). The first call draws off-screen at w × h and starts the application; a failure
    /// (a size outside 1 .. kMaxSurfaceSide, no renderer, the game does not start) is final.
    /// Later calls rebuild the graphics state, at a new size when the surface changed (the
    /// letterbox is laid again), and make this thread the game thread.
    Init init(int w, int h);
    /// One frame of the given seconds (clamped to 0 .. kMaxFrameSeconds), drawn into pixels
    /// (RGBA rows of 4 × w bytes, capacity bytes) unless pixels is null.
    Frame frame(double seconds, uint8_t* pixels, size_t capacity);
    /// A touch at surface pixels (y down) with the host's pointer id.
    void touch(TouchPhase phase, int pointerId, float x, float y);
    void keyBack();
    /// The application's background and foreground operations, and the players paused or
    /// resumed; a repeated call changes nothing.
    void enterBackground();
    void enterForeground();
    /// The host's payment for the pack went through; false (one line) for no such pack.
    bool completePurchase(int pack);

    /// Longest frame the game is given: a frame after a pause or a stall does not leap ahead.
    static constexpr double kMaxFrameSeconds = 0.25;
    /// Largest surface side taken: 8192 × 8192 RGBA is 256 MB already.
    static constexpr int kMaxSurfaceSide = 8192;

private:
    enum class State { Configuring, Running, Failed };

    PhoneHost() = default;
    /// The refusal of an entry point now, on this thread; null when it may run.
    const char* refusalOf(Stage stage) const;
    /// This thread's call holding the lock, refused (one line) when it came from inside one.
    Call lockFor(const char* entry);
    bool start(int w, int h);
    bool resize(int w, int h);
    /// The renderer's design-to-output fit follows the game's design size and the frame.
    void layLetterbox();

    std::mutex m_run;                      // held by every admitted call
    std::atomic<std::thread::id> m_inside; // the thread running an admitted call, if any
    std::thread::id m_gameThread;
    State m_state = State::Configuring;
    std::mutex m_refusalGate; // refusals are logged from any thread, inside a call or not
    std::set<std::string> m_refusals;

    std::unique_ptr<engine::AudioBackend> m_soundPlayer; // until start installs it
    engine::SdlRenderBackend* m_renderer = nullptr;      // owned by the Platform
    engine::DrawList m_drawList;
    bool m_inBackground = false;
};
