#pragma once

#include "core/HeroType.h"
#include "ui/PopupLayer.h"

#include "engine/ui/Text.h"

/// The strengthening page of one team card: each tap consumes another copy of the same hero
/// that is not in the team and raises the card's grade by one, up to grade 10. A line says what
/// it needs (a second card of the same hero) or that it has it, before any tap.
class QiangHuaLayer : public PopupLayer {
public:
    using PopupLayer::init;
    bool init(HeroType card);
    /// Material scan: shows the material's head in the slot while another copy of the card is
    /// owned outside the team.
    void getHeros();
    /// One strengthening attempt.
    void qianghua(engine::Node* sender);
    /// Removes the page; after a strengthening it first posts "heroupdate", so the hero page
    /// beneath shows the card's new totals (they count up as the page goes).
    void close(engine::Node* sender) override;

    /// The tag of the material's slot (it shows the material's head).
    static constexpr int kMaterialSlotTag = 111;
    /// The tag of the line that says what the page needs.
    static constexpr int kNeedTag = 112;

private:
    HeroType m_card; ///< read again from the roster after every strengthening
    bool m_materialReady = false;
    bool m_strengthened = false;
    engine::RefPtr<engine::ui::Text> m_need;
};
