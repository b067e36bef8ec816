#pragma once

// Save files of a player of many cards, and the child-process plumbing of the benches that start
// the game afresh: what RosterBench and PagesBench share.

#include "core/Config.h"
#include "core/GameData.h"
#include "core/SaveFiles.h"

#include "engine/base/FileUtils.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

extern char** environ;

namespace bench {

/// The two players the benches compare, and the items the first cards wear.
inline constexpr int kSmallRoster = 10;
inline constexpr int kLargeRoster = 10000;
inline constexpr int kWornItems = 200;

/// The hero types of the catalogue, and for each slot the first real item type.
struct Kinds {
    std::vector<int> heroes;
    int itemOfSlot[kHeroSlots] = {};
};

inline Kinds catalogueKinds() {
    Kinds kinds;
    for (const auto& [type, entry] : Config::sharedConfig()->getHerosType())
        if (type < 108) kinds.heroes.push_back(type);
    for (const auto& [type, entry] : Config::sharedConfig()->getZhuangBei()) {
        const int slot = type / 100 - 3;
        if (type % 100 != 0 && slot >= 0 && slot < kHeroSlots && !kinds.itemOfSlot[slot])
            kinds.itemOfSlot[slot] = type;
    }
    return kinds;
}

/// Save files of n cards in dir (every hero type in turn), the first team of them in the team; of
/// the items, item k is worn by card k / 6 in slot k % 6 and every other slot shows its
/// placeholder. A player past the opening story.
inline void writePlayer(const std::string& dir, int n, int wornItems, int team = 6) {
    engine::FileUtils::instance().setWritablePath(dir);
    const Kinds kinds = catalogueKinds();
    std::vector<HeroType> cards(static_cast<size_t>(n));
    std::vector<ZhuangBeiType> items;
    for (int i = 0; i < n; ++i) {
        HeroType& c = cards[size_t(i)];
        c.type = kinds.heroes[size_t(i) % kinds.heroes.size()];
        c.level = 1 + i % 90;
        c.exlevel = i % 5;
        c.pos = i < team ? i + 1 : 0;
        for (int s = 0; s < kHeroSlots; ++s)
            c.zhuang[s].type = (s + 3) * 100;
    }
    for (int k = 0; k < wornItems && k / kHeroSlots < n; ++k) {
        ZhuangBeiType item;
        item.type = kinds.itemOfSlot[k % kHeroSlots];
        item.id = k + 1; // the links are ids, numbered by place when written
        item.level = 1 + k % 30;
        items.push_back(item);
        ZhuangBeiType& slot = cards[size_t(k / kHeroSlots)].zhuang[k % kHeroSlots];
        slot.type = item.type;
        slot.level = item.level;
        slot.id = item.id;
        slot.worn = true;
    }
    const SavePositions positions(cards, items);
    writeSaveFile(kRosterFile, rosterJson(cards, positions));
    writeSaveFile(kEquipmentFile, equipmentJson(items, positions));
    std::ofstream(dir + "settings.json") << "{\"first\":true}";
}

/// Standard output of this process, kept for the figures once silenceStdout() sends the rest
/// (the pages' diagnostic lines) away.
inline FILE*& report() {
    static FILE* out = stdout;
    return out;
}

inline void silenceStdout() {
    std::fflush(stdout);
    report() = fdopen(dup(STDOUT_FILENO), "w");
    const int null = open("/dev/null", O_WRONLY);
    dup2(null, STDOUT_FILENO);
    close(null);
}

/// What this program, started again with the arguments, writes to its standard output.
inline std::string childOutput(const std::vector<std::string>& arguments) {
    int out[2];
    if (pipe(out) != 0) return {};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    std::vector<std::string> words = arguments;
    std::vector<char*> argv = {self.data()};
    for (std::string& word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    const bool started = posix_spawn(&pid, self.c_str(), &actions, nullptr, argv.data(), environ) == 0;
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    std::string text;
    char buffer[256];
    for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) > 0;)
        text.append(buffer, size_t(n));
    close(out[0]);
    if (started) waitpid(pid, nullptr, 0);
    return text;
}

/// A field of /proc/self/status in KiB ("VmHWM:" the peak, "VmRSS:" the resident memory now).
inline long kibibytesOf(const char* field) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind(field, 0) == 0) return std::atol(line.c_str() + std::string(field).size());
    return 0;
}

} // namespace bench
