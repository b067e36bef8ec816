/*
 * Answers a purchase request by logging its product, amount and price on one line and returning
 * false, so nothing is bought.
 */
#include "hosts/desktop/DesktopPurchaseFlow.h"

#include "engine/base/Log.h"

#include <string>

bool DesktopPurchaseFlow::startPurchase(const engine::PurchaseRequest& request) {
    engine::logLine("purchase of product " + std::to_string(request.product) + " (" +
                    std::to_string(request.amount) + " for " + std::to_string(request.price) +
                    "): not sold on the desktop");
    return false;
}
