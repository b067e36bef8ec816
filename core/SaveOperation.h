#pragma once

#include "core/GameData.h"

#include <initializer_list>

/// One player operation, for the scope of this object: every save made inside it goes to disk in
/// one commit when the outermost operation ends, so the files hold the state before or after the
/// whole operation. The end builds the files' texts and hands the commit to the commit writer
/// (engine::CommitWriter), which makes it durable off the game thread, in order. An operation that
/// would change a file that could not be read at start is refused (the player is told): it must
/// then change nothing, pay nothing and grant nothing.
///
///     SaveOperation op({GameData::kSettings, GameData::kRoster});
///     if (op.refused()) return;
class SaveOperation {
public:
    explicit SaveOperation(std::initializer_list<GameData::SaveTarget> changes);
    SaveOperation(GameData& data, std::initializer_list<GameData::SaveTarget> changes);
    ~SaveOperation();
    SaveOperation(const SaveOperation&) = delete;
    SaveOperation& operator=(const SaveOperation&) = delete;

    bool refused() const { return m_refused; }

private:
    GameData& m_data;
    bool m_refused;
};

/// Writes what the settings store holds unsaved (a page's own keys: the battle speed, a stage won,
/// the three-country flag) with every other change that waits to be saved, in one commit. A flush
/// of its own would write the settings apart from the other files of an operation whose failed
/// save is to be retried. Nothing while the settings file could not be read at start.
void saveSettingsStore();
