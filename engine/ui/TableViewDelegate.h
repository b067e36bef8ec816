#pragma once

namespace engine::ui {

class TableView;
class TableViewCell;

/// Hears taps on the cells of a TableView.
class TableViewDelegate {
public:
    virtual ~TableViewDelegate() = default;
    /// A touch began and ended on the cell without scrolling the table.
    virtual void tableCellTouched(TableView* table, TableViewCell* cell) = 0;
    /// A touch went down on the cell (and may still become a drag).
    virtual void tableCellHighlight(TableView*, TableViewCell*) {}
    /// The touch on the cell ended or turned into a drag.
    virtual void tableCellUnhighlight(TableView*, TableViewCell*) {}
};

} // namespace engine::ui
