#pragma once

#include "core/HeroType.h"
#include "rules/LevelUp.h"
#include "ui/LevelUpLayer.h"

/// The level-up page of one card: one level per tap, priced from 10 silver; closing posts
/// "heroupdate".
class ShengJiLayer : public LevelUpLayer {
public:
    using LevelUpLayer::init;
    bool init(HeroType card);
    /// Raises the card by one level if the rules allow and the silver suffices.
    void menuPauseCallback(engine::Node* sender) override;

private:
    HeroType m_card; ///< only its id is used once the page is built
};
