/*
 * Passes the engine's sound requests to a Java player. create looks up the six methods and yields
 * a player only when all are there, so the requests use their IDs unchecked. Each request goes
 * through call, which fetches the thread's environment, invokes the method and clears what it
 * throws; the two that carry a path build a Java string first and drop it afterwards.
 */
#include "app/jni/JavaSoundPlayer.h"

#include "app/jni/JavaThread.h"

#include "engine/base/Log.h"

#include <cstdarg>

namespace {

// Each request of the interface, with its JNI signature.
constexpr const char* kPlayMusic = "(Ljava/lang/String;Z)V";
constexpr const char* kNoArguments = "()V";
constexpr const char* kPlayEffect = "(Ljava/lang/String;)V";
constexpr const char* kSetMuted = "(Z)V";

} // namespace

std::unique_ptr<JavaSoundPlayer> JavaSoundPlayer::create(JavaVM* vm, JNIEnv* env, jobject sound) {
    if (!sound) {
        engine::logLine("no sound player: the host passed null");
        return nullptr;
    }
    bool complete = true;
    // After the first missing method the lookups stop, so one line is logged: without playEffect,
    // the three methods after it are not looked up.
    auto method = [&](const char* name, const char* signature) -> jmethodID {
        jmethodID id = complete ? java::findMethod(env, sound, name, signature) : nullptr;
        if (!id && complete) {
            engine::logLine(std::string("no sound player: the host's object has no method ") + name +
                            signature);
            complete = false;
        }
        return id;
    };
    // Filled by position: the order must follow the fields of Methods, or a request would call
    // another one's method.
    const Methods methods{method("playMusic", kPlayMusic),   method("stopMusic", kNoArguments),
                          method("playEffect", kPlayEffect), method("setMuted", kSetMuted),
                          method("pauseAll", kNoArguments),  method("resumeAll", kNoArguments)};
    if (!complete) return nullptr;
    return std::unique_ptr<JavaSoundPlayer>(new JavaSoundPlayer(vm, env, sound, methods));
}

JavaSoundPlayer::JavaSoundPlayer(JavaVM* vm, JNIEnv* env, jobject sound, Methods methods)
    : m_sound(vm, env, sound), m_methods(methods) {}

void JavaSoundPlayer::playMusic(const std::string& fullPath, bool loop) {
    JNIEnv* e = env();
    if (!e) return;
    jstring path = java::newString(e, fullPath);
    call("playMusic", m_methods.playMusic, path, jboolean(loop));
    // The thread stays attached between requests, so the path's local reference would linger if it
    // were not freed by hand.
    e->DeleteLocalRef(path);
}

void JavaSoundPlayer::stopMusic() { call("stopMusic", m_methods.stopMusic); }

void JavaSoundPlayer::playEffect(const std::string& fullPath) {
    JNIEnv* e = env();
    if (!e) return;
    jstring path = java::newString(e, fullPath);
    call("playEffect", m_methods.playEffect, path);
    e->DeleteLocalRef(path);
}

void JavaSoundPlayer::setMuted(bool muted) { call("setMuted", m_methods.setMuted, jboolean(muted)); }

void JavaSoundPlayer::pauseAll() { call("pauseAll", m_methods.pauseAll); }

void JavaSoundPlayer::resumeAll() { call("resumeAll", m_methods.resumeAll); }

JNIEnv* JavaSoundPlayer::env() {
    JNIEnv* env = java::envOfThisThread(m_sound.vm());
    if (!env) engine::logLine("the sound thread cannot reach the Java machine");
    return env;
}

// The arguments must match the method's signature in number, order and JNI type; neither the
// compiler nor this function checks them.
void JavaSoundPlayer::call(const char* method, jmethodID id, ...) {
    JNIEnv* e = env();
    if (!e) return;
    va_list arguments;
    va_start(arguments, id);
    e->CallVoidMethodV(m_sound.get(), id, arguments);
    va_end(arguments);
    if (java::threw(e)) engine::logLine(std::string("the host's sound player threw in ") + method);
}
