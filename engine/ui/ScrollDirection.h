#pragma once

namespace engine::ui {

/// The axes along which a scroll view or table view can be dragged.
enum class ScrollDirection { Vertical, Horizontal, Both };

} // namespace engine::ui
