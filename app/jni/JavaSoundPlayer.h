#pragma once

#include "app/jni/JavaGlobalRef.h"

#include "engine/platform/AudioBackend.h"

#include <jni.h>

#include <memory>

/// The engine's sound requests as calls of the host's org.cinnabar.game.CinnabarSound object,
/// by full file path. Called from one thread, which it attaches to the virtual machine (as a
/// daemon, so it never holds up the machine's exit); an exception the host's player throws is
/// logged and cleared.
class JavaSoundPlayer : public engine::AudioBackend {
public:
    /// Empty (one line logged) when the object lacks one of the interface's methods.
    static std::unique_ptr<JavaSoundPlayer> create(JavaVM* vm, JNIEnv* env, jobject sound);
    JavaSoundPlayer(const JavaSoundPlayer&) = delete;
    JavaSoundPlayer& operator=(const JavaSoundPlayer&) = delete;

    void playMusic(const std::string& fullPath, bool loop) override;
    void stopMusic() override;
    void playEffect(const std::string& fullPath) override;
    void setMuted(bool muted) override;
    void pauseAll() override;
    void resumeAll() override;

private:
    struct Methods {
        jmethodID playMusic, stopMusic, playEffect, setMuted, pauseAll, resumeAll;
    };
    JavaSoundPlayer(JavaVM* vm, JNIEnv* env, jobject sound, Methods methods);
    /// The calling thread's environment, attaching the thread on its first call.
    JNIEnv* env();
    void call(const char* method, jmethodID id, ...);

    JavaGlobalRef m_sound;
    Methods m_methods;
};
