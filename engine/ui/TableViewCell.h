#pragma once

#include "engine/scene/Node.h"

#include <cstddef>

namespace engine::ui {

/// One row (or column) of a TableView; the data source fills it and the table reuses it once it
/// scrolls out of view. Its origin is the lower-left corner of its slot.
class TableViewCell : public Node {
public:
    static RefPtr<TableViewCell> create() { return engine::create<TableViewCell>(); }

    /// The index of the record the cell shows now.
    size_t getIdx() const { return m_idx; }
    void setIdx(size_t idx) { m_idx = idx; }

private:
    size_t m_idx = 0;
};

} // namespace engine::ui
