#pragma once

#include "core/HeroType.h"
#include "core/ZhuangBeiType.h"
#include "engine/scene/ModalLayer.h"
#include "engine/scene/PicturesAhead.h"
#include "engine/ui/ScrollView.h"

#include <optional>
#include <string>
#include <vector>

/// The equipment list of a card's slot (slot 0 to 5: a row's button puts the item on the card),
/// or of every owned item (slot -1: a row's button opens the item's level-up page).
class ZhuangBeiListLayer : public engine::ModalLayer {
public:
    using Layer::init;
    /// The card and slot to fill and the item the slot holds now (kept only for rebuilds).
    bool init(HeroType card, int slot, ZhuangBeiType item);
    /// Keeps the card, slot and slot item and builds the page from a fresh copy of the inventory.
    void setData(HeroType card, int slot, ZhuangBeiType item);
    /// What the first frame of the list of every item draws, for the player's items now (texts
    /// aside): the page that opens it makes them ready from the press of its button.
    static std::vector<std::string> firstPictures();
    /// Equip mode: puts the item tagged on the sender on the card, posts "change" and closes.
    void menuPauseCallback(engine::Node* sender);
    /// Level-up mode: opens the level-up page of the item tagged on the sender.
    void Shengji(engine::Node* sender);
    /// On "zhuangupdate": rebuilds the page with the new levels.
    void Zhuangupdate();
    void close(engine::Node* sender);
    void onExit() override;

private:
    void addRow(engine::ui::ScrollView& list, const ZhuangBeiType& item, float bottom, float rowHeight);
    /// Adds a stat's figure; the item being levelled counts it up from the figure it showed.
    void addFigure(engine::ui::ScrollView& list, int itemId, int value, int before, engine::Vec2 at);

    HeroType m_card;
    int m_slot = -1;
    ZhuangBeiType m_slotItem;
    engine::RefPtr<engine::ui::ScrollView> m_list;
    /// The item whose level-up page is open, as its row showed it, until the rebuild counts it.
    std::optional<ZhuangBeiType> m_levelling;
    /// In level-up mode, the level-up page's ground while the list shows.
    engine::PicturesAhead m_picturesAhead;
};
