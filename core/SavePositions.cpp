/*
 * Walks the lists once to build a map from record id to place in the equipment file, and a table
 * of wearers indexed by those places. Both are a snapshot: later changes to the lists do not show.
 */
#include "core/SavePositions.h"

SavePositions::SavePositions(const std::vector<HeroType>& cards, const std::vector<ZhuangBeiType>& items,
                             const std::vector<int>& keptIds)
    : m_users(items.size() + keptIds.size(), -1) {
    m_places.reserve(m_users.size());
    for (size_t i = 0; i < items.size(); ++i)
        m_places.emplace(items[i].id, int(i));
    // With 3 owned items, the first kept record gets place 3.
    for (size_t i = 0; i < keptIds.size(); ++i)
        m_places.emplace(keptIds[i], int(items.size() + i));
    for (size_t c = 0; c < cards.size(); ++c)
        for (const ZhuangBeiType& slot : cards[c].zhuang) {
            if (slot.id == 0) continue;
            auto found = m_places.find(slot.id);
            if (found == m_places.end()) continue;
            const size_t place = size_t(found->second);
            // An owned item is worn by a slot that counts; a kept record by any that names it.
            const bool wears = slot.worn || place >= items.size();
            if (wears && m_users[place] < 0) m_users[place] = int(c);
        }
}

int SavePositions::slotNumber(const ZhuangBeiType& slot) const {
    // An id the lists do not hold gives -1 and not the saved number, which is used for id 0 alone.
    if (slot.id == 0) return slot.savedIndex;
    auto found = m_places.find(slot.id);
    return found == m_places.end() ? -1 : found->second;
}
