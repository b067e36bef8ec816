/*
 * Turns the caller's reference into one that outlives the native call creating it.
 */
#include "app/jni/JavaGlobalRef.h"

#include "app/jni/JavaThread.h"

JavaGlobalRef::JavaGlobalRef(JavaVM* vm, JNIEnv* env, jobject object)
    : m_vm(vm), m_object(env->NewGlobalRef(object)) {}

JavaGlobalRef::~JavaGlobalRef() {
    if (JNIEnv* env = java::envOfThisThread(m_vm)) env->DeleteGlobalRef(m_object);
}
