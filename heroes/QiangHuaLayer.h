#pragma once

#include "core/HeroType.h"
#include "ui/PopupLayer.h"

#include <vector>

/// The strengthening page of one team card: each tap consumes another copy of the same hero
/// that is not in the team and raises the card's grade by one, up to grade 10.
class QiangHuaLayer : public PopupLayer {
public:
    using PopupLayer::init;
    bool init(HeroType card);
    /// Material scan: shows the material's head in the slot while another copy of the card is
    /// owned outside the team.
    void getHeros();
    /// One strengthening attempt.
    void qianghua(engine::Node* sender);

    /// Refused: a save file it changes could not be read at start (the player was told).
    enum class Outcome { Strengthened, NoMaterial, NotOwned, TopGrade, Refused };
    /// Consumes another copy of the card's hero that is not in the team and raises the grade of
    /// the roster card with the card's index by one, up to 10; strengthened receives that card
    /// afterwards (the removal may renumber it).
    static Outcome strengthen(const HeroType& card, HeroType* strengthened = nullptr);
    /// Whether other can be consumed to strengthen card.
    static bool isMaterial(const HeroType& card, const HeroType& other);

private:
    HeroType m_card; ///< read again from the roster after every strengthening
    bool m_materialReady = false;
};
