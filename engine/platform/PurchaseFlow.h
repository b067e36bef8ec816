#pragma once

namespace engine {

/// One product the player asked to buy: which one, what it credits and what it costs.
struct PurchaseRequest {
    int product = 0; ///< the product's place in the game's list
    int amount = 0;  ///< the in-game currency it credits
    int price = 0;   ///< what the player pays, in whole units of the store's money
};

/// The host's payment flow, outside the game. A completed payment reaches the game as the host
/// stores the new balance and tells the game, as the host's documentation describes.
class PurchaseFlow {
public:
    virtual ~PurchaseFlow() = default;
    /// Starts paying for the product; false when no purchase can be made on this host. A started
    /// purchase completes, or is abandoned, later, outside this call.
    virtual bool startPurchase(const PurchaseRequest& request) = 0;
};

} // namespace engine
