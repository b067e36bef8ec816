#pragma once

#include "engine/base/JsonValue.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

/// What one unit did in a battle.
struct UnitTally {
    std::string name; ///< empty: nobody stood at the position
    long long damage = 0;
    long long healing = 0;
};

/// The result of one battle.
struct BattleOutcome {
    bool finished = false; ///< the end test fired before the time limit
    bool victory = false;
    double seconds = 0; ///< simulated time until the end test fired
    long frames = 0;    ///< the same in frames of 1/60 s
    int team = 0;       ///< units on each side at the start
    int enemies = 0;
    std::array<UnitTally, 13> units{}; ///< by position number 1 to 12
};

/// Runs whole battles of the real battle layer headless, rendering off, in the same 1/60 s frames
/// as the game on screen, in a private writable directory. By default each battle starts from the
/// same player state, the roster given last: battles pay no rewards, so the state loaded for a
/// roster serves all its battles without being read or written again. On the live player state
/// (a career) battles pay and drop as in the game.
class HeadlessBattle {
public:
    /// resDir: the game's resources. The roster is the starting team until setRoster.
    explicit HeadlessBattle(const std::string& resDir);
    /// Installs the headless engine and loads the catalogue of resDir (the constructor does too):
    /// worker processes started afterwards share it instead of each loading and reporting it.
    static void loadCatalogue(const std::string& resDir);
    ~HeadlessBattle();
    HeadlessBattle(const HeadlessBattle&) = delete;
    HeadlessBattle& operator=(const HeadlessBattle&) = delete;

    /// The player's cards of the following battles: the text of a "myhero.json", or none for
    /// the starting team.
    void setRoster(std::optional<std::string> roster);
    /// From now on battles use the player state of the private directory as it stands and pay
    /// their rewards into it; setRoster no longer applies.
    void useLivePlayer();
    /// On: every following battle starts with the speed button tapped to its fastest step, as a
    /// player does who has found it; off (the default): at the speed a battle starts with.
    void setFastestSpeed(bool fastest) { m_fastest = fastest; }
    /// The private writable directory.
    const std::filesystem::path& dataDir() const { return m_dataDir; }
    /// Resets the engine (and the player state after a new roster) and seeds the random numbers.
    void prepare(uint32_t seed);
    /// Plays the stage record's battle in the map mode from set-up to the end test, at most
    /// maxSeconds.
    BattleOutcome play(const engine::JsonValue& stage, double maxSeconds, int mapMode = 0);
    /// prepare, then play.
    BattleOutcome run(const engine::JsonValue& stage, uint32_t seed, double maxSeconds);

private:
    std::filesystem::path m_dataDir;
    std::optional<std::string> m_roster;
    bool m_rosterLoaded = false; // the player state holds m_roster
    bool m_live = false;
    bool m_fastest = false;
};
