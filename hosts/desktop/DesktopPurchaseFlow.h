#pragma once

#include "engine/platform/PurchaseFlow.h"

/// The desktop sells nothing: every purchase is refused (the game then says purchases are made
/// on the phone) with one diagnostic line naming the product.
class DesktopPurchaseFlow : public engine::PurchaseFlow {
public:
    bool startPurchase(const engine::PurchaseRequest& request) override;
};
