#pragma once

#include <jni.h>

#include <string>

/// What every call from the library into the host's Java objects needs: the calling thread's
/// environment, the object's methods, and strings the machine accepts.
namespace java {

/// The calling thread's environment, attaching the thread (as a daemon, so it never holds up
/// the machine's exit) on its first call; null when it cannot be attached.
JNIEnv* envOfThisThread(JavaVM* vm);

/// The object's method, or null with the pending NoSuchMethodError cleared.
jmethodID findMethod(JNIEnv* env, jobject object, const char* name, const char* signature);

/// A Java string of UTF-8 text, malformed bytes read as U+FFFD (the machine's own conversion
/// takes modified UTF-8 only, and a phone's aborts on anything else); null when out of memory.
jstring newString(JNIEnv* env, const std::string& utf8);

/// True, the exception cleared, when the last call threw.
bool threw(JNIEnv* env);

} // namespace java
