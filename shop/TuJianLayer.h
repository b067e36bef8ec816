#pragma once

#include "engine/scene/Layer.h"
#include "engine/scene/PicturesAhead.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "engine/ui/WidgetLayer.h"

#include <string>
#include <vector>

/// The hero handbook: every catalogue hero, owned or not, as a scrolling grid of portraits in
/// two tabs (types 0 to 35 and 36 to 108). A portrait opens the details of the catalogue record.
/// The heroes the player owns no card of are greyed, the tabs not shown are dimmed, and a line
/// counts the tab's collection ("已收集 n/36", "已收集 n/72").
class TuJianLayer : public engine::Layer {
public:
    bool init() override;
    /// What its first frame draws, its first tab's portraits among them (texts aside): the page
    /// that opens it makes them ready from the press of its button.
    static std::vector<std::string> firstPictures();

    /// Fills the grid with the tab of the sender's tag (0 or 1); any other tag empties it.
    void menuPauseCallback(engine::ui::Widget* sender);
    /// Opens the details of the hero type of the sender's tag.
    void getHeroInfo(engine::ui::Widget* sender);
    void close();
    void onExit() override;

    /// The tag of the collection count.
    static constexpr int kCountTag = 900;

private:
    /// The details page's large pictures, while the handbook shows.
    engine::PicturesAhead m_picturesAhead;
    engine::RefPtr<engine::ui::ScrollView> m_gridPanel;
    engine::RefPtr<engine::ui::Button> m_tabs[2];
    engine::RefPtr<engine::ui::Text> m_count;
    engine::RefPtr<engine::ui::WidgetLayer> m_widgetLayer;
};
