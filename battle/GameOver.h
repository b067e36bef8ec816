#pragma once

#include "engine/scene/Layer.h"

#include <string>
#include <vector>

/// The modal result of a battle over the frozen battlefield: the rewards of a victory or the
/// failure picture, and the OK button that closes the battle.
class GameOver : public engine::Layer {
public:
    explicit GameOver(bool victory);

    bool init() override;
    /// Pays silver and experience and shows them with the dropped card and item (victory only).
    void setData(int experience, int silver, int cardValue, int equipmentValue);
    /// The pictures the first frame of a battle's result may draw, won or lost, with the drops
    /// of the stage's card and equipment values (a random card drawn at the victory aside).
    static std::vector<std::string> firstFramePictures(int cardValue, int equipmentValue);
    /// The OK button: shows the bottom menu again and closes the battle, this layer with it.
    void nextCallback(engine::Node* sender);

    void registerWithTouchDispatcher() override;
    bool onTouchBegan(engine::Touch* touch) override;

    bool isVictory() const { return m_victory; }

private:
    bool m_victory;
};
