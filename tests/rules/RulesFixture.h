#pragma once

#include "core/Config.h"
#include "core/GameData.h"
#include "core/SaveFiles.h"

#include "engine/base/CommitWriter.h"
#include "engine/base/FileUtils.h"
#include "engine/base/Random.h"
#include "engine/base/SettingsStore.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

/// The rules on the player state and the engine's base alone: the built catalogue, a fresh
/// writable directory, no scene, no widget.
class RulesFixture : public testing::Test {
protected:
    void SetUp() override {
        std::string dir = (std::filesystem::temp_directory_path() / "cinnabar-rules-XXXXXX").string();
        if (!mkdtemp(dir.data())) std::abort();
        m_dir = dir + "/";
        engine::CommitWriter::instance().setInline(true); // saves in place when the call returns
        auto& files = engine::FileUtils::instance();
        files.setSearchPaths({std::string(CINNABAR_RES_DIR) + "/"});
        files.setWritablePath(m_dir);
        engine::SettingsStore::instance().reload();
        engine::seedRandom(1);
        Config::resetForTests();
        GameData::resetForTests();
    }

    void TearDown() override {
        GameData::resetForTests();
        Config::resetForTests();
        std::error_code ignored;
        std::filesystem::remove_all(m_dir, ignored);
    }

    /// Starts a player owning the cards (type, team position, grade) and the profile's silver and
    /// premium, as the next start would load them.
    static GameData& start(const std::vector<std::array<int, 3>>& cards, int silver = 20000,
                           int coin = 1000) {
        std::vector<HeroType> roster;
        for (const auto& [type, pos, exlevel] : cards) {
            HeroType card = *Config::sharedConfig()->findHero(type);
            card.pos = pos;
            card.exlevel = exlevel;
            roster.push_back(card);
        }
        writeSaveFile(kRosterFile, rosterJson(roster, SavePositions(roster, {})));
        writeSaveFile(kEquipmentFile, engine::JsonValue()); // no items: an empty list is null
        auto& settings = engine::SettingsStore::instance();
        settings.setIntegerForKey("money", silver);
        settings.setIntegerForKey("coin", coin);
        settings.flush();
        GameData::resetForTests();
        return *GameData::shareGameData();
    }

private:
    std::string m_dir;
};
