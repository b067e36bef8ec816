#include "headless/HeadlessBattle.h"

#include "headless/SizeOnlyImageDecoder.h"

#include "battle/BattleScene.h"
#include "core/Config.h"
#include "core/GameData.h"
#include "engine/base/CommitWriter.h"
#include "engine/base/FileUtils.h"
#include "engine/base/Random.h"
#include "engine/base/SettingsStore.h"
#include "engine/platform/Platform.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/NotificationCenter.h"
#include "engine/scene/Scene.h"
#include "engine/sdl/HeadlessPlatform.h"
#include "engine/sdl/SdlImageDecoder.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>

namespace fs = std::filesystem;

namespace {
constexpr float kFrame = 1.0f / 60;

// Every won battle flushes the settings and a drop saves the roster, each with an fsync: in
// memory-backed storage that costs nothing, on a disk it costs more than the battle itself.
fs::path scratchRoot() {
    // A TMPDIR set by the user wins over /dev/shm. With the error code a failed check counts as
    // "no" instead of throwing.
    std::error_code ignored;
    if (!std::getenv("TMPDIR") && fs::is_directory("/dev/shm", ignored)) return "/dev/shm";
    return fs::temp_directory_path();
}

fs::path makePrivateDir() {
    // mkdtemp replaces the X characters in place, so it needs a string it may write to. On failure
    // the path stays empty, which the destructor checks before removing anything.
    std::string pattern = (scratchRoot() / "cinnabar-sim-XXXXXX").string();
    if (!mkdtemp(pattern.data())) return {};
    return pattern;
}

UnitTally* tallyAt(BattleOutcome& outcome, int position) {
    // Positions index the array directly, so entry 0 stays unused; a position outside 1 to 12
    // gives null and is not tallied.
    return position >= 1 && position < int(outcome.units.size()) ? &outcome.units[size_t(position)] : nullptr;
}

void nameUnits(BattleOutcome& outcome, const BattleScene::RoleList& units) {
    for (const auto& unit : units)
        if (UnitTally* tally = tallyAt(outcome, unit->getPositionNumber()))
            tally->name = unit->getCard().name;
}

constexpr int kSpeedButtonTag = 111;
constexpr int kMostSpeedTaps = 8; // a cycle longer than this is not a speed button

engine::MenuItem* speedButton(const BattleScene& battle) {
    for (const auto& child : battle.getChildren())
        if (auto* item = dynamic_cast<engine::MenuItem*>(child->getChildByTag(kSpeedButtonTag))) return item;
    return nullptr;
}

/// Taps the speed button once round its cycle to see the shortest action interval it offers,
/// then round again to that step.
void tapToFastest(const BattleScene& battle) {
    engine::MenuItem* button = speedButton(battle);
    if (!button) return;
    const int start = battle.getActionInterval();
    int shortest = start, tapsToShortest = 0, taps = 0;
    while (taps < kMostSpeedTaps) {
        button->activate();
        ++taps;
        if (battle.getActionInterval() < shortest) {
            shortest = battle.getActionInterval();
            tapsToShortest = taps;
        }
        if (battle.getActionInterval() == start) break;
    }
    for (int k = 0; k < tapsToShortest; ++k)
        button->activate();
}
} // namespace

HeadlessBattle::HeadlessBattle(const std::string& resDir) : m_dataDir(makePrivateDir()) {
    // No frame waits here for a save, and the runs fork workers and remove the player's files
    // between careers: saves go in place at once, so that no worker inherits a writer thread and
    // no commit still on its way writes a removed file back.
    engine::CommitWriter::instance().setInline(true);
    loadCatalogue(resDir);
    engine::FileUtils::instance().setWritablePath(m_dataDir.string());
    engine::SettingsStore::instance().reload();
}

void HeadlessBattle::loadCatalogue(const std::string& resDir) {
    engine::installHeadlessPlatform();
    auto& platform = engine::Platform::instance();
    if (!dynamic_cast<SizeOnlyImageDecoder*>(platform.imageDecoder()))
        platform.setImageDecoder(
            std::make_unique<SizeOnlyImageDecoder>(std::make_unique<engine::SdlImageDecoder>()));
    // Battle after battle asks for the same few pictures, and here no frame is drawn: keeping
    // every one (their sizes, as blank pixels) reads each file once, where a bounded cache let
    // the last battle's go and read and filled them in again for the next.
    engine::TextureCache::instance().setByteLimit(SIZE_MAX);
    engine::FileUtils::instance().setSearchPaths({resDir});
    Config::sharedConfig(); // loads the catalogue (and says so) before any report starts
}

HeadlessBattle::~HeadlessBattle() {
    engine::Director::instance().reset();
    std::error_code ignored;
    if (!m_dataDir.empty()) fs::remove_all(m_dataDir, ignored);
}

void HeadlessBattle::useLivePlayer() {
    m_live = true;
    // Keeps prepare from resetting the live player state and replacing its files.
    m_rosterLoaded = true;
}

void HeadlessBattle::setRoster(std::optional<std::string> roster) {
    if (m_live || (m_rosterLoaded && roster == m_roster)) return;
    m_roster = std::move(roster);
    m_rosterLoaded = false;
}

void HeadlessBattle::prepare(uint32_t seed) {
    auto& director = engine::Director::instance();
    director.reset();
    director.setFrameSize({640, 960});
    director.setDesignResolutionSize(640, 960, engine::ResolutionPolicy::ShowAll);
    director.setAnimationInterval(kFrame);
    if (!m_rosterLoaded) {
        // The order matters: the old state is dropped, then the files are replaced, and only then
        // does shareGameData build the new state. The equipment file goes too, so items do not
        // carry over to the next roster.
        GameData::resetForTests();
        std::error_code ignored;
        fs::remove(m_dataDir / "myzhuangbei.json", ignored);
        // The temporary stream closes at the end of its statement, so the roster is fully written
        // before it is loaded.
        if (m_roster)
            std::ofstream(m_dataDir / "myhero.json", std::ios::binary | std::ios::trunc) << *m_roster;
        else
            fs::remove(m_dataDir / "myhero.json", ignored); // the game writes the starting team
        GameData::shareGameData();
        m_rosterLoaded = true;
    }
    // Seeded after the loading, so random draws made there cannot shift the battle's sequence.
    engine::seedRandom(seed);
    director.runWithScene(engine::Scene::create());
}

BattleOutcome HeadlessBattle::play(const engine::JsonValue& stage, double maxSeconds, int mapMode) {
    BattleOutcome outcome;
    auto battle = engine::makeRef<BattleScene>();
    battle->setRewardsPaid(m_live);
    battle->setHitObserver([&outcome](const role& attacker, const role&, int amount) {
        if (UnitTally* tally = tallyAt(outcome, attacker.getPositionNumber())) {
            if (amount >= 0)
                tally->damage += amount;
            else
                tally->healing -= amount;
        }
    });
    battle->init(stage, 0, mapMode);
    if (m_fastest) tapToFastest(*battle);
    nameUnits(outcome, battle->getTeamList());
    nameUnits(outcome, battle->getEnemyList());
    outcome.team = int(battle->getTeamList().size());
    outcome.enemies = int(battle->getEnemyList().size());

    auto& director = engine::Director::instance();
    director.getRunningScene()->addChild(battle, 10);
    const long maxFrames = long(std::ceil(maxSeconds * 60));
    long frames = 0;
    while (!battle->isBattleOver() && frames < maxFrames) {
        director.mainLoop(kFrame);
        ++frames;
    }
    outcome.finished = battle->isBattleOver();
    outcome.victory = battle->isVictory();
    outcome.frames = frames;
    outcome.seconds = double(frames) / 60;
    battle->setHitObserver({});
    // The result's OK button: the battle layer removes itself.
    engine::NotificationCenter::instance().postNotification("battle");
    return outcome;
}

BattleOutcome HeadlessBattle::run(const engine::JsonValue& stage, uint32_t seed, double maxSeconds) {
    prepare(seed);
    return play(stage, maxSeconds);
}
