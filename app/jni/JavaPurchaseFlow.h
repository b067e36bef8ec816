#pragma once

#include "app/jni/JavaGlobalRef.h"

#include "engine/platform/PurchaseFlow.h"

#include <memory>

/// The currency store's purchases as calls of the host's org.cinnabar.game.CinnabarPurchases
/// object: startPurchase(pack, amount, price), on the game thread, from the tap.
class JavaPurchaseFlow : public engine::PurchaseFlow {
public:
    /// Empty (one line logged) when the object is null or lacks startPurchase(III)Z.
    static std::unique_ptr<JavaPurchaseFlow> create(JavaVM* vm, JNIEnv* env, jobject purchases);

    /// The host's answer; false (one line) when it threw.
    bool startPurchase(const engine::PurchaseRequest& request) override;

private:
    JavaPurchaseFlow(JavaVM* vm, JNIEnv* env, jobject purchases, jmethodID start);

    JavaGlobalRef m_purchases;
    jmethodID m_start;
};
