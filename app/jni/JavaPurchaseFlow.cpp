/*
 * Forwards a purchase request to the host's Java object and reports whether the purchase began.
 * The method ID is found once, in create, so a host without the method is turned down at set-up
 * rather than at the first tap.
 */
#include "app/jni/JavaPurchaseFlow.h"

#include "app/jni/JavaThread.h"

#include "engine/base/Log.h"

std::unique_ptr<JavaPurchaseFlow> JavaPurchaseFlow::create(JavaVM* vm, JNIEnv* env, jobject purchases) {
    jmethodID start = purchases ? java::findMethod(env, purchases, "startPurchase", "(III)Z") : nullptr;
    if (!start) {
        engine::logLine(purchases ? "no purchase flow: the host's object has no method startPurchase(III)Z"
                                  : "no purchase flow: the host passed null");
        return nullptr;
    }
    // The constructor is private, out of reach for std::make_unique.
    return std::unique_ptr<JavaPurchaseFlow>(new JavaPurchaseFlow(vm, env, purchases, start));
}

JavaPurchaseFlow::JavaPurchaseFlow(JavaVM* vm, JNIEnv* env, jobject purchases, jmethodID start)
    : m_purchases(vm, env, purchases), m_start(start) {}

bool JavaPurchaseFlow::startPurchase(const engine::PurchaseRequest& request) {
    JNIEnv* env = java::envOfThisThread(m_purchases.vm());
    if (!env) return false;
    const bool started = env->CallBooleanMethod(m_purchases.get(), m_start, jint(request.product),
                                                jint(request.amount), jint(request.price)) == JNI_TRUE;
    // The returned value means nothing once the method has thrown, so the exception is checked
    // before started is used.
    if (!java::threw(env)) return started;
    engine::logLine("the host's purchase flow threw in startPurchase");
    return false;
}
