// The two entry points the phone host binds to: org.cinnabar.game.CinnabarRenderer.nativeInit
// (docs/phone-host.md).

#include "app/RendererInit.h"

#include "engine/sdl/HeadlessPlatform.h"

#include <jni.h>

extern "C" {

// Image decoding and text measuring need no display: without them every picture would be
// missing and every page laid out with empty sizes.
JNIEXPORT jint JNI_OnLoad(JavaVM*, void*) {
    engine::installHeadlessPlatform();
    return JNI_VERSION_1_4;
}

JNIEXPORT void JNICALL Java_org_cinnabar_game_CinnabarRenderer_nativeInit(JNIEnv*, jobject, jint w, jint h) {
    initRenderer(int(w), int(h));
}
}
