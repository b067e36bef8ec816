/*
 * Gives native code what it needs to call into Java from any thread. Callers fetch the thread's
 * environment first, find methods and build strings with it, and ask threw after a call, since JNI
 * allows hardly any call while an exception is pending.
 */
#include "app/jni/JavaThread.h"

#include "engine/base/LineBreak.h"

#include <vector>

namespace java {

namespace {

// The JDK's jni.h declares the attach functions with void**, Android's with JNIEnv**: this
// converts to whichever the header at hand asks for.
struct EnvOut {
    JNIEnv** env;
    operator JNIEnv**() const { return env; }
    operator void**() const { return reinterpret_cast<void**>(env); }
};

} // namespace

JNIEnv* envOfThisThread(JavaVM* vm) {
    JNIEnv* env = nullptr;
    // A thread that is already attached, such as one that came from Java, keeps its environment;
    // only the others are attached.
    if (vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_4) == JNI_OK) return env;
    if (vm->AttachCurrentThreadAsDaemon(EnvOut{&env}, nullptr) == JNI_OK) return env;
    return nullptr;
}

jmethodID findMethod(JNIEnv* env, jobject object, const char* name, const char* signature) {
    jclass type = env->GetObjectClass(object);
    jmethodID id = env->GetMethodID(type, name, signature);
    env->DeleteLocalRef(type);
    if (!id) env->ExceptionClear();
    return id;
}

jstring newString(JNIEnv* env, const std::string& utf8) {
    std::vector<jchar> units;
    units.reserve(utf8.size());
    for (size_t at = 0; at < utf8.size();) {
        auto [point, length] = engine::decodeUtf8At(utf8, at);
        at += length;
        if (point > 0x10FFFF) point = 0xFFFD;
        if (point < 0x10000) {
            units.push_back(jchar(point));
        } else {
            // A surrogate pair: U+1F600 less 0x10000 is 0xF600, whose upper bits 0x3D give 0xD83D
            // and lower ten bits 0x200 give 0xDE00.
            units.push_back(jchar(0xD800 + ((point - 0x10000) >> 10)));
            units.push_back(jchar(0xDC00 + ((point - 0x10000) & 0x3FF)));
        }
    }
    return env->NewString(units.data(), jsize(units.size()));
}

bool threw(JNIEnv* env) {
    if (!env->ExceptionCheck()) return false;
    env->ExceptionClear();
    return true;
}

} // namespace java
