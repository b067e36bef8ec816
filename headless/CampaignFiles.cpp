/*
 * Turns the campaign's JSON files into one flat list of stage records: everyStage walks a fixed
 * order of file names, and stagesOf reads each one found through readText and gives every record
 * its position in the file.
 */
#include "headless/CampaignFiles.h"

#include "core/CityNames.h"

#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

namespace fs = std::filesystem;

std::optional<std::string> CampaignFiles::readText(const std::string& path) {
    // Binary mode keeps the bytes as they are. An empty file gives an empty string, not none.
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::vector<StageEntry> CampaignFiles::stagesOf(const std::string& path) {
    std::vector<StageEntry> stages;
    const auto text = readText(path);
    // An unreadable file and text that does not parse both leave json empty, so the one check
    // below covers them.
    const auto json = text ? engine::JsonValue::parse(*text) : std::nullopt;
    if (!json || !json->isObject()) {
        std::cerr << path << ": not a stage file\n";
        return stages;
    }
    const std::string file = fs::path(path).filename().string();
    const engine::JsonValue& data = (*json)["data"];
    if (!data.isArray()) {
        stages.push_back({file, 0, (*json)["name"].asString(), *json});
        return stages;
    }
    for (size_t k = 0; k < data.size(); ++k)
        stages.push_back({file, int(k), data[k]["name"].asString(), data[k]});
    return stages;
}

std::vector<StageEntry> CampaignFiles::everyStage(const std::string& resDir) {
    std::vector<std::string> files;
    for (int city = 0; city < kCityCount; ++city)
        files.push_back("map_" + std::to_string(city) + ".json");
    files.push_back("country.json");
    files.push_back("threecountry.json");
    std::vector<StageEntry> stages;
    for (const std::string& file : files) {
        const fs::path path = fs::path(resDir) / file;
        // Skipping an absent file here keeps stagesOf from printing its error line for it.
        if (!fs::exists(path)) continue;
        for (StageEntry& stage : stagesOf(path.string()))
            stages.push_back(std::move(stage));
    }
    return stages;
}
