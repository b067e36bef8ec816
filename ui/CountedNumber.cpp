/*
 * Keeps the last value given in m_shown, where the next count starts.
 */
#include "ui/CountedNumber.h"

#include "engine/scene/CountUp.h"

void CountedNumber::showNow(int64_t value) {
    m_shown = value;
    engine::countUp(*m_label, value, value, m_show);
}

void CountedNumber::countTo(int64_t value) {
    if (value == m_shown) return;
    engine::countUp(*m_label, m_shown, value, m_show, !m_floatBeside);
    if (m_floatBeside) engine::floatChange(*m_floatBeside, value - m_shown);
    // Updated last, since the lines above need the old value: 100 to 70 floats -30.
    m_shown = value;
}
