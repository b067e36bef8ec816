#pragma once

#include "core/HeroType.h"
#include "ui/PopupLayer.h"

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

private:
    HeroType m_card; ///< read again from the roster after every strengthening
    bool m_materialReady = false;
};
