/*
 * Loads heroes, enemies and equipment from JSON into maps keyed by type, and hands out one shared
 * catalogue. Files holds the raw bytes, and the constructor parses them, either on a worker begun
 * by prepare() or directly inside sharedConfig(). Problems are collected while parsing and logged
 * later, when sharedConfig() installs the finished object. The two statics that hold the catalogue
 * and the pending one have no lock, so the functions using them must be called from one thread.
 */
#include "core/Config.h"

#include "engine/base/FileUtils.h"
#include "engine/base/JsonValue.h"
#include "engine/base/Log.h"

#include <functional>
#include <future>
#include <memory>

namespace {

std::unique_ptr<Config> s_config;
// Valid from prepare() until sharedConfig() takes the result.
std::future<std::unique_ptr<Config>> s_pending;

engine::FileRead readCatalogue(const char* file) {
    auto& files = engine::FileUtils::instance();
    return files.readFile(files.fullPathForFilename(file));
}

/// Calls onEntry for each element of the array member of a catalogue file; a missing or
/// malformed file yields nothing and one problem.
void forEachEntry(const char* file, const engine::FileRead& read, const char* arrayKey,
                  std::vector<Config::ReadProblem>& problems,
                  const std::function<void(const engine::JsonValue&)>& onEntry) {
    if (read.status == engine::FileRead::Status::Missing) {
        problems.push_back({true, file});
        return;
    }
    if (read.status == engine::FileRead::Status::Failed) {
        problems.push_back(
            {false, std::string("catalogue ") + file + " cannot be read; its entries are left out"});
        return;
    }
    std::optional<engine::JsonValue> doc = engine::JsonValue::parse(read.bytes);
    if (!doc) {
        problems.push_back(
            {false, std::string("catalogue ") + file + " is not valid JSON; its entries are left out"});
        return;
    }
    const engine::JsonValue& entries = (*doc)[arrayKey];
    if (!entries.isArray()) return; // an object's members are no entries
    for (size_t i = 0; i < entries.size(); ++i)
        onEntry(entries[i]);
}

HeroType heroFromJson(const engine::JsonValue& v) {
    HeroType h;
    h.type = v["type"].asInt();
    h.hp = v["hp"].asInt();
    h.ap = v["ap"].asInt();
    h.skillsid = v["skillsid"].asInt();
    h.attackid = v["attackid"].asInt();
    h.magic = v["magic"].asInt();
    h.number = v["number"].asInt();
    h.card = v["card"].asInt();
    h.name = v["name"].asString();
    h.exname = v["exname"].asString();
    h.starname = v["starname"].asString();
    h.picture = v["picture"].asString();
    h.skillsname = v["skillsname"].asString();
    h.des = v["des"].asString();
    // The fields from here on are derived, not read: the totals start equal to the base values, as
    // no equipment counts yet.
    h.star = Config::starOfHeroType(h.type);
    h.totalhp = h.hp;
    h.totalap = h.ap;
    h.level = 1;
    return h;
}

EnemyType enemyFromJson(const engine::JsonValue& v) {
    EnemyType e;
    e.type = v["type"].asInt();
    e.hp = v["hp"].asInt();
    e.ap = v["ap"].asInt();
    e.skillsid = v["skillsid"].asInt();
    e.attackid = v["attackid"].asInt();
    e.defend = v["defend"].asInt();
    e.magicdefend = v["magicdefend"].asInt();
    e.name = v["name"].asString();
    e.picture = v["picture"].asString();
    return e;
}

ZhuangBeiType zhuangBeiFromJson(const engine::JsonValue& v) {
    ZhuangBeiType z;
    z.type = v["type"].asInt();
    z.defend = v["defend"].asInt();
    z.magic = v["magic"].asInt();
    z.star = v["star"].asInt();
    z.hp = v["hp"].asInt();
    z.ap = v["ap"].asInt();
    z.name = v["name"].asString();
    z.picture = v["picture"].asString();
    return z;
}

template <class Record> const Record* find(const std::map<int, Record>& map, int type) {
    auto it = map.find(type);
    // The pointer leads into the map itself, so it lasts only as long as the catalogue does.
    return it == map.end() ? nullptr : &it->second;
}

} // namespace

/// The catalogue files' contents, read on the game thread (file lookups are not shared with
/// other threads).
struct Config::Files {
    engine::FileRead enemies = readCatalogue("enemy.json");
    engine::FileRead heroes = readCatalogue("hero.json");
    engine::FileRead items = readCatalogue("cloth.json");
};

Config* Config::sharedConfig() {
    if (!s_config) {
        // get() waits when the worker is still parsing, and leaves the future invalid; from then
        // on s_config alone stops prepare() from starting again.
        s_config = s_pending.valid() ? s_pending.get() : std::unique_ptr<Config>(new Config(Files()));
        s_config->logReading();
    }
    return s_config.get();
}

void Config::prepare() {
    if (s_config || s_pending.valid()) return;
    // The capture builds Files on the calling thread before the task starts, so the worker only
    // parses bytes it owns. launch::async keeps the parsing from being put off until get().
    s_pending = std::async(std::launch::async,
                           [files = Files()] { return std::unique_ptr<Config>(new Config(files)); });
}

void Config::resetForTests() {
    // Letting go of a future made by std::async waits for its task, so no worker is left parsing
    // after this line.
    s_pending = {};
    s_config.reset();
}

// emplace keeps the first entry of a type: a later duplicate in the file is dropped.
Config::Config(const Files& files) {
    forEachEntry("enemy.json", files.enemies, "data", m_readProblems, [this](const engine::JsonValue& v) {
        EnemyType e = enemyFromJson(v);
        // Moving e in the same call does not spoil the key, since a move only copies an int
        // member.
        m_enemies.emplace(e.type, std::move(e));
    });
    forEachEntry("hero.json", files.heroes, "data", m_readProblems, [this](const engine::JsonValue& v) {
        HeroType h = heroFromJson(v);
        m_heros.emplace(h.type, std::move(h));
    });
    // The array here is called "datas", not "data" as in the other two files; a key that finds no
    // array adds no entries and notes no problem.
    forEachEntry("cloth.json", files.items, "datas", m_readProblems, [this](const engine::JsonValue& v) {
        ZhuangBeiType z = zhuangBeiFromJson(v);
        m_zhuangbei.emplace(z.type, std::move(z));
    });
}

void Config::logReading() const {
    for (const auto& [missing, line] : m_readProblems) {
        if (missing)
            engine::reportMissingResource(line);
        else
            engine::logLine(line);
    }
    engine::logLine("readjson");
}

const HeroType* Config::findHero(int type) const { return find(m_heros, type); }
const EnemyType* Config::findEnemy(int type) const { return find(m_enemies, type); }
const ZhuangBeiType* Config::findZhuangBei(int type) const { return find(m_zhuangbei, type); }

// For example, 35 and 108 give 5, while 36 and 107 give 4; zero and negative types also give 5.
int Config::starOfHeroType(int type) { return (type < 36 || type == 108 || type == 109) ? 5 : 4; }
