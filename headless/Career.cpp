/*
 * Simulates a player's whole campaign by alternating page upkeep and real battles until everything
 * is won, a level is reached, or time or progress runs out. The constructor lays the stage records
 * out by fight number, and each play call runs them with a fresh Run. Within a Run, session calls
 * chooseFight and then fight, which updates that fight's state and the level and city tallies. Two
 * clocks are kept apart: play seconds in the record, and the game's wall clock in m_now. The
 * player itself lives in the shared GameData, so a new Run resets it before anything else.
 */
#include "headless/Career.h"

#include "core/GameData.h"
#include "core/ProfileValue.h"
#include "core/SaveFiles.h"
#include "headless/CareerPolicy.h"
#include "rules/Conquest.h"

#include "engine/base/FileUtils.h"
#include "engine/base/Random.h"
#include "engine/base/SettingsStore.h"
#include "engine/base/WallClock.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>

namespace fs = std::filesystem;

namespace {
// 2026-03-02 08:00 UTC: a fixed start, so that every run sees the same clock.
constexpr std::time_t kFirstSession = 1772438400;
// A lost fight waits until the team has grown this much since the loss, or until this many other
// battles have passed (luck changes too, and a team at the level cap grows no more).
constexpr double kRetryGrowth = 1.03;
constexpr int kRetryAfterBattles = 40;
// The farm: the best-paying won stage that the last results win at least this often.
constexpr int kRecentResults = 4;
constexpr int kRecentWinsNeeded = 3;

// Levels outside the table share its end rows: level 200 counts in row 127.
int levelRow(int level) { return std::clamp(level, 0, kCareerLevels - 1); }
} // namespace

/// What one career knows of one fight.
struct Career::FightState {
    int tries = 0, wins = 0;
    unsigned recent = 0; ///< the last results, newest in bit 0 (1: won)
    int recentCount = 0;
    int64_t strengthAtLoss = -1; ///< -1: not lost since the last win
    int battleAtLoss = 0;

    int recentWins() const {
        // Looks at no more than the last four results: won, lost, won, won is binary 1011, which
        // gives 3.
        int n = 0;
        for (int k = 0; k < std::min(recentCount, kRecentResults); ++k)
            n += (recent >> k) & 1;
        return n;
    }
};

/// One career in progress.
class Career::Run {
public:
    Run(Career& career, const CareerOptions& o) : m_career(career), m_o(o) {
        // Time 0 is a real moment, the start of the career, so "not yet" has to be marked with -1.
        m_record.seed = o.seed;
        m_record.levelReachedAt.fill(-1);
        m_record.cityOpenedAt.fill(-1);
        m_record.cityClearedAt.fill(-1);
        m_record.conqueredAt.fill(-1);
        m_record.firstTriedAt.fill(-1);
    }

    CareerRecord play() {
        startNewPlayer();
        double lastProgress = 0;
        int lastWon = 0;
        while (!finished() && m_record.seconds < m_o.maxHours * 3600) {
            session();
            // Progress means one more fight won for the first time; repeated wins on a farmed
            // stage do not move this count. It is checked between sessions, so with stuckHours at
            // 40 the career breaks off after the first session that ends more than 144000 play
            // seconds past the last progress.
            const int won = int(std::count_if(m_fights.begin(), m_fights.end(),
                                              [](const FightState& f) { return f.wins > 0; }));
            if (won != lastWon) {
                lastProgress = m_record.seconds;
                lastWon = won;
            }
            if (m_record.seconds - lastProgress > m_o.stuckHours * 3600) break;
        }
        m_record.finished = finished();
        m_record.level = GameData::shareGameData()->level;
        if (!m_record.finished) describeStuck();
        return m_record;
    }

private:
    void startNewPlayer() {
        // The game's clock reads m_now, which moves only at the end of a session, so every battle
        // and page within one session sees the same time.
        engine::setTimeSource([this] { return m_now; });
        std::error_code ignored;
        for (const char* file : {"myhero.json", "myzhuangbei.json", "settings.json"})
            fs::remove(m_career.m_runner.dataDir() / file, ignored);
        // The reload must follow the removal of the files, and the story flag must follow the
        // reload, or the old settings would still count or the flag would be lost.
        engine::SettingsStore::instance().reload();
        engine::SettingsStore::instance().setBoolForKey(profile::kStorySeenKey,
                                                        true); // the story has been seen
        // The old player is dropped before the starting files are written, and the next
        // shareGameData call comes only after them.
        GameData::resetForTests();
        writeStartingFiles();
        GameData::shareGameData();
        m_career.m_runner.useLivePlayer();
        // The first recruits come before the first battle seeds the random numbers.
        engine::seedRandom(m_o.seed);
        noteLevel();
    }

    bool finished() const {
        // A level goal replaces the test for won fights altogether: the career then finishes with
        // stages unwon, and winning every stage does not end it.
        if (m_o.stopAtLevel > 0) return GameData::shareGameData()->level >= m_o.stopAtLevel;
        for (size_t f = 0; f < m_fights.size(); ++f)
            if (m_career.m_fights[f].record && m_fights[f].wins == 0) return false;
        return true;
    }

    int currentCity() const {
        // The highest open city, or 0 when none is open.
        int city = 0;
        for (int c = 0; c < kCareerCities; ++c)
            if (cityOpen(c)) city = c;
        return city;
    }

    static bool cityOpen(int city) {
        return GameData::shareGameData()->level >= Conquest::requiredLevel(city);
    }

    bool fightOpen(int f) const {
        const CareerFight& fight = m_career.m_fights[size_t(f)];
        if (!fight.record) return false;
        if (fight.mapMode == 0) return cityOpen(fight.city);
        if (fight.mapMode == 2 && !Conquest::threeCountryOpen()) return false;
        return m_fights[size_t(f)].wins == 0; // a conquered city is not fought again
    }

    bool mayTry(int f, int64_t strength) const {
        // Any one of three conditions is enough. After a loss at strength 1000 the team needs
        // 1030; after a loss in battle 10 the fight is tried again once 50 battles are on record,
        // whatever the strength.
        const FightState& s = m_fights[size_t(f)];
        return s.strengthAtLoss < 0 || double(strength) >= double(s.strengthAtLoss) * kRetryGrowth ||
               m_record.battles - s.battleAtLoss >= kRetryAfterBattles;
    }

    /// The next stage not yet won, when the team may try it, then the next city of each conquest
    /// mode; else the best-paying stage it wins often enough. A stage after the next one waits:
    /// who just lost a stage does not expect to win a harder one.
    int chooseFight() const {
        const int64_t strength = CareerPolicy::teamStrength();
        for (int f = 0; f < kCareerStageFights; ++f)
            if (fightOpen(f) && m_fights[size_t(f)].wins == 0) {
                // Only the first open, unwon stage is considered. If it must wait, the break moves
                // on to the conquests instead of to a later stage.
                if (mayTry(f, strength)) return f;
                break;
            }
        // Conquests city by city: the next one waits until the team takes the one before.
        for (int mode = 1; mode <= 2; ++mode)
            for (int city = 0; city < kCareerCities; ++city) {
                const int f = fightNumber(mode, city);
                if (!fightOpen(f)) continue;
                if (mayTry(f, strength)) return f;
                break;
            }
        int farm = 0;
        int bestExperience = -1;
        for (int f = 0; f < kCareerStageFights; ++f) {
            const FightState& s = m_fights[size_t(f)];
            // With fewer than three results, all of them must be wins: one win out of one
            // qualifies, one out of two does not, three out of four does. On equal experience the
            // earlier stage stays, and if none qualifies fight 0 is returned.
            if (!fightOpen(f) || s.wins == 0 || s.recentWins() < std::min(kRecentWinsNeeded, s.recentCount))
                continue;
            const int experience = (*m_career.m_fights[size_t(f)].record)["xp"].asInt();
            if (experience > bestExperience) {
                bestExperience = experience;
                farm = f;
            }
        }
        return farm;
    }

    /// What sends the player back to the pages after a battle.
    struct Holdings {
        int level;
        size_t cards, items;
        // Cards and items are compared by number only, so a change that leaves both counts and the
        // level alike does not trigger upkeep.
        bool operator==(const Holdings&) const = default;
    };

    static Holdings holdings() {
        const GameData* data = GameData::shareGameData();
        return {data->level, data->getHeros().size(), data->getZhuangbei().size()};
    }

    void upkeep(bool sessionStart) {
        addFlow(CareerPolicy::upkeep(m_o.systems, sessionStart));
        noteLevel();
    }

    void session() {
        ++m_record.sessions;
        const double start = m_record.seconds;
        upkeep(true);
        addPlayTime(m_o.menuSecondsPerSession, -1);
        // The limit is tested between battles, so a battle begun just before it is played to its
        // end and the session runs over.
        while (!finished() && m_record.seconds - start < m_o.sessionMinutes * 60) {
            const Holdings before = holdings();
            fight(chooseFight());
            // A new level, card or item sends the player to the pages; silver alone waits.
            if (holdings() != before) upkeep(false);
        }
        // A session of 1850 play seconds with a gap of 4 hours moves the clock by 1850 + 14400 =
        // 16250 seconds.
        m_now += std::time_t(m_record.seconds - start) + std::time_t(m_o.gapHours * 3600);
    }

    void fight(int f) {
        const CareerFight& fight = m_career.m_fights[size_t(f)];
        FightState& state = m_fights[size_t(f)];
        // Silver, level and city are read before the battle because its rewards may change them;
        // the battle counts on the rows where it began.
        const int silver = GameData::shareGameData()->money;
        const int levelBefore = GameData::shareGameData()->level;
        const int cityBefore = currentCity();
        // The seed depends only on the career's seed and the battles already played, so it must be
        // taken before the count goes up. Career seed 1 gives 7920 for its first battle and 112649
        // for the second; larger values wrap in 32 bits.
        m_career.m_runner.prepare(m_o.seed * 7919u + uint32_t(m_record.battles) * 104729u + 1u);
        const BattleOutcome outcome =
            m_career.m_runner.play(*fight.record, m_o.maxBattleSeconds, fight.mapMode);
        const bool won = outcome.victory;
        ++m_record.battles;
        if (!won) ++m_record.losses;
        if (state.tries == 0) {
            m_record.firstTry[size_t(f)] = won ? kFirstWon : kFirstLost;
            m_record.firstTriedAt[size_t(f)] = m_record.seconds;
        }
        ++state.tries;
        state.recent = (state.recent << 1) | (won ? 1u : 0u);
        ++state.recentCount;
        if (won) {
            const bool firstWin = state.wins == 0;
            // Counted before noteFirstWin, which looks for stages of the city with no win and must
            // already see this one.
            ++state.wins;
            state.strengthAtLoss = -1;
            if (firstWin) noteFirstWin(fight);
        } else {
            state.strengthAtLoss = CareerPolicy::teamStrength();
            state.battleAtLoss = m_record.battles;
        }
        // In the conquest modes fight.city numbers a conquest target, so those battles count on
        // the player's current city.
        const int city = fight.mapMode == 0 ? fight.city : cityBefore;
        for (CareerTally* row : rows(levelBefore, city)) {
            ++row->battles;
            row->losses += won ? 0 : 1;
            row->silverIn += int64_t(GameData::shareGameData()->money) - silver;
        }
        // Time is added only now, so firstTriedAt, conqueredAt and cityClearedAt hold the moment
        // the battle began, while noteLevel below stamps the moment after the battle and its
        // menus.
        addPlayTime(outcome.seconds + m_o.menuSecondsPerBattle, city, levelBefore);
        noteLevel();
    }

    void noteFirstWin(const CareerFight& fight) {
        if (fight.mapMode != 0) {
            GameData* data = GameData::shareGameData();
            if (fight.mapMode == 1) {
                data->setCountryLevel(fight.city);
                Conquest::noteCountryConquests();
            } else {
                data->setThreeLevel(fight.city);
            }
            // Country cities fill the first half and three-country cities the second: with 21
            // cities, three-country city 3 lands at 24.
            m_record.conqueredAt[size_t((fight.mapMode - 1) * kCareerCities + fight.city)] = m_record.seconds;
            return;
        }
        for (int s = 0; s < m_career.m_stagesOfCity[size_t(fight.city)]; ++s)
            if (m_fights[size_t(fightNumber(0, fight.city, s))].wins == 0) return;
        m_record.cityClearedAt[size_t(fight.city)] = m_record.seconds;
    }

    void addFlow(const CurrencyFlow& flow) {
        // The rows are picked after upkeep has run, by the level the player has then.
        for (CareerTally* row : rows(GameData::shareGameData()->level, currentCity())) {
            row->silverIn += flow.silverIn;
            row->silverOut += flow.silverOut;
            row->premiumIn += flow.premiumIn;
            row->premiumOut += flow.premiumOut;
        }
    }

    /// Play time on the rows of a city (none: the current one) and of a level (none: the
    /// player's).
    void addPlayTime(double seconds, int city, int level = -1) {
        m_record.seconds += seconds;
        const int64_t strength = CareerPolicy::teamStrength();
        for (CareerTally* row :
             rows(level < 0 ? GameData::shareGameData()->level : level, city < 0 ? currentCity() : city)) {
            row->seconds += seconds;
            row->strength = strength;
        }
    }

    /// The rows a battle or a page counts on: its level's and its city's.
    std::array<CareerTally*, 2> rows(int level, int city) {
        // Each amount goes on both a level row and a city row, so adding the two tables together
        // would count it twice. Only the level is clamped; the city must be in range.
        return {&m_record.levels[size_t(levelRow(level))], &m_record.cities[size_t(city)]};
    }

    void noteLevel() {
        const int level = levelRow(GameData::shareGameData()->level);
        // Fills every level up to the present one, so a jump from 4 to 6 gives 5 and 6 the same
        // time. Times already set are kept.
        for (int l = 0; l <= level; ++l)
            if (m_record.levelReachedAt[size_t(l)] < 0) m_record.levelReachedAt[size_t(l)] = m_record.seconds;
        for (int c = 0; c < kCareerCities; ++c)
            if (m_record.cityOpenedAt[size_t(c)] < 0 && cityOpen(c))
                m_record.cityOpenedAt[size_t(c)] = m_record.seconds;
    }

    void describeStuck() {
        const int64_t strength = CareerPolicy::teamStrength();
        for (int f = 0; f < kCareerFights; ++f) {
            const CareerFight& fight = m_career.m_fights[size_t(f)];
            if (!fight.record || m_fights[size_t(f)].wins > 0) continue;
            static const char* const kModes[] = {"stage", "country", "three-country"};
            // Reports the first unwon fight by fight number, and snprintf cuts a text too long for
            // the fixed buffer.
            std::snprintf(m_record.stuck, sizeof m_record.stuck,
                          "%s city %d #%d %s not won (%d tries), level %d, team strength %lld%s",
                          kModes[fight.mapMode], fight.city, fight.stage, fight.name.c_str(),
                          m_fights[size_t(f)].tries, GameData::shareGameData()->level, (long long)strength,
                          fightOpen(f) ? "" : ", not open");
            return;
        }
    }

    Career& m_career;
    const CareerOptions& m_o;
    CareerRecord m_record;
    std::array<FightState, kCareerFights> m_fights{};
    std::time_t m_now = kFirstSession;
};

Career::Career(const std::string& resDir) : m_runner(resDir), m_stages(CampaignFiles::everyStage(resDir)) {
    m_runner.setFastestSpeed(true);
    // The fights keep pointers into m_stages, so that vector must not be changed or refilled after
    // this.
    m_fights = campaignFights(m_stages);
    for (const CareerFight& fight : m_fights)
        if (fight.record && fight.mapMode == 0)
            m_stagesOfCity[size_t(fight.city)] =
                std::max(m_stagesOfCity[size_t(fight.city)], fight.stage + 1);
}

std::vector<CareerFight> Career::campaignFights(const std::vector<StageEntry>& stages) {
    std::vector<CareerFight> fights(kCareerFights);
    for (const StageEntry& stage : stages) {
        // A conquest file lists cities, so the position in it is the city; in a city's own file
        // the name gives the city and the position is the stage.
        int mapMode = 0, city = stage.index, index = 0;
        if (stage.file == "country.json" || stage.file == "threecountry.json") {
            mapMode = stage.file == "country.json" ? 1 : 2;
        } else if (std::sscanf(stage.file.c_str(), "map_%d.json", &city) == 1) {
            index = stage.index;
        } else {
            continue;
        }
        // Records beyond the table are left out, since their number would fall on another fight's
        // place.
        if (city < 0 || city >= kCareerCities || index >= kCareerStagesPerCity) continue;
        fights[size_t(fightNumber(mapMode, city, index))] = {mapMode, city, index, &stage.record, stage.name};
    }
    return fights;
}

Career::~Career() { engine::setTimeSource({}); }

int Career::fightNumber(int mapMode, int city, int stage) {
    if (mapMode == 0) return city * kCareerStagesPerCity + stage;
    // With 21 cities of 8 places, stages take 0 to 167, country cities 168 to 188 and
    // three-country cities 189 to 209.
    return kCareerStageFights + (mapMode - 1) * kCareerCities + city;
}

CareerRecord Career::play(const CareerOptions& options) { return Run(*this, options).play(); }
