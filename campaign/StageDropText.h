#pragma once

#include "engine/base/JsonValue.h"

#include <string>

/// The drop line of a stage record in the stage list: the equipment drop when the record has
/// one, else the hero drop, else empty.
std::string stageDropText(const engine::JsonValue& record);
