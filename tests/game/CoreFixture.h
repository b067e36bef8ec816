#pragma once

#include "core/Config.h"
#include "core/GameData.h"

#include "engine/base/FileUtils.h"
#include "engine/base/SettingsStore.h"

#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

/// The catalogue of tests/game/fixtures/core (or a sibling folder), an empty writable directory
/// of its own and no player state yet: the next shareGameData() is a first start.
class CoreFixture : public ::testing::Test {
protected:
    void SetUp() override { useCatalogue("core"); }

    void TearDown() override {
        GameData::resetForTests();
        Config::resetForTests();
    }

    /// Catalogue folder below tests/game/fixtures; drops the loaded catalogue and player state
    /// and starts over with an empty writable directory.
    void useCatalogue(const std::string& folder) {
        m_dir = testpaths::freshTempDir();
        auto& files = engine::FileUtils::instance();
        files.setSearchPaths({testpaths::sourceDir() + "tests/game/fixtures/" + folder + "/"});
        files.setWritablePath(m_dir);
        restart();
        Config::resetForTests();
    }

    /// What a new process would see: the settings and save files on disk, nothing in memory.
    void restart() {
        GameData::resetForTests();
        engine::SettingsStore::instance().reload();
    }

    std::string savePath(const std::string& name) const { return m_dir + name; }
    bool saveExists(const std::string& name) const { return std::filesystem::exists(savePath(name)); }

    void writeSave(const std::string& name, const std::string& text) const {
        std::ofstream(savePath(name), std::ios::binary) << text;
    }

    std::string readSave(const std::string& name) const {
        std::ostringstream text;
        text << std::ifstream(savePath(name), std::ios::binary).rdbuf();
        return text.str();
    }

private:
    std::string m_dir;
};
