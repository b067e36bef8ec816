#pragma once

#include <cstddef>
#include <vector>

/// The virtual time of each notification in the centre's record, which keeps names and objects
/// only: the host stamps the posts that appeared since it last looked (before and after every
/// frame, so posts between frames and posts within one get the time they were made at).
class NotificationTimes {
public:
    /// Stamps the posts recorded since the last call with the Director's current time.
    void update();
    /// The time of the post at this index of the record; 0 for one not stamped yet.
    double timeOf(size_t index) const { return index < m_times.size() ? m_times[index] : 0; }

private:
    std::vector<double> m_times;
};
