// The two entry points the phone host binds to: org.cinnabar.game.CinnabarRenderer.nativeInit
// (docs/phone-host.md).

#include "app/RendererInit.h"

#include <jni.h>

extern "C" {

JNIEXPORT jint JNI_OnLoad(JavaVM*, void*) { return JNI_VERSION_1_4; }

JNIEXPORT void JNICALL Java_org_cinnabar_game_CinnabarRenderer_nativeInit(JNIEnv*, jobject, jint w, jint h) {
    initRenderer(int(w), int(h));
}
}
