#pragma once

#include "engine/base/JsonValue.h"
#include "engine/scene/ModalLayer.h"
#include "engine/scene/PicturesAhead.h"
#include "engine/ui/TableView.h"

/// The stage list of one stage-mode city: a modal pop-up over the world map with one table cell
/// per stage; tapping a cell starts that stage's battle, the close button removes the list. Won
/// stages carry a seal, and a pointer marks the first stage not won yet. While it shows, the
/// pictures of its battles' first frame are made ready, so that frame neither decodes nor uploads.
class FightLayer : public engine::ModalLayer,
                   public engine::ui::TableViewDataSource,
                   public engine::ui::TableViewDelegate {
public:
    /// The list's ground, a full-screen picture.
    static constexpr const char* kGround = "zhanyi.png";
    /// A cell's children.
    static constexpr int kBackgroundTag = 789;
    static constexpr int kNameTag = 400;
    static constexpr int kRewardTag = 401;
    static constexpr int kDropTag = 402;
    /// The won stage's seal in a row.
    static constexpr int kWonTag = 403;

    using Layer::init;
    /// Builds the list of the city (index 0 to 20) from "map_<city>.json".
    bool init(int cityIndex);
    /// Loads the city's stage records; a missing or unparsable file leaves them null.
    void readJson();
    /// Removes the list and everything on it.
    void close(engine::Node* sender);

    size_t numberOfCellsInTableView(engine::ui::TableView* table) override;
    engine::Size tableCellSizeForIndex(engine::ui::TableView* table, size_t index) override;
    engine::RefPtr<engine::ui::TableViewCell> tableCellAtIndex(engine::ui::TableView* table,
                                                               size_t index) override;
    void tableCellTouched(engine::ui::TableView* table, engine::ui::TableViewCell* cell) override;
    /// The pictures made ready for its battles' first frame so far.
    const engine::PreparedTextures& battlePictures() const { return m_battlePictures.textures(); }

private:
    /// Shows the row's won seal or the pointer to the next stage (rows are reused).
    void markProgress(engine::Node& cell, int stage) const;

    engine::JsonValue m_stageRecords;
    int m_cityIndex = 0;
    engine::PicturesAhead m_battlePictures;
};
