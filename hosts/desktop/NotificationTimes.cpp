/*
 * Keeps one time for each recorded notification, matched by index.
 */
#include "hosts/desktop/NotificationTimes.h"

#include "engine/scene/Director.h"
#include "engine/scene/NotificationCenter.h"

void NotificationTimes::update() {
    const size_t posted = engine::NotificationCenter::instance().history().size();
    // A record cleared meanwhile starts over.
    if (posted < m_times.size()) m_times.clear();
    // Growing stamps only the new entries; earlier ones keep their times.
    m_times.resize(posted, engine::Director::instance().getTotalTime());
}
