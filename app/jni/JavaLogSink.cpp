/*
 * Looks up the host logger's method once, then returns a closure that turns each line into a Java
 * string and passes it on from whichever thread logs.
 */
#include "app/jni/JavaLogSink.h"

#include "app/jni/JavaGlobalRef.h"
#include "app/jni/JavaThread.h"

#include <cstdio>
#include <memory>

namespace {

// The sink runs inside logLine, so it cannot log its own trouble: the line goes to stdout.
void toStandardOutput(const std::string& line) {
    std::fwrite(line.data(), 1, line.size(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

} // namespace

engine::LogSink JavaLogSink::create(JavaVM* vm, JNIEnv* env, jobject logger) {
    jmethodID log = logger ? java::findMethod(env, logger, "log", "(Ljava/lang/String;)V") : nullptr;
    if (!log) {
        engine::logLine(logger ? "no logger: the host's object has no method log(Ljava/lang/String;)V"
                               : "no logger: the host passed null");
        return {};
    }
    // Shared, since JavaGlobalRef cannot be copied: copies of the closure hold one reference, and
    // the last to go drops it.
    auto object = std::make_shared<JavaGlobalRef>(vm, env, logger);
    return [object, log](const std::string& line) {
        JNIEnv* e = java::envOfThisThread(object->vm());
        jstring text = e ? java::newString(e, line) : nullptr;
        if (!text) {
            if (e) java::threw(e); // OutOfMemoryError
            toStandardOutput(line);
            return;
        }
        e->CallVoidMethod(object->get(), log, text);
        // An attached native thread may not return to Java for a long time, so its local
        // references would pile up line by line.
        e->DeleteLocalRef(text);
        if (java::threw(e)) toStandardOutput(line);
    };
}
