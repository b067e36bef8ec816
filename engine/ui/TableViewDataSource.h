#pragma once

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

#include <cstddef>

namespace engine::ui {

class TableView;
class TableViewCell;

/// What a TableView shows: how many cells, how large, and each cell.
class TableViewDataSource {
public:
    virtual ~TableViewDataSource() = default;
    virtual size_t numberOfCellsInTableView(TableView* table) = 0;
    virtual Size tableCellSizeForIndex(TableView* table, size_t idx) = 0;
    /// The cell for the record idx: table->dequeueCell() if it gives one, else a new cell.
    virtual RefPtr<TableViewCell> tableCellAtIndex(TableView* table, size_t idx) = 0;
};

} // namespace engine::ui
