#pragma once

#include <jni.h>

/// A global reference to one of the host's objects, so the library may call it on any thread
/// for as long as it keeps it; dropped with its holder, on whichever thread that happens.
class JavaGlobalRef {
public:
    JavaGlobalRef(JavaVM* vm, JNIEnv* env, jobject object);
    ~JavaGlobalRef();
    JavaGlobalRef(const JavaGlobalRef&) = delete;
    JavaGlobalRef& operator=(const JavaGlobalRef&) = delete;

    jobject get() const { return m_object; }
    JavaVM* vm() const { return m_vm; }

private:
    JavaVM* m_vm;
    jobject m_object;
};
