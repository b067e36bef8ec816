// The entry points the phone host binds to, all in org.cinnabar.game.CinnabarRenderer
// (docs/phone-host.md). Each converts its Java arguments and hands over to PhoneHost, which
// first checks that the call may run now, on this thread.

#include "app/jni/JavaLogSink.h"
#include "app/jni/JavaPurchaseFlow.h"
#include "app/jni/JavaSoundPlayer.h"
#include "app/jni/PhoneHost.h"

#include "engine/platform/Platform.h"
#include "engine/sdl/HeadlessPlatform.h"

#include <jni.h>

#include <string>

namespace {

using Stage = PhoneHost::Stage;

// Set in JNI_OnLoad, which the machine runs before it calls any entry point, and handed to the
// Java wrappers, which need it to reach the environment of whatever thread they are called on.
JavaVM* g_vm = nullptr;

// Copies the text, so nothing borrowed from the machine is held past the return. Null gives an
// empty string, which setDirectories reads as leaving that directory as it is.
std::string utf8(JNIEnv* env, jstring text) {
    if (!text) return {};
    const char* chars = env->GetStringUTFChars(text, nullptr);
    std::string copy = chars ? chars : "";
    if (chars) env->ReleaseStringUTFChars(text, chars);
    return copy;
}

// The shared body of the four touch entries. The coordinates are still surface pixels here; the
// host maps them to the design. The answer says whether the call was let in, not whether the touch
// hit something.
jboolean touch(const char* entry, PhoneHost::TouchPhase phase, jint pointerId, jfloat x, jfloat y) {
    PhoneHost& host = PhoneHost::instance();
    // The guard needs its name: as a variable it holds the host's lock until the return, while a
    // bare temporary would release it before the touch is handled.
    auto call = host.enter(entry, Stage::Started);
    if (!call) return JNI_FALSE;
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

// Does not go through enter like the other entries: init takes the lock itself and serves both the
// first start and each later surface, so no single stage fits it.
JNIEXPORT jint JNICALL Java_org_cinnabar_game_CinnabarRenderer_nativeInit(JNIEnv*, jobject, jint w, jint h) {
    return jint(PhoneHost::instance().init(int(w), int(h)));
}

JNIEXPORT jboolean JNICALL Java_org_cinnabar_game_CinnabarRenderer_nativeSetDirectories(JNIEnv* env, jobject,
                                                                                        jstring writableDir,
                                                                                        jstring resourceDir) {
    PhoneHost& host = PhoneHost::instance();
    auto call = host.enter("nativeSetDirectories", Stage::BeforeStart);
    // A refused call stops at the &&, before the Java strings are converted.
    return call && host.setDirectories(utf8(env, writableDir), utf8(env, resourceDir)) ? JNI_TRUE : JNI_FALSE;
}

JNIEXPORT jboolean JNICALL Java_org_cinnabar_game_CinnabarRenderer_nativeSetFontDirectory(JNIEnv* env,
                                                                                          jobject,
                                                                                          jstring fontDir) {
    PhoneHost& host = PhoneHost::instance();
    auto call = host.enter("nativeSetFontDirectory", Stage::BeforeStart);
    // A null folder arrives as an empty string, which skips the directory check and is handed to
    // the font registry as it is.
    return call && host.setFontDirectory(utf8(env, fontDir)) ? JNI_TRUE : JNI_FALSE;
}

JNIEXPORT jboolean JNICALL Java_org_cinnabar_game_CinnabarRenderer_nativeSetSeed(JNIEnv*, jobject,
                                                                                 jlong seed) {
    PhoneHost& host = PhoneHost::instance();
    auto call = host.enter("nativeSetSeed", Stage::BeforeStart);
    // Passed on at its full 64 bits: cut to 32 here, 4294967296 would become 0 and slip through
    // the range check in setSeed.
    return call && host.setSeed(int64_t(seed)) ? JNI_TRUE : JNI_FALSE;
}

JNIEXPORT jboolean JNICALL Java_org_cinnabar_game_CinnabarRenderer_nativeSetSound(JNIEnv* env, jobject,
                                                                                  jobject sound) {
    PhoneHost& host = PhoneHost::instance();
    auto call = host.enter("nativeSetSound", Stage::BeforeStart);
    if (!call) return JNI_FALSE;
    auto player = JavaSoundPlayer::create(g_vm, env, sound);
    // create has already logged the reason; a player set by an earlier call stays in place.
    if (!player) return JNI_FALSE;
    // Only stored for now: the host installs it when nativeInit starts the game. Until then
    // another successful call replaces it.
    host.setSoundPlayer(std::move(player));
    return JNI_TRUE;
}

JNIEXPORT jboolean JNICALL Java_org_cinnabar_game_CinnabarRenderer_nativeSetPurchases(JNIEnv* env, jobject,
                                                                                      jobject purchases) {
    auto call = PhoneHost::instance().enter("nativeSetPurchases", Stage::BeforeStart);
    if (!call) return JNI_FALSE;
    auto flow = JavaPurchaseFlow::create(g_vm, env, purchases);
    if (!flow) return JNI_FALSE;
    // Unlike the sound player, the flow goes to the platform at once; PhoneHost lends only its
    // lock and its check of the stage.
    engine::Platform::instance().setPurchaseFlow(std::move(flow));
    return JNI_TRUE;
}

// Best called before the other setters, whose refusals otherwise go wherever the current sink
// sends them. A logger that cannot be used leaves that sink in place.
JNIEXPORT jboolean JNICALL Java_org_cinnabar_game_CinnabarRenderer_nativeSetLogger(JNIEnv* env, jobject,
                                                                                   jobject logger) {
    auto call = PhoneHost::instance().enter("nativeSetLogger", Stage::BeforeStart);
    if (!call) return JNI_FALSE;
    engine::LogSink sink = JavaLogSink::create(g_vm, env, logger);
    if (!sink) return JNI_FALSE;
    engine::setLogSink(std::move(sink));
    return JNI_TRUE;
}

// Runs one step of the game and, given pixels, fills them with the picture. The result is the
// number of a PhoneHost::Frame, where Refused covers both a call at the wrong time and a buffer
// that will not do.
JNIEXPORT jint JNICALL Java_org_cinnabar_game_CinnabarRenderer_nativeFrame(JNIEnv* env, jobject,
                                                                           jdouble seconds, jobject pixels) {
    PhoneHost& host = PhoneHost::instance();
    auto call = host.enter("nativeFrame", Stage::Started);
    if (!call) return jint(PhoneHost::Frame::Refused);
    // For null pixels these stay null and zero, which frame takes as a step without drawing.
    uint8_t* address = nullptr;
    size_t capacity = 0;
    if (pixels) {
        address = static_cast<uint8_t*>(env->GetDirectBufferAddress(pixels));
        const jlong bytes = env->GetDirectBufferCapacity(pixels);
        // JNI answers a null address or a capacity of -1 for a buffer that lives on the Java heap,
        // where native code has no fixed address to write to.
        if (!address || bytes < 0) {
            host.refuseCall("nativeFrame refused: the pixels are not a direct ByteBuffer");
            return jint(PhoneHost::Frame::Refused);
        }
        // Goes along so that frame can compare it with the picture's size before a byte is
        // written.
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

// True means that the key was delivered, not that the game has ended; an end shows as Ended in the
// result of nativeFrame.
JNIEXPORT jboolean JNICALL Java_org_cinnabar_game_CinnabarRenderer_nativeKeyBack(JNIEnv*, jobject) {
    PhoneHost& host = PhoneHost::instance();
    auto call = host.enter("nativeKeyBack", Stage::Started);
    if (!call) return JNI_FALSE;
    host.keyBack();
    return JNI_TRUE;
}

// True for a repeated pause too, which changes nothing. The first one returns after the game has
// saved.
JNIEXPORT jboolean JNICALL Java_org_cinnabar_game_CinnabarRenderer_nativeOnPause(JNIEnv*, jobject) {
    PhoneHost& host = PhoneHost::instance();
    auto call = host.enter("nativeOnPause", Stage::Started);
    if (!call) return JNI_FALSE;
    host.enterBackground();
    return JNI_TRUE;
}

// A resume with no pause before it is let in and changes nothing.
JNIEXPORT jboolean JNICALL Java_org_cinnabar_game_CinnabarRenderer_nativeOnResume(JNIEnv*, jobject) {
    PhoneHost& host = PhoneHost::instance();
    auto call = host.enter("nativeOnResume", Stage::Started);
    if (!call) return JNI_FALSE;
    host.enterForeground();
    return JNI_TRUE;
}

// True comes only after the commit writer has been waited for. False covers a refused call, an
// unknown pack and a refused credit; the pack has not been credited then, and the payment remains
// the host's to report again.
JNIEXPORT jboolean JNICALL Java_org_cinnabar_game_CinnabarRenderer_nativePurchaseCompleted(JNIEnv*, jobject,
                                                                                           jint pack) {
    PhoneHost& host = PhoneHost::instance();
    auto call = host.enter("nativePurchaseCompleted", Stage::Started);
    return call && host.completePurchase(int(pack)) ? JNI_TRUE : JNI_FALSE;
}
}
