#pragma once

#include "core/HeroType.h"
#include "engine/scene/Layer.h"
#include "engine/scene/PicturesAhead.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/PageView.h"
#include "engine/ui/Text.h"
#include "engine/ui/WidgetLayer.h"
#include "ui/CountedNumber.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

/// The hero page: the team's cards one per page, with stats and the six equipment slots, and
/// the change, level-up and strengthening buttons for the card shown.
class HeroLayer : public engine::Layer {
public:
    /// Tags of the pages, of a page's widgets (its layout file's) and of the bottom buttons.
    static constexpr int kFirstPageTag = 101;
    static constexpr int kCardTag = 2;
    static constexpr int kFirstSlotButtonTag = 3;
    static constexpr int kHpTag = 9;
    static constexpr int kApTag = 10;
    static constexpr int kNameTag = 11;
    static constexpr int kFirstSlotImageTag = 80;
    static constexpr int kChangeButtonTag = 11;
    static constexpr int kLevelUpButtonTag = 12;
    static constexpr int kStrengthenButtonTag = 13;

    bool init() override;
    /// What its first frame draws, for the player's cards and items now (texts aside): the page
    /// that opens it makes them ready from the press of its button.
    static std::vector<std::string> firstPictures();

    /// One page per team member, in roster order, tagged 101 + n.
    void getHeros();
    /// Card picture: the details of the current card.
    void getHeroInfo(engine::ui::Widget* sender);
    /// Equipment slot (the sender's tag, 0 to 5): the equipment list of that slot.
    void menuCallback(engine::ui::Widget* sender);
    /// Bottom buttons by tag: 11 picker, 12 level-up, 13 strengthening.
    void Shengji(engine::ui::Widget* sender);
    /// "heroupdate", "changehero", "change": every page shows its card afresh.
    void updateHero(std::optional<int> object);
    void changeHero(std::optional<int> object);
    void changeState(std::optional<int> object);

    void onExit() override;

    engine::ui::PageView* pageView() const { return m_pageView.get(); }
    /// The details page's large pictures made ready while this page shows.
    const engine::PreparedTextures& detailsPictures() const { return m_detailsPictures.textures(); }

private:
    /// What a refresh rewrites on one page; kept because the slot buttons take tags 0 to 5,
    /// which the card picture (tag 2) and other widgets share.
    struct PageWidgets {
        engine::RefPtr<engine::ui::ImageView> card;
        engine::RefPtr<engine::ui::ImageView> frame;
        engine::RefPtr<engine::ui::Text> name, hp, ap;
        std::array<engine::RefPtr<engine::ui::ImageView>, kHeroSlots> slots;
        int id = 0; ///< the card shown (its id); 0 on a blank page
        /// The health and attack as shown: an item or a level that changes them counts up.
        std::optional<CountedNumber> hpShown, apShown;
    };

    /// The row of dots under the card: one for each card of the team, the one shown filled.
    void showPageDots();

    /// The card on the page shown, from a fresh copy of the roster, found again by its id. When
    /// the team holds another card there (another page consumed or changed a team card), the
    /// pages are shown afresh and there is none, so a tap never acts on a card other than the one
    /// it showed.
    std::optional<HeroType> currentCard();
    /// Makes the details page's large pictures ready over the frames after this page's first and
    /// holds them while this page shows: they do not fit the cache's limit beside this page's
    /// own, and decoding and uploading them in the details page's first frame took it over one
    /// frame.
    void prepareDetailsPictures();
    /// Adds a pop-up for the current card, if there is one.
    template <class Popup, class... Extra> void openForCurrent(int zOrder, Extra... extra);

    engine::RefPtr<engine::ui::WidgetLayer> m_widgets;
    engine::RefPtr<engine::ui::PageView> m_pageView;
    std::vector<PageWidgets> m_pages;
    std::vector<engine::RefPtr<engine::ui::ImageView>> m_dots;
    engine::PicturesAhead m_detailsPictures;
};
