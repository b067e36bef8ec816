#pragma once

#include "engine/base/JsonValue.h"

#include <string>

/// The "data" array of a stage file ("map_%d.json", "country.json", "threecountry.json"); null,
/// with one diagnostic line, when the file is missing, does not parse or holds no such array.
engine::JsonValue readStageRecords(const std::string& file);
