#pragma once

#include "engine/scene/Layer.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/WidgetLayer.h"

/// The hero handbook: every catalogue hero, owned or not, as a scrolling grid of portraits in
/// two tabs (types 0 to 35 and 36 to 108). A portrait opens the details of the catalogue record.
class TuJianLayer : public engine::Layer {
public:
    bool init() override;

    /// Fills the grid with the tab of the sender's tag (0 or 1); any other tag empties it.
    void menuPauseCallback(engine::ui::Widget* sender);
    /// Opens the details of the hero type of the sender's tag.
    void getHeroInfo(engine::ui::Widget* sender);
    void close();

private:
    engine::RefPtr<engine::ui::ScrollView> m_gridPanel;
    engine::RefPtr<engine::ui::WidgetLayer> m_widgetLayer;
};
