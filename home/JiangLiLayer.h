#pragma once

#include "engine/scene/ModalLayer.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Widget.h"

#include <string>
#include <vector>

/// The level rewards: a gift of silver and premium currency for every ten player levels up to 90
/// and one extra gift, each paid once; claimed gifts are remembered in the settings store.
class JiangLiLayer : public engine::ModalLayer {
public:
    bool init() override;
    /// What its first frame draws, for the player's cards and items now (texts aside): the page
    /// that opens it makes them ready from the press of its button.
    static std::vector<std::string> firstPictures();

    /// Pays the gift of the row whose index is the tapped button's tag.
    void menuPauseCallback(engine::ui::Widget* sender);
    /// An inactive claim button: nothing.
    void menuCallback(engine::ui::Widget* sender);
    /// Removes the page.
    void close(engine::Node* sender);

    engine::ui::ScrollView* list() const { return m_list.get(); }

private:
    engine::RefPtr<engine::ui::ScrollView> m_list;
};
