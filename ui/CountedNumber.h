#pragma once

#include "engine/scene/Node.h"

#include <cstdint>
#include <functional>

/// A number a label shows: set at once, or counted from the value shown to a new one with its
/// "+N" or "-N" floating beside it (engine::countUp), or beside a mark of the page where the
/// label's sides are crowded.
class CountedNumber {
public:
    using Show = std::function<void(int64_t)>;

    /// The label (and the mark) must outlive this (all are members of one page). The change floats
    /// beside `floatBeside` when it is given, else beside the label.
    CountedNumber(engine::Node& label, Show show, engine::Node* floatBeside = nullptr)
        : m_label(&label), m_floatBeside(floatBeside), m_show(std::move(show)) {}

    void showNow(int64_t value);
    /// Counts to the value; nothing moves when it is the value shown.
    void countTo(int64_t value);
    int64_t shown() const { return m_shown; }

private:
    engine::Node* m_label;
    engine::Node* m_floatBeside;
    Show m_show;
    int64_t m_shown = 0;
};
