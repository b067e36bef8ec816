#pragma once

#include "engine/ui/Widget.h"

namespace engine {
class JsonValue;
}

namespace engine::ui {

/// Builds widget trees from layout files (format in docs: {"version": 1, "root": WIDGET}).
/// Never throws; members of the wrong type read as their defaults.
class LayoutReader {
public:
    /// The root widget of the layout file; empty, with one diagnostic line, when the file is
    /// missing, is not JSON or has no root widget object.
    static RefPtr<Widget> widgetFromJsonFile(const std::string& name);
    /// The root widget of a parsed layout document; empty when it has no root widget object.
    static RefPtr<Widget> widgetFromJson(const JsonValue& document);
};

} // namespace engine::ui
