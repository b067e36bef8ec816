#pragma once

#include "engine/base/JsonValue.h"

#include <optional>
#include <string_view>

namespace engine {

/// Reads an XML property list into a value tree: dict → object, array → array, string, data and
/// date → string, integer → integer, real → number, true/false → bool. Empty when the text is not
/// a property list or nests deeper than 64 levels.
std::optional<JsonValue> parsePropertyList(std::string_view xml);

} // namespace engine
