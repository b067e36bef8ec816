// cinnabar-sim: plays stages of the campaign many times on the real battle code, headless, and
// prints how often and how fast a roster wins and who deals the damage.
#include "tools/simulator/CampaignFiles.h"
#include "tools/simulator/HeadlessBattle.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>

namespace {
// A roster to play with: its name for the reports and the text of its file.
struct Roster {
    std::string name;
    std::optional<std::string> text; // none: the starting team
};

struct Options {
    std::string resDir = CINNABAR_RES_DIR;
    std::vector<std::string> rosterFiles;
    bool startingTeam = false; // also (or, without roster files, only) the starting team
    std::string stageFile;
    int index = 0;
    bool all = false;
    int seeds = 100;
    uint32_t firstSeed = 1;
    double maxSeconds = 900;
};

const char* kUsage =
    "usage: cinnabar-sim [--res DIR] [--starting-team] [--roster FILE]... [--seeds N] [--first-seed S]\n"
    "                    [--max-seconds T] (--stage FILE [--index K] | --all)\n"
    "  --roster FILE   a roster file in the format of \"myhero.json\"; repeat it to compare rosters\n"
    "  --starting-team the new player's team too (the only one when no roster file is given)\n"
    "  --stage FILE    a stage file {\"data\": [...]} (with --index, default 0) or one stage record\n"
    "  --all           every stage of map_0.json to map_20.json, country.json and threecountry.json,\n"
    "                  as a table with one column per roster\n"
    "  --seeds N       battles per stage and roster, seeded S, S+1, ... (default 100, from 1)\n"
    "  --max-seconds T a battle still running after T simulated seconds counts as lost (default 900)\n";

bool parse(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--all" || arg == "--starting-team") {
            (arg == "--all" ? o.all : o.startingTeam) = true;
            continue;
        }
        if (arg == "--help" || i + 1 >= argc) return false;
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
        else
            return false;
    }
    return o.seeds > 0 && o.maxSeconds > 0 && (o.all != !o.stageFile.empty());
}

// The totals of all battles of one stage with one roster.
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

void printStage(const StageEntry& stage, const Roster& roster, const StageSummary& s, const Options& o) {
    std::printf("%s #%d %s, %s: %d against %d, %d battles seeded from %u\n", stage.file.c_str(), stage.index,
                stage.name.c_str(), roster.name.c_str(), s.team, s.enemies, s.runs, o.firstSeed);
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

// One row per stage, one column per roster: its win rate and average length.
void printTable(const std::vector<StageEntry>& stages, const std::vector<Roster>& rosters,
                HeadlessBattle& runner, const Options& o) {
    std::printf("| File | Stage | Name | Level | Enemies |");
    for (const Roster& roster : rosters)
        std::printf(" %s |", roster.name.c_str());
    std::printf("\n|---|---|---|---|---|");
    for (size_t k = 0; k < rosters.size(); ++k)
        std::printf("---|");
    std::printf("\n");
    for (const StageEntry& stage : stages) {
        std::string cells;
        int enemies = 0;
        for (const Roster& roster : rosters) {
            runner.setRoster(roster.text);
            const StageSummary s = simulate(runner, stage, o);
            enemies = s.enemies;
            char cell[64];
            std::snprintf(cell, sizeof cell, " %.0f %% · %.0f s |", s.winRate(), s.averageSeconds());
            cells += cell;
        }
        std::printf("| %s | %d | %s | %d | %d |%s\n", stage.file.c_str(), stage.index, stage.name.c_str(),
                    stage.record["chalevel"].asInt(), enemies, cells.c_str());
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
    std::vector<Roster> rosters;
    if (o.startingTeam || o.rosterFiles.empty()) rosters.push_back({"starting team", std::nullopt});
    for (const std::string& file : o.rosterFiles) {
        auto text = CampaignFiles::readText(file);
        if (!text) {
            std::cerr << file << ": cannot read the roster file\n";
            return 2;
        }
        rosters.push_back({std::filesystem::path(file).stem().string(), std::move(text)});
    }

    std::vector<StageEntry> stages =
        o.all ? CampaignFiles::everyStage(o.resDir) : CampaignFiles::stagesOf(o.stageFile);
    if (stages.empty()) {
        std::cerr << "no stages found\n";
        return 2;
    }
    HeadlessBattle runner(o.resDir);
    if (o.all) {
        printTable(stages, rosters, runner, o);
        return 0;
    }
    if (o.index < 0 || o.index >= int(stages.size())) {
        std::cerr << o.stageFile << ": no stage " << o.index << " (it has " << stages.size() << ")\n";
        return 2;
    }
    const StageEntry& stage = stages[size_t(o.index)];
    for (const Roster& roster : rosters) {
        runner.setRoster(roster.text);
        printStage(stage, roster, simulate(runner, stage, o), o);
    }
    return 0;
}
