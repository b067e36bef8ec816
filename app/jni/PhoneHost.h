#pragma once

#include "engine/render/DrawList.h"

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
/// Every call must come from the game thread, the thread of the first call; the setters come
/// before the first init, everything else after a successful one. admit() says whether a call
/// may run and logs one line for each distinct refusal.
class PhoneHost {
public:
    /// When an entry point may be called.
    enum class Stage { BeforeStart, Started, Any };
    /// What frame() did; the numbers are the host's constants.
    enum class Frame { Refused = -1, Drawn = 0, Paused = 1, Ended = 2 };
    enum class TouchPhase { Began, Moved, Ended, Cancelled };

    static PhoneHost& instance();

    /// True when the entry point may run now on this thread.
    bool admit(const char* entry, Stage stage);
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

    /// The renderer-initialisation entry point. The first call draws off-screen at w × h and
    /// starts the application; a failure (no surface, no renderer, the game does not start) is
    /// final. Later calls rebuild the graphics state.
    void init(int w, int h);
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

    /// Longest frame the game is given: a frame after a pause or a stall does not leap ahead.
    static constexpr double kMaxFrameSeconds = 0.25;

private:
    enum class State { Configuring, Running, Failed };

    PhoneHost() = default;
    bool start(int w, int h);

    std::mutex m_gate; // the thread, the state and the refusals: other threads call admit()
    std::thread::id m_gameThread;
    bool m_threadChosen = false;
    State m_state = State::Configuring;
    std::set<std::string> m_refusals;

    std::unique_ptr<engine::AudioBackend> m_soundPlayer; // until start installs it
    engine::SdlRenderBackend* m_renderer = nullptr;      // owned by the Platform
    engine::DrawList m_drawList;
    bool m_inBackground = false;
};
