#pragma once

#include "battle/BattleScene.h"
#include "core/Config.h"
#include "core/GameData.h"
#include "engine/base/FileUtils.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "tests/support/EngineFixture.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

/// A hero or an enemy of the test's own catalogue; as a card it stands at pos (level 0, so its
/// health and attack are the catalogue's), as an enemy at slot pos - 7.
struct Fighter {
    int pos = 0;
    int hp = 1000;
    int ap = 100;
    int attackid = 500; // hits nobody
    int skillsid = 500;
    int defend = 0;
    int magicdefend = 0;
};

/// Battles on a catalogue and roster of the test's own, written into a directory that is
/// searched before the game's resources. Hero types are 1 + their index in the roster list,
/// enemy types 1 + their index in the enemy list.
class BattleFixture : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        auto& files = engine::FileUtils::instance();
        m_catalogueDir = files.getWritablePath() + "catalogue/";
        std::filesystem::create_directories(m_catalogueDir);
        auto paths = files.searchPaths();
        paths.insert(paths.begin(), m_catalogueDir);
        files.setSearchPaths(paths);
        Config::resetForTests();
        GameData::resetForTests();
        if (!engine::Director::instance().getRunningScene())
            engine::Director::instance().runWithScene(engine::Scene::create());
    }

    void TearDown() override {
        GameData::resetForTests();
        Config::resetForTests();
        EngineFixture::TearDown();
    }

    static void writeFile(const std::string& path, const std::string& text) {
        std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
    }

    /// Writes the heroes and enemies as "hero.json" and "enemy.json", the heroes as the roster,
    /// and extra equipment entries (JSON objects) as "cloth.json".
    void writeSides(const std::vector<Fighter>& heroes, const std::vector<Fighter>& enemies,
                    const std::string& clothEntries = "") {
        std::string heroEntries, enemyEntries, roster;
        for (size_t k = 0; k < heroes.size(); ++k) {
            const Fighter& h = heroes[k];
            const std::string type = std::to_string(k + 1);
            heroEntries += (k ? "," : "") + std::string("{\"type\":") + type +
                           ",\"picture\":\"jiang0.png\",\"name\":\"h" + type +
                           "\",\"hp\":" + std::to_string(h.hp) + ",\"ap\":" + std::to_string(h.ap) +
                           ",\"attackid\":" + std::to_string(h.attackid) +
                           ",\"skillsid\":" + std::to_string(h.skillsid) + "}";
            roster += (k ? "," : "") + std::string("{\"type\":") + type +
                      ",\"level\":0,\"pos\":" + std::to_string(h.pos) + ",\"index\":" + std::to_string(k) +
                      "}";
        }
        for (size_t k = 0; k < enemies.size(); ++k) {
            const Fighter& e = enemies[k];
            enemyEntries +=
                (k ? "," : "") + std::string("{\"type\":") + std::to_string(k + 1) +
                ",\"picture\":\"enemy0.png\",\"name\":\"e\",\"hp\":" + std::to_string(e.hp) +
                ",\"ap\":" + std::to_string(e.ap) + ",\"attackid\":" + std::to_string(e.attackid) +
                ",\"skillsid\":" + std::to_string(e.skillsid) + ",\"defend\":" + std::to_string(e.defend) +
                ",\"magicdefend\":" + std::to_string(e.magicdefend) + "}";
        }
        writeFile(m_catalogueDir + "hero.json", "{\"data\":[" + heroEntries + "]}");
        writeFile(m_catalogueDir + "enemy.json", "{\"data\":[" + enemyEntries + "]}");
        writeFile(m_catalogueDir + "cloth.json", "{\"datas\":[" + clothEntries + "]}");
        writeFile(engine::FileUtils::instance().getWritablePath() + "myhero.json", "[" + roster + "]");
        m_enemies = enemies;
        Config::resetForTests();
        GameData::resetForTests();
    }

    /// The stage record naming the enemies of writeSides at their slots.
    engine::JsonValue stageRecord(int chalevel = 0) const {
        engine::JsonValue slots = engine::JsonValue::object();
        for (size_t k = 0; k < m_enemies.size(); ++k)
            slots.set("chaPos" + std::to_string(m_enemies[k].pos - 6), int(k) + 1 + 200);
        engine::JsonValue record = engine::JsonValue::object();
        record.set("chalevel", chalevel);
        record.set("coin", 120);
        record.set("xp", 30);
        record.set("card", -1);
        record.set("sword", -1);
        record.set("startData", slots);
        return record;
    }

    /// A battle layer set up from the record and added to the running scene as the game does.
    engine::RefPtr<BattleScene> startBattle(const engine::JsonValue& record, int mapMode = 0) {
        auto battle = engine::makeRef<BattleScene>();
        EXPECT_TRUE(battle->init(record, 0, mapMode));
        engine::Director::instance().getRunningScene()->addChild(battle, 10);
        return battle;
    }

    engine::RefPtr<BattleScene> startBattle(const std::vector<Fighter>& heroes,
                                            const std::vector<Fighter>& enemies) {
        writeSides(heroes, enemies);
        return startBattle(stageRecord());
    }

    /// Runs n frames of 1/60 s.
    static void frames(int n) {
        for (int k = 0; k < n; ++k)
            engine::Director::instance().mainLoop(kFrame);
    }

    static constexpr float kFrame = 1.0f / 60;
    std::string m_catalogueDir;
    std::vector<Fighter> m_enemies;
};

/// The unit at a position in a list, or null.
inline role* unitAt(const BattleScene::RoleList& list, int position) {
    for (const auto& unit : list)
        if (unit->getPositionNumber() == position) return unit.get();
    return nullptr;
}
