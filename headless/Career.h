#pragma once

#include "core/CityNames.h"
#include "headless/CampaignFiles.h"
#include "headless/CareerPolicy.h"
#include "headless/HeadlessBattle.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

inline constexpr int kCareerCities = kCityCount;
inline constexpr int kCareerStagesPerCity = 8;
inline constexpr int kCareerLevels = 128; ///< levels above count in the last row
/// Every fight of the campaign: the stages city by city, then the country and three-country
/// cities.
inline constexpr int kCareerStageFights = kCareerCities * kCareerStagesPerCity;
inline constexpr int kCareerFights = kCareerStageFights + 2 * kCareerCities;

/// How the simulated player plays.
struct CareerOptions {
    uint32_t seed = 1;
    double sessionMinutes = 30;         ///< play time of a session
    double gapHours = 4;                ///< clock time between two sessions
    double maxHours = 300;              ///< the career stops unfinished after this much play time
    double menuSecondsPerBattle = 15;   ///< play time beside the battle: stage list, result, pages
    double menuSecondsPerSession = 120; ///< home, shop, team and equipment pages once a session
    double stuckHours = 40;             ///< play time without progress that counts as stuck
    double maxBattleSeconds = 300;      ///< a battle still running then counts as lost
    int stopAtLevel = 0;                ///< stop (finished) on reaching this player level; 0: never
    PolicySystems systems;              ///< what the player uses of the game
};

/// What a career did while the player stood at one level, or in one city.
struct CareerTally {
    int battles = 0, losses = 0;
    double seconds = 0; ///< play time
    int64_t silverIn = 0, silverOut = 0, premiumIn = 0, premiumOut = 0;
    int64_t strength = 0; ///< the team's strength when the row was last touched
};

/// The first attempt at a fight: its outcome, and the fight is untried when neither is set.
enum : int8_t { kUntried = 0, kFirstWon = 1, kFirstLost = 2 };

/// One career's results, plain bytes so that worker processes can hand them back.
struct CareerRecord {
    uint32_t seed = 0;
    bool finished = false;
    double seconds = 0; ///< play time
    int sessions = 0, battles = 0, losses = 0, level = 1;
    std::array<double, kCareerLevels> levelReachedAt{};  ///< play seconds; −1 never
    std::array<double, kCareerCities> cityOpenedAt{};    ///< stage mode; −1 never
    std::array<double, kCareerCities> cityClearedAt{};   ///< every stage won once; −1 never
    std::array<double, 2 * kCareerCities> conqueredAt{}; ///< country, then three-country; −1 never
    std::array<CareerTally, kCareerLevels> levels{};
    std::array<CareerTally, kCareerCities> cities{};
    std::array<int8_t, kCareerFights> firstTry{};
    std::array<double, kCareerFights> firstTriedAt{}; ///< play seconds; −1 never
    char stuck[160] = {};                             ///< where it got stuck; empty when finished
};

/// One fight of the campaign.
struct CareerFight {
    int mapMode = 0, city = 0, stage = 0;
    const engine::JsonValue* record = nullptr; ///< none: the campaign lacks it
    std::string name;
};

/// Plays whole careers on the real game: a new player after the opening story, session by
/// session with clock time between them (the allowance reads it through the engine's wall
/// clock), the policy's choices between battles and real battles that pay their rewards.
class Career {
public:
    /// resDir: the game's resources, whose campaign files the career plays.
    explicit Career(const std::string& resDir);
    ~Career();
    Career(const Career&) = delete;
    Career& operator=(const Career&) = delete;

    CareerRecord play(const CareerOptions& options);

    /// The fight number of a stage, a country city (mapMode 1) or a three-country city (2).
    static int fightNumber(int mapMode, int city, int stage = 0);
    /// The fights of the campaign files by fight number, pointing into stages.
    static std::vector<CareerFight> campaignFights(const std::vector<StageEntry>& stages);

private:
    struct FightState;
    class Run;

    HeadlessBattle m_runner;
    std::vector<StageEntry> m_stages;
    std::vector<CareerFight> m_fights;
    std::array<int, kCareerCities> m_stagesOfCity{};
};
