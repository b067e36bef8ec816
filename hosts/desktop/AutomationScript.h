#pragma once

#include "engine/base/Geometry.h"
#include "hosts/desktop/NodeSelector.h"

#include <ctime>
#include <optional>
#include <string>
#include <vector>

class DesktopHost;

/// One line of an automation script, its arguments checked.
struct ScriptCommand {
    enum class Kind {
        Frames,
        Tap,
        Press,
        Move,
        Release,
        TapNode,
        KeyBack,
        Post,
        SetInt,
        SetBool,
        Clock,
        Dump,
        Screenshot,
        Quit
    };
    Kind kind = Kind::Frames;
    int line = 0;
    /// Frames (and wait, rounded up to whole frames).
    int frames = 0;
    /// Tap, Press, Move, Release: design coordinates.
    engine::Vec2 point;
    std::optional<NodeSelector> selector;
    /// Post: the notification; Set*: the key; Dump, Screenshot: the file.
    std::string text;
    int intValue = 0;
    bool boolValue = false;
    /// Clock: the local time it sets.
    std::tm clock{};
};

/// The commands of a script file, one a line (see docs/host.md), run against a DesktopHost.
class AutomationScript {
public:
    /// Reads and checks every line; on a bad one, empty and error holds "file:line: message".
    static std::optional<AutomationScript> parse(const std::string& text, const std::string& fileName,
                                                 std::string& error);
    static std::optional<AutomationScript> load(const std::string& path, std::string& error);

    /// Runs the commands in order until the end, quit or the program ending; false with error
    /// "file:line: message" when a line fails (a tapnode matching nothing, an unwritable file).
    bool run(DesktopHost& host, std::string& error) const;

    const std::vector<ScriptCommand>& commands() const { return m_commands; }

private:
    std::string m_fileName;
    std::vector<ScriptCommand> m_commands;
};
