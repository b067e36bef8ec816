// The entry points the phone host binds to, all in org.cinnabar.game.CinnabarRenderer
// (docs/phone-host.md). Each converts its Java arguments and hands over to PhoneHost, which
// first checks that the call may run now, on this thread.

#include "app/jni/JavaSoundPlayer.h"
#include "app/jni/PhoneHost.h"

#include "engine/sdl/HeadlessPlatform.h"

#include <jni.h>

#include <string>

namespace {

using Stage = PhoneHost::Stage;

JavaVM* g_vm = nullptr;

std::string utf8(JNIEnv* env, jstring text) {
    if (!text) return {};
    const char* chars = env->GetStringUTFChars(text, nullptr);
    std::string copy = chars ? chars : "";
    if (chars) env->ReleaseStringUTFChars(text, chars);
    return copy;
}

jboolean touch(const char* entry, PhoneHost::TouchPhase phase, jint pointerId, jfloat x, jfloat y) {
    PhoneHost& host = PhoneHost::instance();
    if (!host.admit(entry, Stage::Started)) return JNI_FALSE;
    host.touch(phase, int(pointerId), float(x), float(y));
    return JNI_TRUE;
}

} // namespace

extern "C" {

// Image decoding and text measuring need no display: without them every picture would be
// missing and every page laid out with empty sizes.
JNIEXPORT jint JNI_OnLoad(JavaVM* vm, void*) {
    g_vm = vm;
    engine::installHeadlessPlatform();
    return JNI_VERSION_1_4;
}

JNIEXPORT void JNICALL Java_org_cinnabar_game_CinnabarRenderer_nativeInit(JNIEnv*, jobject, jint w, jint h) {
    PhoneHost& host = PhoneHost::instance();
    if (host.admit("nativeInit", Stage::Any)) host.init(int(w), int(h));
}

JNIEXPORT jboolean JNICALL Java_org_cinnabar_game_CinnabarRenderer_nativeSetDirectories(JNIEnv* env, jobject,
                                                                                        jstring writableDir,
                                                                                        jstring resourceDir) {
    PhoneHost& host = PhoneHost::instance();
    if (!host.admit("nativeSetDirectories", Stage::BeforeStart)) return JNI_FALSE;
    return host.setDirectories(utf8(env, writableDir), utf8(env, resourceDir)) ? JNI_TRUE : JNI_FALSE;
}

JNIEXPORT jboolean JNICALL Java_org_cinnabar_game_CinnabarRenderer_nativeSetFontDirectory(JNIEnv* env,
                                                                                          jobject,
                                                                                          jstring fontDir) {
    PhoneHost& host = PhoneHost::instance();
    if (!host.admit("nativeSetFontDirectory", Stage::BeforeStart)) return JNI_FALSE;
    return host.setFontDirectory(utf8(env, fontDir)) ? JNI_TRUE : JNI_FALSE;
}

JNIEXPORT jboolean JNICALL Java_org_cinnabar_game_CinnabarRenderer_nativeSetSeed(JNIEnv*, jobject,
                                                                                 jlong seed) {
    PhoneHost& host = PhoneHost::instance();
    return host.admit("nativeSetSeed", Stage::BeforeStart) && host.setSeed(int64_t(seed)) ? JNI_TRUE
                                                                                          : JNI_FALSE;
}

JNIEXPORT jboolean JNICALL Java_org_cinnabar_game_CinnabarRenderer_nativeSetSound(JNIEnv* env, jobject,
                                                                                  jobject sound) {
    PhoneHost& host = PhoneHost::instance();
    if (!host.admit("nativeSetSound", Stage::BeforeStart)) return JNI_FALSE;
    auto player = JavaSoundPlayer::create(g_vm, env, sound);
    if (!player) return JNI_FALSE;
    host.setSoundPlayer(std::move(player));
    return JNI_TRUE;
}

JNIEXPORT jint JNICALL Java_org_cinnabar_game_CinnabarRenderer_nativeFrame(JNIEnv* env, jobject,
                                                                           jdouble seconds, jobject pixels) {
    PhoneHost& host = PhoneHost::instance();
    if (!host.admit("nativeFrame", Stage::Started)) return jint(PhoneHost::Frame::Refused);
    uint8_t* address = nullptr;
    size_t capacity = 0;
    if (pixels) {
        address = static_cast<uint8_t*>(env->GetDirectBufferAddress(pixels));
        const jlong bytes = env->GetDirectBufferCapacity(pixels);
        if (!address || bytes < 0) {
            host.refuseCall("nativeFrame refused: the pixels are not a direct ByteBuffer");
            return jint(PhoneHost::Frame::Refused);
        }
        capacity = size_t(bytes);
    }
    return jint(host.frame(double(seconds), address, capacity));
}

JNIEXPORT jboolean JNICALL Java_org_cinnabar_game_CinnabarRenderer_nativeTouchBegan(JNIEnv*, jobject, jint id,
                                                                                    jfloat x, jfloat y) {
    return touch("nativeTouchBegan", PhoneHost::TouchPhase::Began, id, x, y);
}

JNIEXPORT jboolean JNICALL Java_org_cinnabar_game_CinnabarRenderer_nativeTouchMoved(JNIEnv*, jobject, jint id,
                                                                                    jfloat x, jfloat y) {
    return touch("nativeTouchMoved", PhoneHost::TouchPhase::Moved, id, x, y);
}

JNIEXPORT jboolean JNICALL Java_org_cinnabar_game_CinnabarRenderer_nativeTouchEnded(JNIEnv*, jobject, jint id,
                                                                                    jfloat x, jfloat y) {
    return touch("nativeTouchEnded", PhoneHost::TouchPhase::Ended, id, x, y);
}

JNIEXPORT jboolean JNICALL Java_org_cinnabar_game_CinnabarRenderer_nativeTouchCancelled(JNIEnv*, jobject,
                                                                                        jint id, jfloat x,
                                                                                        jfloat y) {
    return touch("nativeTouchCancelled", PhoneHost::TouchPhase::Cancelled, id, x, y);
}

JNIEXPORT jboolean JNICALL Java_org_cinnabar_game_CinnabarRenderer_nativeKeyBack(JNIEnv*, jobject) {
    PhoneHost& host = PhoneHost::instance();
    if (!host.admit("nativeKeyBack", Stage::Started)) return JNI_FALSE;
    host.keyBack();
    return JNI_TRUE;
}

JNIEXPORT jboolean JNICALL Java_org_cinnabar_game_CinnabarRenderer_nativeOnPause(JNIEnv*, jobject) {
    PhoneHost& host = PhoneHost::instance();
    if (!host.admit("nativeOnPause", Stage::Started)) return JNI_FALSE;
    host.enterBackground();
    return JNI_TRUE;
}

JNIEXPORT jboolean JNICALL Java_org_cinnabar_game_CinnabarRenderer_nativeOnResume(JNIEnv*, jobject) {
    PhoneHost& host = PhoneHost::instance();
    if (!host.admit("nativeOnResume", Stage::Started)) return JNI_FALSE;
    host.enterForeground();
    return JNI_TRUE;
}
}
