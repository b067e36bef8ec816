// cinnabar-sim: plays stages of the campaign many times on the real battle code, headless, and
// prints how often and how fast a roster wins and who deals the damage; or plays whole careers.
#include "headless/CampaignFiles.h"
#include "headless/Career.h"
#include "headless/CareerReport.h"
#include "headless/HeadlessBattle.h"
#include "headless/ParallelRuns.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>
#include <utility>

namespace {
// A roster to play with: its name for the reports and the text of its file.
struct Roster {
    std::string name;
    std::optional<std::string> text; // none: the starting team
};

// What the command line asks for, filled in by parse() and only read afterwards. The values here
// are the defaults, so an option that is not given needs no handling.
struct Options {
    std::string resDir = CINNABAR_RES_DIR;
    std::vector<std::string> rosterFiles;
    bool startingTeam = false; // also (or, without roster files, only) the starting team
    std::string stageFile;
    // Counts from 0 within stageFile; main() checks it against the number of stages once the file
    // is read.
    int index = 0;
    bool all = false;
    int seeds = 100;
    uint32_t firstSeed = 1;
    double maxSeconds = 900;
    int jobs = ParallelRuns::availableCores();
    bool career = false;
    std::string curvesFile;
    bool help = false;
    CareerOptions careerOptions;
};

// Goes to standard error after a wrong command line and to standard output for --help. The
// defaults and the comparison rhythms are written out by hand, so a change in Options or
// kOtherRhythms needs one here too.
const char* kUsage =
    "usage: cinnabar-sim [--res DIR] [--starting-team] [--roster FILE]... [--seeds N] [--first-seed S]\n"
    "                    [--max-seconds T] [--jobs N] (--stage FILE [--index K] | --all)\n"
    "  --roster FILE   a roster file in the format of \"myhero.json\"; repeat it to compare rosters\n"
    "  --starting-team the new player's team too (the only one when no roster file is given)\n"
    "  --stage FILE    a stage file {\"data\": [...]} (with --index, default 0) or one stage record\n"
    "  --all           every stage of map_0.json to map_20.json, country.json and threecountry.json,\n"
    "                  as a table with one column per roster\n"
    "  --seeds N       battles per stage and roster, seeded S, S+1, ... (default 100, from 1)\n"
    "  --max-seconds T a battle still running after T simulated seconds counts as lost (default 900)\n"
    "  --jobs N        worker processes (default: every core); the results do not depend on N\n"
    "\n"
    "       cinnabar-sim --career [--res DIR] [--seeds N] [--first-seed S] [--session-minutes M]\n"
    "                    [--gap-hours G] [--max-hours H] [--policy P] [--jobs N] [--curves FILE]\n"
    "  --career        N whole careers (default 100) seeded S, S+1, ...: a new player after the story,\n"
    "                  sessions of M play minutes (default 30) G clock hours apart (default 4), each\n"
    "                  ending after H play hours (default 300) or 40 play hours without a new win;\n"
    "                  prints tables per level, per city and per fight, where careers got stuck, the\n"
    "                  same careers in 10-minute sessions 4 h apart and in 30-minute ones 1 h apart,\n"
    "                  \"battles lost: P %\" and last \"careers finished: K of N, median H h, slowest H h\"\n"
    "  --policy P      full (default), or a player who never uses one system: never-recruit,\n"
    "                  never-strengthen, never-level-items, never-equip, never-level-cards,\n"
    "                  never-claim-rewards, never-claim-allowance\n"
    "  --curves FILE   also every career's progress against play hours, as JSON (for\n"
    "                  tools/simulator/plot_careers.py)\n"
    "  --help          this text\n";

// The options that take no value, each with the member it sets to true. A new one needs an entry
// here and its line in kUsage, but no branch in parse().
constexpr std::pair<const char*, bool Options::*> kFlags[] = {{"--all", &Options::all},
                                                              {"--starting-team", &Options::startingTeam},
                                                              {"--career", &Options::career},
                                                              {"--help", &Options::help}};

// Fills o from the arguments and returns false for an unknown option, a missing value or a
// combination that makes no sense. A later option overwrites an earlier one of the same name,
// except --roster, which collects.
bool parse(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const auto flag = std::find_if(std::begin(kFlags), std::end(kFlags),
                                       [&arg](const auto& f) { return arg == f.first; });
        if (flag != std::end(kFlags)) {
            o.*(flag->second) = true;
            continue;
        }
        // Whatever is not a flag takes the next argument as its value, so an option at the very
        // end is an error.
        if (i + 1 >= argc) return false;
        const char* v = argv[++i];
        if (arg == "--res")
            o.resDir = v;
        else if (arg == "--roster")
            o.rosterFiles.push_back(v);
        else if (arg == "--stage")
            o.stageFile = v;
        else if (arg == "--index")
            o.index = std::atoi(v);
        else if (arg == "--seeds")
            o.seeds = std::atoi(v);
        else if (arg == "--first-seed")
            o.firstSeed = uint32_t(std::strtoul(v, nullptr, 10));
        else if (arg == "--max-seconds")
            o.maxSeconds = std::atof(v);
        else if (arg == "--jobs")
            o.jobs = std::atoi(v);
        else if (arg == "--session-minutes")
            o.careerOptions.sessionMinutes = std::atof(v);
        else if (arg == "--gap-hours")
            o.careerOptions.gapHours = std::atof(v);
        else if (arg == "--max-hours")
            o.careerOptions.maxHours = std::atof(v);
        else if (arg == "--curves")
            o.curvesFile = v;
        else if (arg == "--policy") {
            const std::optional<PolicySystems> systems = PolicySystems::named(v);
            if (!systems) return false;
            o.careerOptions.systems = *systems;
        } else
            return false;
    }
    // Comes before the checks, so that --help alone is accepted although it names no stage.
    if (o.help) return true;
    const CareerOptions& c = o.careerOptions;
    // Careers choose their own fights, so a stage selection beside --career is refused. A gap of 0
    // hours is allowed, a session of 0 minutes is not.
    if (o.career)
        return o.seeds > 0 && o.jobs > 0 && c.sessionMinutes > 0 && c.gapHours >= 0 && c.maxHours > 0 &&
               !o.all && o.stageFile.empty();
    // The two sides differ only when exactly one of --all and --stage was given; both or neither
    // is refused.
    return o.seeds > 0 && o.maxSeconds > 0 && o.jobs > 0 && (o.all != !o.stageFile.empty());
}

// What one unit did over several battles; plain bytes, so that worker processes can hand it back.
struct UnitTotals {
    // A fixed array, because a std::string may hold a pointer that means nothing in another
    // process. A name longer than 63 bytes is cut.
    char name[64] = {};
    long long damage = 0, healing = 0;
};

// The totals of battles of one stage with one roster.
struct StageSummary {
    int runs = 0, wins = 0, unfinished = 0;
    int team = 0, enemies = 0;
    double seconds = 0; // added battle by battle in seed order, whoever played them
    std::array<UnitTotals, 13> units{};

    // Adds one battle. The team and enemy counts are overwritten, not added, as the battles in one
    // summary share stage and roster. The seconds stay untouched here; simulateAll() adds them
    // from the frame counts.
    void add(const BattleOutcome& o) {
        ++runs;
        wins += o.victory ? 1 : 0;
        unfinished += o.finished ? 0 : 1;
        team = o.team;
        enemies = o.enemies;
        for (size_t p = 0; p < units.size(); ++p) {
            // An empty name must not wipe the one an earlier battle gave.
            if (!o.units[p].name.empty())
                std::snprintf(units[p].name, sizeof units[p].name, "%s", o.units[p].name.c_str());
            units[p].damage += o.units[p].damage;
            units[p].healing += o.units[p].healing;
        }
    }
    // Joins the totals of another task with the same stage and roster. It leaves out the seconds
    // as well, for which simulateAll() has a fixed order.
    void add(const StageSummary& s) {
        runs += s.runs;
        wins += s.wins;
        unfinished += s.unfinished;
        team = s.team;
        enemies = s.enemies;
        for (size_t p = 0; p < units.size(); ++p) {
            if (s.units[p].name[0]) std::memcpy(units[p].name, s.units[p].name, sizeof units[p].name);
            units[p].damage += s.units[p].damage;
            units[p].healing += s.units[p].healing;
        }
    }
    // Needs at least one run, as does averageSeconds(); parse() refuses fewer than one seed. 7
    // wins in 25 runs give 28.0.
    double winRate() const { return 100.0 * wins / runs; }
    double averageSeconds() const { return seconds / runs; }
};

constexpr int kSeedsPerTask = 25; // small enough to keep every core busy to the end

// The battles of one task: their totals, and their lengths for the sum of seconds.
struct TaskResult {
    StageSummary summary;
    // Only the first summary.runs entries are filled. The array has a fixed size so that the whole
    // result stays plain bytes.
    std::array<long, kSeedsPerTask> frames{};
};

// Every stage with every roster, in tasks of up to kSeedsPerTask seeds; the summary of stage s
// with roster r is at [s * rosters + r]. Tasks are numbered roster by roster, so that a worker
// seldom loads another roster.
std::optional<std::vector<StageSummary>> simulateAll(const std::vector<StageEntry>& stages,
                                                     const std::vector<Roster>& rosters, const Options& o) {
    // Rounds up, so that a remainder gets a task of its own: 100 seeds give 124 / 25 = 4 tasks,
    // 110 give 134 / 25 = 5, the last with 10 seeds.
    const size_t chunks = size_t((o.seeds + kSeedsPerTask - 1) / kSeedsPerTask);
    const size_t perRoster = stages.size() * chunks;
    std::function<std::function<TaskResult(size_t)>()> makeWorker = [&] {
        // Made by the outer function and kept by the inner one, so that the tasks of a worker
        // reuse one runner. std::function needs a callable that can be copied, and copies of a
        // shared_ptr lead to the same runner.
        auto runner = std::make_shared<HeadlessBattle>(o.resDir);
        return [runner, &stages, &rosters, &o, chunks, perRoster](size_t task) {
            // With 3 stages and 110 seeds there are 5 chunks and 15 tasks per roster. Task 37 is
            // then roster 2, stage 7 / 5 = 1 and chunk 2, which is k from 50 to 74. The chunk
            // needs no % perRoster first, as perRoster is a multiple of chunks.
            const size_t r = task / perRoster, s = task % perRoster / chunks, c = task % chunks;
            runner->setRoster(rosters[r].text);
            TaskResult result;
            // The last chunk stops at the number of seeds: with 110, chunk 4 runs from 100 to 109.
            const int first = int(c) * kSeedsPerTask, last = std::min(o.seeds, first + kSeedsPerTask);
            for (int k = first; k < last; ++k) {
                // The seed depends on k alone and not on the worker, so a battle is the same
                // whatever the number of jobs.
                const BattleOutcome outcome =
                    runner->run(stages[s].record, o.firstSeed + uint32_t(k), o.maxSeconds);
                result.summary.add(outcome);
                result.frames[size_t(k - first)] = outcome.frames;
            }
            return result;
        };
    };
    auto results = ParallelRuns::run<TaskResult>(rosters.size() * perRoster, o.jobs, makeWorker);
    if (!results) return std::nullopt;
    // Begins with zero totals, into which the tasks are added below.
    std::vector<StageSummary> summaries(stages.size() * rosters.size());
    for (size_t task = 0; task < results->size(); ++task) {
        // The same split as in the worker; the two must change together.
        const size_t r = task / perRoster, s = task % perRoster / chunks;
        const TaskResult& result = (*results)[task];
        StageSummary& summary = summaries[s * rosters.size() + r];
        summary.add(result.summary);
        // Adding doubles gives slightly different sums in a different order. The chunks of one
        // stage and roster come up here in rising order, so the sum follows the seeds however the
        // work was shared out. A frame is 1/60 s: 5400 frames add 90 s.
        for (int k = 0; k < result.summary.runs; ++k)
            summary.seconds += double(result.frames[size_t(k)]) / 60;
    }
    return summaries;
}

// Prints the report for one stage and one roster. The damage and healing are averages over all
// battles run, the lost and unfinished ones included.
void printStage(const StageEntry& stage, const Roster& roster, const StageSummary& s, const Options& o) {
    std::printf("%s #%d %s, %s: %d against %d, %d battles seeded from %u\n", stage.file.c_str(), stage.index,
                stage.name.c_str(), roster.name.c_str(), s.team, s.enemies, s.runs, o.firstSeed);
    std::printf("win rate %.1f %%, average length %.1f s, unfinished %d\n", s.winRate(), s.averageSeconds(),
                s.unfinished);
    std::printf("%4s %16s %16s  %s\n", "pos", "damage/battle", "healing/battle", "unit");
    for (size_t p = 1; p < s.units.size(); ++p) {
        const UnitTotals& u = s.units[p];
        // Skips a position that had neither a name nor any effect. A unit that did nothing still
        // gets its row, because it has a name.
        if (!u.name[0] && u.damage == 0 && u.healing == 0) continue;
        std::printf("%4zu %16.1f %16.1f  %s\n", p, double(u.damage) / s.runs, double(u.healing) / s.runs,
                    u.name);
    }
}

// One row per stage, one column per roster: its win rate and average length.
void printTable(const std::vector<StageEntry>& stages, const std::vector<Roster>& rosters,
                const std::vector<StageSummary>& summaries) {
    // Writes a Markdown table. The five fixed columns here need the five rules in the next line
    // and the five values in each row.
    std::printf("| File | Stage | Name | Level | Enemies |");
    for (const Roster& roster : rosters)
        std::printf(" %s |", roster.name.c_str());
    std::printf("\n|---|---|---|---|---|");
    for (size_t k = 0; k < rosters.size(); ++k)
        std::printf("---|");
    std::printf("\n");
    for (size_t i = 0; i < stages.size(); ++i) {
        const StageEntry& stage = stages[i];
        std::string cells;
        // Overwritten for each roster: the enemies belong to the stage, so the last value serves
        // for the row.
        int enemies = 0;
        for (size_t r = 0; r < rosters.size(); ++r) {
            const StageSummary& s = summaries[i * rosters.size() + r];
            enemies = s.enemies;
            char cell[64];
            std::snprintf(cell, sizeof cell, " %.0f %% · %.0f s |", s.winRate(), s.averageSeconds());
            cells += cell;
        }
        // The cells bring their own closing bars, so the format ends without one.
        std::printf("| %s | %d | %s | %d | %d |%s\n", stage.file.c_str(), stage.index, stage.name.c_str(),
                    stage.record["chalevel"].asInt(), enemies, cells.c_str());
    }
}
/// The game's diagnostic lines go to standard output: while careers play they go nowhere, so
/// that the report stands alone. Returns a stream on the original standard output.
std::FILE* quietStandardOutput() {
    // Text still in the buffer would otherwise be written after the switch and be lost.
    std::fflush(stdout);
    // A second descriptor for the original output, which stays open when descriptor 1 is pointed
    // elsewhere.
    const int report = dup(STDOUT_FILENO);
    const int null = open("/dev/null", O_WRONLY);
    if (report < 0 || null < 0) return stdout;
    // Replaces the descriptor itself and not just the stdio stream, so it silences std::cout too,
    // and worker processes inherit it.
    dup2(null, STDOUT_FILENO);
    close(null);
    std::FILE* out = fdopen(report, "w");
    return out ? out : stdout;
}

// The play rhythms the summary compares besides the one asked for: short sessions far apart, and
// long ones close together.
struct Rhythm {
    double sessionMinutes, gapHours;
};
// Played after the rhythm asked for, in this order; the task numbers and the slices of the records
// in runCareers() depend on it.
constexpr Rhythm kOtherRhythms[] = {{10, 4}, {30, 1}};

// Plays every seed in every rhythm, then builds one report from the records. Returns the exit
// code: 0, or 1 when a worker failed or the curves could not be written.
int runCareers(const Options& o) {
    // Comes first, so that lines printed while the catalogue loads are swallowed too. From here on
    // messages have to go to out.
    std::FILE* out = quietStandardOutput();
    HeadlessBattle::loadCatalogue(o.resDir);
    // Task k plays seed k % seeds in rhythm k / seeds: 0 the one asked for, then kOtherRhythms.
    const size_t seeds = size_t(o.seeds);
    std::function<std::function<CareerRecord(size_t)>()> makeWorker = [&o, seeds] {
        auto career = std::make_shared<Career>(o.resDir);
        return [career, &o, seeds](size_t k) {
            // A copy for this task: the other rhythms change only session and gap, and keep the
            // policy and the hour limit asked for.
            CareerOptions options = o.careerOptions;
            // With 100 seeds, task 237 plays firstSeed + 37 in kOtherRhythms[237 / 100 - 1], 30
            // minutes every hour. The rhythms share their seeds, so they differ in play habits and
            // not in luck of the draw.
            options.seed = o.firstSeed + uint32_t(k % seeds);
            if (k >= seeds) {
                const Rhythm& rhythm = kOtherRhythms[k / seeds - 1];
                options.sessionMinutes = rhythm.sessionMinutes;
                options.gapHours = rhythm.gapHours;
            }
            return career->play(options);
        };
    };
    const size_t rhythms = 1 + std::size(kOtherRhythms);
    auto records = ParallelRuns::run<CareerRecord>(rhythms * seeds, o.jobs, makeWorker);
    if (!records) {
        std::fprintf(out, "a worker process failed\n");
        return 1;
    }
    const std::vector<StageEntry> stages = CampaignFiles::everyStage(o.resDir);
    // The first block of records is the rhythm asked for and makes up the main report.
    CareerReport report(std::vector<CareerRecord>(records->begin(), records->begin() + long(seeds)),
                        Career::campaignFights(stages));
    // Hands over one block per further rhythm: with 100 seeds, r = 2 covers records 200 to 299.
    for (size_t r = 1; r < rhythms; ++r)
        report.addRhythm(kOtherRhythms[r - 1].sessionMinutes, kOtherRhythms[r - 1].gapHours,
                         std::vector<CareerRecord>(records->begin() + long(r * seeds),
                                                   records->begin() + long((r + 1) * seeds)));
    // Written before the report is printed, so a path that cannot be opened ends the run without
    // one.
    if (!o.curvesFile.empty()) {
        std::FILE* curves = std::fopen(o.curvesFile.c_str(), "w");
        if (!curves) {
            std::fprintf(out, "%s: cannot write the curves\n", o.curvesFile.c_str());
            return 1;
        }
        report.writeCurves(curves);
        std::fclose(curves);
    }
    report.print(out);
    std::fflush(out);
    return 0;
}
} // namespace

// Checks the arguments and input files before any battle is played. Exits with 2 when those are
// wrong, 1 when the run itself fails and 0 otherwise.
int main(int argc, char** argv) {
    Options o;
    if (!parse(argc, argv, o)) {
        std::cerr << kUsage;
        return 2;
    }
    if (o.help) {
        std::cout << kUsage;
        return 0;
    }
    if (o.career) return runCareers(o);
    std::vector<Roster> rosters;
    // The starting team takes the first column when it is asked for, or when there is nothing else
    // to play.
    if (o.startingTeam || o.rosterFiles.empty()) rosters.push_back({"starting team", std::nullopt});
    for (const std::string& file : o.rosterFiles) {
        auto text = CampaignFiles::readText(file);
        if (!text) {
            std::cerr << file << ": cannot read the roster file\n";
            return 2;
        }
        // The file name without directory and extension names the roster: "teams/late.json" is
        // reported as "late".
        rosters.push_back({std::filesystem::path(file).stem().string(), std::move(text)});
    }

    std::vector<StageEntry> stages =
        o.all ? CampaignFiles::everyStage(o.resDir) : CampaignFiles::stagesOf(o.stageFile);
    if (stages.empty()) {
        std::cerr << "no stages found\n";
        return 2;
    }
    if (!o.all) {
        // The index is checked as a signed number first, since a negative one turned into size_t
        // would become huge.
        if (o.index < 0 || o.index >= int(stages.size())) {
            std::cerr << o.stageFile << ": no stage " << o.index << " (it has " << stages.size() << ")\n";
            return 2;
        }
        // Keeps just the chosen stage, so simulateAll() serves both modes. The braces copy the
        // element before the vector is replaced.
        stages = {stages[size_t(o.index)]};
    }
    HeadlessBattle::loadCatalogue(o.resDir);
    const auto summaries = simulateAll(stages, rosters, o);
    if (!summaries) {
        std::cerr << "a worker process failed\n";
        return 1;
    }
    if (o.all) {
        printTable(stages, rosters, *summaries);
        return 0;
    }
    // With a single stage, s is 0 and the summary of roster r is simply at [r].
    for (size_t r = 0; r < rosters.size(); ++r)
        printStage(stages[0], rosters[r], (*summaries)[r], o);
    return 0;
}
