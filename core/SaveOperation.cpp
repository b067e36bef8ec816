/*
 * Opens an operation on GameData in the constructor and closes it in the destructor, skipping the
 * close when the opening was refused, so each endOperation() answers a beginOperation() that
 * succeeded.
 */
#include "core/SaveOperation.h"

SaveOperation::SaveOperation(std::initializer_list<GameData::SaveTarget> changes)
    : SaveOperation(*GameData::shareGameData(), changes) {}

SaveOperation::SaveOperation(GameData& data, std::initializer_list<GameData::SaveTarget> changes)
    : m_data(data), m_refused(!data.beginOperation(changes)) {}

SaveOperation::~SaveOperation() {
    if (!m_refused) m_data.endOperation();
}

void saveSettingsStore() {
    if (GameData::shareGameData()->isBlocked(GameData::kSettings)) return;
    SaveOperation saved({GameData::kSettings}); // its end writes the store's changes
}
