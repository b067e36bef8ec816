#pragma once

#include "core/GameData.h"
#include "core/SaveOperation.h"
#include "tests/support/FaultInjector.h"

#include "engine/base/FileCommit.h"
#include "engine/base/SettingsStore.h"

#include <gtest/gtest.h>

#include <cstddef>

/// A recruit whose commit fails: the price and the card wait in memory for the next save, which
/// must carry them whole.
struct FailedRecruit {
    int coin = 0;
    size_t cards = 0;

    static FailedRecruit leave() {
        GameData* data = GameData::shareGameData();
        const FailedRecruit before{data->coin, data->getHeros().size()};
        {
            FaultInjector faults;
            faults.failEvery(engine::FileOp::Rename, engine::FileCommit::kJournalName);
            testing::internal::CaptureStdout();
            SaveOperation recruit({GameData::kSettings, GameData::kRoster});
            data->setCoin(before.coin - 1000);
            data->addKapai(data->getHeros().at(0));
        }
        testing::internal::GetCapturedStdout();
        return before;
    }

    /// What a start after a stop here reads: the recruit as a whole, or nothing of it.
    void expectWholeOrNoneAfterRestart() const {
        GameData::resetForTests();
        engine::SettingsStore::instance().reload();
        const GameData* data = GameData::shareGameData();
        const bool none = data->coin == coin && data->getHeros().size() == cards;
        const bool whole = data->coin == coin - 1000 && data->getHeros().size() == cards + 1;
        EXPECT_TRUE(none || whole) << data->coin << " premium, " << data->getHeros().size() << " cards";
    }
};
