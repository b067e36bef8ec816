#pragma once

#include "core/Config.h"
#include "core/GameData.h"
#include "ui/FadingNotice.h"

#include "engine/base/FileUtils.h"
#include "engine/base/SettingsStore.h"
#include "engine/scene/AudioEngine.h"
#include "engine/scene/Director.h"
#include "engine/scene/NotificationCenter.h"
#include "engine/scene/Scene.h"

#include "tests/support/EngineFixture.h"
#include "tests/support/TestPaths.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

/// A fresh engine with the built resources and no catalogue or player state loaded yet: the next
/// shareGameData() is a first start.
class GameFixture : public EngineFixture {
public:
    /// The id of the owned card or item at a place of the roster or the inventory (what pages tag
    /// rows with and post), and the place of the card or item with an id (-1: none).
    static int cardId(size_t place) { return GameData::shareGameData()->getHeros().at(place).id; }
    static int itemId(size_t place) { return GameData::shareGameData()->getZhuangbei().at(place).id; }
    static int cardPlace(int id) { return placeOf(GameData::shareGameData()->getHeros(), id); }
    static int itemPlace(int id) { return placeOf(GameData::shareGameData()->getZhuangbei(), id); }

protected:
    void SetUp() override {
        EngineFixture::SetUp();
        m_dir = engine::FileUtils::instance().getWritablePath();
        Config::resetForTests();
        GameData::resetForTests();
        GameData::setNoticeShower(showOnRunningScene); // as the game does at start
    }

    void TearDown() override {
        GameData::resetForTests();
        Config::resetForTests();
        EngineFixture::TearDown();
    }

    /// The catalogue of a folder below tests/game/fixtures instead of the built one, with an
    /// empty writable directory and nothing loaded.
    void useCatalogue(const std::string& folder) {
        m_dir = testpaths::freshTempDir();
        auto& files = engine::FileUtils::instance();
        files.setSearchPaths({testpaths::sourceDir() + "tests/game/fixtures/" + folder + "/"});
        files.setWritablePath(m_dir);
        Config::resetForTests();
        restart();
    }

    /// An empty writable directory, nothing loaded: a new player, as after SetUp.
    void freshPlayer() {
        m_dir = testpaths::freshTempDir();
        engine::FileUtils::instance().setWritablePath(m_dir);
        restart();
    }

    /// The folder below tests/game/fixtures searched before the current paths, nothing loaded.
    void searchFirst(const std::string& folder) {
        auto& files = engine::FileUtils::instance();
        std::vector<std::string> paths = files.searchPaths();
        paths.insert(paths.begin(), testpaths::sourceDir() + "tests/game/fixtures/" + folder + "/");
        files.setSearchPaths(paths);
        Config::resetForTests();
        restart();
    }

    /// What a new process would see of the player: the settings and save files on disk.
    void restart() {
        GameData::resetForTests();
        engine::SettingsStore::instance().reload();
    }

    /// The names of the notifications posted so far, in order.
    static std::vector<std::string> posted() {
        std::vector<std::string> names;
        for (const auto& post : engine::NotificationCenter::instance().history())
            names.push_back(post.name);
        return names;
    }

    /// The sound effects played so far, in order.
    static std::vector<std::string> soundEffects() {
        std::vector<std::string> names;
        for (const auto& played : engine::AudioEngine::instance().history())
            if (played.kind == engine::AudioEngine::Played::Kind::Effect) names.push_back(played.file);
        return names;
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
    template <class Record> static int placeOf(const std::vector<Record>& records, int id) {
        for (size_t i = 0; i < records.size(); ++i)
            if (records[i].id == id) return int(i);
        return -1;
    }

    std::string m_dir;
};

/// The small catalogue of tests/game/fixtures/core.
class CoreFixture : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        useCatalogue("core");
    }
};

/// The built catalogue and a running scene on a 640 x 960 design, for the page tests.
class SceneFixture : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        engine::Director::instance().setDesignResolutionSize(640, 960, engine::ResolutionPolicy::ShowAll);
        engine::Director::instance().runWithScene(m_scene);
    }

    engine::RefPtr<engine::Scene> m_scene = engine::Scene::create();
};
