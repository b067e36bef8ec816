#pragma once

#include "engine/base/Log.h"

#include <jni.h>

/// The library's diagnostic lines as calls of the host's org.cinnabar.game.CinnabarLog object
/// (its logger), on whichever thread logs, attached to the virtual machine as needed.
namespace JavaLogSink {

/// The sink for engine::setLogSink; empty (one line to standard output) when the object is null
/// or has no log(String). A line the logger throws on, or that no thread can hand over, goes to
/// standard output instead.
engine::LogSink create(JavaVM* vm, JNIEnv* env, jobject logger);

} // namespace JavaLogSink
