#pragma once

#include "engine/base/JsonValue.h"

#include <optional>
#include <string>
#include <vector>

/// One battle of a campaign file.
struct StageEntry {
    std::string file;
    int index = 0;
    std::string name;
    engine::JsonValue record;
};

/// The stage records of the campaign files in a resource directory.
struct CampaignFiles {
    /// The whole file as text, or none when it cannot be read.
    static std::optional<std::string> readText(const std::string& path);
    /// The records of a file holding {"data": [...]}, or the file's one record when it is an
    /// object without "data". Empty (and one line on standard error) when it does not parse.
    static std::vector<StageEntry> stagesOf(const std::string& path);
    /// Every stage of "map_0.json" to "map_20.json", then "country.json" and "threecountry.json",
    /// of the files present.
    static std::vector<StageEntry> everyStage(const std::string& resDir);
};
