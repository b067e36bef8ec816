/*
 * Credits before it notifies, so whoever hears "buy" already finds the new balance.
 */
#include "app/PurchaseDelivery.h"

#include "rules/PremiumPacks.h"

#include "engine/scene/NotificationCenter.h"

bool deliverPurchase(int pack) {
    if (!PremiumPacks::credit(pack)) return false;
    engine::NotificationCenter::instance().postNotification("buy");
    return true;
}
