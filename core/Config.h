#pragma once

#include "core/EnemyType.h"
#include "core/HeroType.h"
#include "core/ZhuangBeiType.h"

#include <map>
#include <string>
#include <vector>

/// The catalogue: every hero, enemy and piece of equipment, read once from "hero.json",
/// "enemy.json" and "cloth.json" and never changed afterwards.
class Config {
public:
    /// The single catalogue; the first call loads it, or takes the one prepare() began.
    static Config* sharedConfig();
    /// Reads the files here and parses them on another thread, so that a start's first page finds
    /// the catalogue made; what the reading tells ("readjson", a missing or malformed file) is
    /// still told by the first sharedConfig(), in the same order.
    static void prepare();
    /// A catalogue file that gave no entries, told on the game thread: a missing file (by its
    /// name) or a line to log.
    struct ReadProblem {
        bool missingFile;
        std::string text;
    };
    /// Tests only: drops the catalogue so the next sharedConfig() loads the files again.
    static void resetForTests();

    std::map<int, HeroType> getHerosType() const { return m_heros; }
    std::map<int, EnemyType> getEnemyType() const { return m_enemies; }
    std::map<int, ZhuangBeiType> getZhuangBei() const { return m_zhuangbei; }

    /// The entry of a type, or null when the catalogue has none.
    const HeroType* findHero(int type) const;
    const EnemyType* findEnemy(int type) const;
    const ZhuangBeiType* findZhuangBei(int type) const;

    /// 5 for the five-star group (types below 36) and the special types 108 and 109, else 4.
    static int starOfHeroType(int type);

    Config(const Config&) = delete;
    Config& operator=(const Config&) = delete;

private:
    struct Files;
    explicit Config(const Files& files);
    /// Logs what reading the files came to, each problem and then "readjson", on the game thread
    /// whichever thread parsed them.
    void logReading() const;

    std::map<int, HeroType> m_heros;
    std::map<int, EnemyType> m_enemies;
    std::map<int, ZhuangBeiType> m_zhuangbei;
    std::vector<ReadProblem> m_readProblems; ///< in the files' order
};
