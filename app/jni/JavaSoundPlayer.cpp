/*
 * Turns sound requests into method calls on a Java object. create() looks up the method ids and
 * pins the object with a global reference; each request then fetches the calling thread's JNIEnv
 * and goes through call(), which clears whatever the Java side throws. A request made where no
 * JNIEnv can be had is dropped after a log line.
 */
#include "app/jni/JavaSoundPlayer.h"

#include "engine/base/Log.h"

#include <cstdarg>

namespace {

// Each request of the interface, with its JNI signature.
constexpr const char* kPlayMusic = "(Ljava/lang/String;Z)V";
constexpr const char* kNoArguments = "()V";
constexpr const char* kPlayEffect = "(Ljava/lang/String;)V";
constexpr const char* kSetMuted = "(Z)V";

// The JDK's jni.h declares the attach functions with void**, Android's with JNIEnv**: this
// converts to whichever the header at hand asks for.
struct EnvOut {
    JNIEnv** env;
    operator JNIEnv**() const { return env; }
    operator void**() const { return reinterpret_cast<void**>(env); }
};

} // namespace

std::unique_ptr<JavaSoundPlayer> JavaSoundPlayer::create(JavaVM* vm, JNIEnv* env, jobject sound) {
    if (!sound) {
        engine::logLine("no sound player: the host passed null");
        return nullptr;
    }
    jclass type = env->GetObjectClass(sound);
    bool complete = true;
    // Once one lookup fails the rest are skipped, so a single line is logged. The exception has to
    // be cleared, since JNI allows no further lookups while one is pending.
    auto method = [&](const char* name, const char* signature) -> jmethodID {
        jmethodID id = complete ? env->GetMethodID(type, name, signature) : nullptr;
        if (!id && complete) {
            env->ExceptionClear(); // NoSuchMethodError
            engine::logLine(std::string("no sound player: the host's object has no method ") + name +
                            signature);
            complete = false;
        }
        return id;
    };
    // Filled by position: the order must match the fields of Methods, and as the ids share one
    // type the compiler would not notice a swap.
    const Methods methods{method("playMusic", kPlayMusic),   method("stopMusic", kNoArguments),
                          method("playEffect", kPlayEffect), method("setMuted", kSetMuted),
                          method("pauseAll", kNoArguments),  method("resumeAll", kNoArguments)};
    env->DeleteLocalRef(type);
    if (!complete) return nullptr;
    // The reference passed in ends with the native call; the global one outlives it and is valid
    // on other threads.
    return std::unique_ptr<JavaSoundPlayer>(new JavaSoundPlayer(vm, env->NewGlobalRef(sound), methods));
}

JavaSoundPlayer::JavaSoundPlayer(JavaVM* vm, jobject sound, Methods methods)
    : m_vm(vm), m_sound(sound), m_methods(methods) {}

JavaSoundPlayer::~JavaSoundPlayer() {
    // Asks for the environment afresh, because a JNIEnv belongs to one thread and the destructor
    // may run on another than create() did.
    if (JNIEnv* e = env()) e->DeleteGlobalRef(m_sound);
}

void JavaSoundPlayer::playMusic(const std::string& fullPath, bool loop) {
    JNIEnv* e = env();
    if (!e) return;
    jstring path = e->NewStringUTF(fullPath.c_str());
    call("playMusic", m_methods.playMusic, path, jboolean(loop));
    // A thread attached from native code has no Java frame to return to, so undeleted local
    // references would pile up with each request.
    e->DeleteLocalRef(path);
}

void JavaSoundPlayer::stopMusic() { call("stopMusic", m_methods.stopMusic); }

void JavaSoundPlayer::playEffect(const std::string& fullPath) {
    JNIEnv* e = env();
    if (!e) return;
    jstring path = e->NewStringUTF(fullPath.c_str());
    call("playEffect", m_methods.playEffect, path);
    e->DeleteLocalRef(path);
}

void JavaSoundPlayer::setMuted(bool muted) { call("setMuted", m_methods.setMuted, jboolean(muted)); }

void JavaSoundPlayer::pauseAll() { call("pauseAll", m_methods.pauseAll); }

void JavaSoundPlayer::resumeAll() { call("resumeAll", m_methods.resumeAll); }

JNIEnv* JavaSoundPlayer::env() {
    JNIEnv* env = nullptr;
    if (m_vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_4) == JNI_OK) return env;
    if (m_vm->AttachCurrentThreadAsDaemon(EnvOut{&env}, nullptr) == JNI_OK) return env;
    engine::logLine("the sound thread cannot reach the Java machine");
    return nullptr;
}

// Nothing checks the variadic arguments against the Java signature: callers must pass JNI types in
// its order, such as jstring then jboolean for playMusic.
void JavaSoundPlayer::call(const char* method, jmethodID id, ...) {
    JNIEnv* e = env();
    if (!e) return;
    va_list arguments;
    va_start(arguments, id);
    e->CallVoidMethodV(m_sound, id, arguments);
    va_end(arguments);
    if (e->ExceptionCheck()) {
        e->ExceptionClear();
        engine::logLine(std::string("the host's sound player threw in ") + method);
    }
}
