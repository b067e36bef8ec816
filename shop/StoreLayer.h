#pragma once

#include "engine/scene/ModalLayer.h"

#include <optional>

/// The currency store: six packs of the premium currency with their prices, modal over every
/// page. A pack tap asks the host's purchase flow to sell the pack; the host stores the new
/// balance under "coin" and posts "buy" once a payment completes.
class StoreLayer : public engine::ModalLayer {
public:
    bool init() override;

    /// Starts the purchase of the pack of the tapped button's tag; a host that sells nothing
    /// gets the notice that purchases are made on the phone.
    void buyCallback(engine::Node* sender);
    /// Takes the premium balance from the settings store into the profile.
    void onBuy(std::optional<int>);
    void close(engine::Node* sender);

    /// Claims every touch before the pages' menus, so that only its own reach the player.
    void registerWithTouchDispatcher() override;
    void onExit() override;
};
