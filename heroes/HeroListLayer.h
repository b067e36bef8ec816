#pragma once

#include "core/HeroType.h"
#include "engine/scene/ModalLayer.h"
#include "engine/ui/Widget.h"

#include <unordered_map>
#include <vector>

/// Picker modes: level-up (every card, each row opens its level-up page) and add (cards outside
/// the team, for an empty formation slot); any mode above 0 is the change mode.
inline constexpr int kPickerLevelUpMode = -1;
inline constexpr int kPickerAddMode = -2;
inline constexpr int kPickerChangeMode = 1;

/// The card picker: one row per owned card with one action button tagged with the card's index.
class HeroListLayer : public engine::ModalLayer {
public:
    using Layer::init;
    bool init(HeroType card, int mode);

    /// Builds the background, the rows from a fresh copy of the roster and the close button.
    void getHeros();
    /// Change mode: the tapped card takes the current card's team place and equipment.
    void menuCallback(engine::ui::Widget* sender);
    /// Add mode: hands the tapped card to the formation page through "addhero".
    void menuAddhero(engine::ui::Widget* sender);
    /// Level-up mode: opens the level-up page of the tapped card.
    void menuPauseCallback(engine::ui::Widget* sender);
    /// "heroupdate": rebuilds the whole page from the roster.
    void Heroupdate();
    void close();

private:
    /// The roster card that the row button stands for, while it is still the card the row
    /// showed; a row whose card was changed, consumed or renumbered away rebuilds the list and
    /// gives none.
    const HeroType* rowCard(const engine::ui::Widget* sender, const std::vector<HeroType>& roster);
    /// Refuses, with the notice, a card of a hero type already in the team.
    bool refusedBySameHero(const HeroType& chosen, const std::vector<HeroType>& roster);

    HeroType m_card;
    int m_mode = 0;
    /// What a row shows of its card: the player cannot tell apart cards that agree on these.
    struct RowCard {
        int type, level, exlevel;
        bool operator==(const RowCard&) const = default;
    };
    static RowCard rowCardOf(const HeroType& card) { return {card.type, card.level, card.exlevel}; }

    std::unordered_map<int, RowCard> m_rows; ///< by card index
};
