#pragma once

#include "core/HeroType.h"
#include "heroes/HeroListRow.h"

#include "engine/scene/ModalLayer.h"
#include "engine/scene/PicturesAhead.h"
#include "engine/ui/Widget.h"

#include <deque>
#include <functional>
#include <string>
#include <vector>

namespace engine::ui {
class ScrollView;
}

/// Picker modes: level-up (every card, each row opens its level-up page) and add (cards outside
/// the team, for an empty formation slot); any mode above 0 is the change mode.
inline constexpr int kPickerLevelUpMode = -1;
inline constexpr int kPickerAddMode = -2;
inline constexpr int kPickerChangeMode = 1;

/// The card picker: one row per owned card with one action button tagged with the card's id.
/// Only the rows in view (and one past each edge) are made; scrolling moves the rows that left
/// the view to the cards that came into it, so a picker of 10,000 cards holds as many nodes as
/// one of 20.
class HeroListLayer : public engine::ModalLayer {
public:
    using Layer::init;
    bool init(HeroType card, int mode);
    /// What the first frame of the picker in the mode draws, for the player's cards now (texts
    /// aside): the page that opens it makes them ready ahead.
    static std::vector<std::string> firstPictures(int mode);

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
    void onExit() override;

private:
    /// The roster card that the row button stands for, while it is still the card the row
    /// showed; a row whose card was changed, consumed or renumbered away rebuilds the list and
    /// gives none.
    const HeroType* rowCard(const engine::ui::Widget* sender, const std::vector<HeroType>& roster);
    /// Refuses, with the notice, a card of a hero type already in the team.
    bool refusedBySameHero(const HeroType& chosen, const std::vector<HeroType>& roster);

    /// The cards of the rows the list's first frame shows in the mode.
    static void forEachFirstRow(int mode, const std::function<void(const HeroType&)>& visit);
    /// Gives the rows in view (and one past each edge) their cards, reusing the rows that left.
    void placeRows();
    void addRow();

    HeroType m_card;
    int m_mode = 0;
    std::vector<HeroListEntry> m_listed; ///< the listed cards, in row order
    std::deque<HeroListRow> m_rows;      ///< the rows made, a view's worth and two; never move
    engine::ui::ScrollView* m_list = nullptr;
    int m_rowHeight = 0;
    engine::PicturesAhead m_picturesAhead;
};
