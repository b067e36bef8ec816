// cinnabar-sim: plays stages of the campaign many times on the real battle code, headless, and
// prints how often and how fast the roster wins and who deals the damage.
#include "tools/simulator/CampaignFiles.h"
#include "tools/simulator/HeadlessBattle.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <string>

namespace {
struct Options {
    std::string resDir = CINNABAR_RES_DIR;
    std::string rosterFile; // empty: the starting team
    std::string stageFile;
    int index = 0;
    bool all = false;
    int seeds = 100;
    uint32_t firstSeed = 1;
    double maxSeconds = 900;
};

const char* kUsage =
    "usage: cinnabar-sim [--res DIR] [--roster FILE] [--seeds N] [--first-seed S] [--max-seconds T]\n"
    "                    (--stage FILE [--index K] | --all)\n"
    "  --roster FILE   a roster file in the format of \"myhero.json\" (default: the starting team)\n"
    "  --stage FILE    a stage file {\"data\": [...]} (with --index, default 0) or one stage record\n"
    "  --all           every stage of map_0.json to map_20.json, country.json, threecountry.json\n"
    "  --seeds N       battles per stage, seeded S, S+1, ... (default 100, from 1)\n"
    "  --max-seconds T a battle still running after T simulated seconds counts as lost (default 900)\n";

bool parse(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        auto value = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
        const char* v = nullptr;
        if (arg == "--all")
            o.all = true;
        else if (arg == "--help")
            return false;
        else if (!(v = value()))
            return false;
        else if (arg == "--res")
            o.resDir = v;
        else if (arg == "--roster")
            o.rosterFile = v;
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
        else
            return false;
    }
    return o.seeds > 0 && o.maxSeconds > 0 && (o.all != !o.stageFile.empty());
}

// The totals of all battles of one stage.
struct StageSummary {
    int runs = 0, wins = 0, unfinished = 0;
    int team = 0, enemies = 0;
    double seconds = 0;
    std::array<UnitTally, 13> units{};

    void add(const BattleOutcome& o) {
        ++runs;
        wins += o.victory ? 1 : 0;
        unfinished += o.finished ? 0 : 1;
        seconds += o.seconds;
        team = o.team;
        enemies = o.enemies;
        for (size_t p = 0; p < units.size(); ++p) {
            if (!o.units[p].name.empty()) units[p].name = o.units[p].name;
            units[p].damage += o.units[p].damage;
            units[p].healing += o.units[p].healing;
        }
    }
    double winRate() const { return 100.0 * wins / runs; }
    double averageSeconds() const { return seconds / runs; }
};

StageSummary simulate(HeadlessBattle& runner, const StageEntry& stage, const Options& o) {
    StageSummary summary;
    for (int k = 0; k < o.seeds; ++k)
        summary.add(runner.run(stage.record, o.firstSeed + uint32_t(k), o.maxSeconds));
    return summary;
}

void printStage(const StageEntry& stage, const StageSummary& s, const Options& o) {
    std::printf("%s #%d %s: %d against %d, %d battles seeded from %u\n", stage.file.c_str(), stage.index,
                stage.name.c_str(), s.team, s.enemies, s.runs, o.firstSeed);
    std::printf("win rate %.1f %%, average length %.1f s, unfinished %d\n", s.winRate(), s.averageSeconds(),
                s.unfinished);
    std::printf("%4s %16s %16s  %s\n", "pos", "damage/battle", "healing/battle", "unit");
    for (size_t p = 1; p < s.units.size(); ++p) {
        const UnitTally& u = s.units[p];
        if (u.name.empty() && u.damage == 0 && u.healing == 0) continue;
        std::printf("%4zu %16.1f %16.1f  %s\n", p, double(u.damage) / s.runs, double(u.healing) / s.runs,
                    u.name.c_str());
    }
}

void printTable(const std::vector<StageEntry>& stages, HeadlessBattle& runner, const Options& o) {
    std::printf("| File | Stage | Name | Level | Units | Win rate | Average length |\n");
    std::printf("|---|---|---|---|---|---|---|\n");
    for (const StageEntry& stage : stages) {
        const StageSummary s = simulate(runner, stage, o);
        std::printf("| %s | %d | %s | %d | %d v %d | %.0f %% | %.1f s |\n", stage.file.c_str(), stage.index,
                    stage.name.c_str(), stage.record["chalevel"].asInt(), s.team, s.enemies, s.winRate(),
                    s.averageSeconds());
        std::fflush(stdout);
    }
}
} // namespace

int main(int argc, char** argv) {
    Options o;
    if (!parse(argc, argv, o)) {
        std::cerr << kUsage;
        return 2;
    }
    std::optional<std::string> roster;
    if (!o.rosterFile.empty() && !(roster = CampaignFiles::readText(o.rosterFile))) {
        std::cerr << o.rosterFile << ": cannot read the roster file\n";
        return 2;
    }
    std::vector<StageEntry> stages =
        o.all ? CampaignFiles::everyStage(o.resDir) : CampaignFiles::stagesOf(o.stageFile);
    if (stages.empty()) {
        std::cerr << "no stages found\n";
        return 2;
    }
    HeadlessBattle runner(o.resDir, roster);
    if (o.all) {
        printTable(stages, runner, o);
        return 0;
    }
    if (o.index < 0 || o.index >= int(stages.size())) {
        std::cerr << o.stageFile << ": no stage " << o.index << " (it has " << stages.size() << ")\n";
        return 2;
    }
    const StageEntry& stage = stages[size_t(o.index)];
    printStage(stage, simulate(runner, stage, o), o);
    return 0;
}
