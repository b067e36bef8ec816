/*
 * Turns the text of a script into checked commands and plays them against a DesktopHost. load
 * reads the file and passes it to parse, which sends each line that is neither blank nor a comment
 * through parseLine and stores the result with its line number. The whole script is checked before
 * run starts, so a typing error on the last line stops it before the first command. run then
 * carries the commands out in order, and its failures name the line in the same "file:line:
 * message" form.
 */
#include "hosts/desktop/AutomationScript.h"

#include "engine/base/SettingsStore.h"
#include "engine/base/WallClock.h"
#include "engine/scene/Director.h"
#include "engine/scene/NotificationCenter.h"
#include "engine/scene/Scene.h"
#include "hosts/desktop/DesktopHost.h"
#include "hosts/desktop/TapTarget.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>

namespace {

using Kind = ScriptCommand::Kind;

// Runs of white space count as one separator, so no word is empty. A blank line gives an empty
// list, which is why parse skips such lines before parseLine reads the first word.
std::vector<std::string> splitWords(const std::string& line) {
    std::vector<std::string> words;
    std::istringstream in(line);
    for (std::string w; in >> w;)
        words.push_back(w);
    return words;
}

// Returning nullopt_t lets a parser store the message and fail in one return statement, whatever
// type its optional holds.
std::nullopt_t bad(std::string& error, std::string message) {
    error = std::move(message);
    return std::nullopt;
}

// What follows the command word, trimmed.
std::string restOfLine(const std::string& line, const std::string& command) {
    // The command is the first word of the line, so the first match is the command itself. Inner
    // spaces survive, unlike in splitWords: "dump  my file " gives "my file".
    std::string rest = line.substr(line.find(command) + command.size());
    const size_t begin = rest.find_first_not_of(" \t");
    if (begin == std::string::npos) return {};
    return rest.substr(begin, rest.find_last_not_of(" \t") - begin + 1);
}

// The whole text must be the number: "12x" fails, and so does "1.5" read as an int. A value too
// large for the type fails through ec. from_chars also accepts "inf" and "nan" for floating types,
// hence the finite check.
template <class T> std::optional<T> number(const std::string& text) {
    T value{};
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    if constexpr (std::is_floating_point_v<T>)
        if (!std::isfinite(value)) return std::nullopt;
    return value;
}

// The calendar would quietly move a day that does not exist (April 31) into the next month.
int daysInMonth(int year, int month) {
    // The month must already be 1 to 12, since it indexes the table; parseClock tests it first in
    // the same condition. 2000 and 2024 are leap years, 1900 is not.
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : kDays[month - 1];
}

std::optional<std::tm> parseClock(const std::string& text) {
    std::tm t{};
    char tail = 0;
    // Six conversions must succeed and the seventh, %c, must find nothing, or text follows the
    // seconds. The widths in the format are only upper limits, so the length of 19 turns away
    // short fields as in "2024-2-9T08:05:00".
    if (std::sscanf(text.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d%c", &t.tm_year, &t.tm_mon, &t.tm_mday, &t.tm_hour,
                    &t.tm_min, &t.tm_sec, &tail) != 6 ||
        text.size() != 19)
        return std::nullopt;
    if (t.tm_mon < 1 || t.tm_mon > 12 || t.tm_mday < 1 || t.tm_mday > daysInMonth(t.tm_year, t.tm_mon) ||
        t.tm_hour > 23 || t.tm_min > 59 || t.tm_sec > 60 || t.tm_year < 1900)
        return std::nullopt;
    // std::tm counts years from 1900 and months from 0, so 2024-02 is stored as 124 and 1.
    t.tm_year -= 1900;
    t.tm_mon -= 1;
    t.tm_isdst = -1; // let the C library decide whether summer time applies on that date
    return t;
}

// The wall clock reads the given local time, then runs on with the virtual clock.
void setClock(std::tm localTime) {
    // The base is worked out once and only the elapsed virtual time is added, cut to whole
    // seconds: set at 10.0, the clock reads base + 2 at 12.7. Both values are captured by copy
    // because the time source outlives this call.
    const std::time_t base = engine::makeCalendarTime(localTime);
    const double start = engine::Director::instance().getTotalTime();
    engine::setTimeSource(
        [base, start] { return base + std::time_t(engine::Director::instance().getTotalTime() - start); });
}

// One non-blank, non-comment line; on a bad one, empty and error says what is wrong.
std::optional<ScriptCommand> parseLine(const std::string& line, std::string& error) {
    // The line must hold at least one word, as w[0] is read without a check.
    const std::vector<std::string> w = splitWords(line);
    ScriptCommand c;
    const std::string& name = w[0];
    const size_t args = w.size() - 1;
    // Checks the number of arguments and words the error itself. It has to pass before w[1] and
    // later words are read.
    auto wants = [&](size_t n, const char* shape) {
        if (args == n) return true;
        error = name + " wants " + shape;
        return false;
    };

    if (name == "frames" || name == "wait") {
        if (!wants(1, name == "frames" ? "a whole number of frames" : "a number of seconds"))
            return std::nullopt;
        if (name == "frames") {
            auto n = number<int>(w[1]);
            if (!n || *n < 0) return bad(error, "frames wants a whole number of frames, not " + w[1]);
            c.frames = *n;
        } else {
            auto s = number<double>(w[1]);
            // The upper limit keeps the frame count within int: 1e6 seconds are 60 million frames.
            if (!s || *s < 0 || *s > 1e6) return bad(error, "wait wants a number of seconds, not " + w[1]);
            // The small slack keeps 0.5 s at 30 frames despite binary fractions.
            c.frames = int(std::ceil(*s * 60 - 1e-6));
        }
        c.kind = Kind::Frames;
        return c;
    }
    // The four touch commands take the same arguments and differ only in their kind, so one table
    // serves them all.
    static const std::pair<const char*, Kind> kTouches[] = {
        {"tap", Kind::Tap}, {"press", Kind::Press}, {"move", Kind::Move}, {"release", Kind::Release}};
    for (const auto& [word, kind] : kTouches) {
        if (name != word) continue;
        if (!wants(2, "two coordinates X Y")) return std::nullopt;
        auto x = number<float>(w[1]), y = number<float>(w[2]);
        if (!x || !y) return bad(error, name + " wants two coordinates X Y, not " + w[1] + " " + w[2]);
        c.kind = kind;
        c.point = {*x, *y};
        return c;
    }
    if (name == "tapnode") {
        c.kind = Kind::TapNode;
        // The selector gets the rest of the line rather than one word, so it may contain spaces.
        // NodeSelector::parse supplies the error text.
        c.selector = NodeSelector::parse(restOfLine(line, name), error);
        if (!c.selector) return std::nullopt;
        return c;
    }
    if (name == "key") {
        if (args != 1 || w[1] != "back") return bad(error, "key knows only: key back");
        c.kind = Kind::KeyBack;
        return c;
    }
    if (name == "post") {
        if (!wants(1, "one notification name")) return std::nullopt;
        c.kind = Kind::Post;
        c.text = w[1];
        return c;
    }
    if (name == "set") {
        if (!wants(3, "KEY int N or KEY bool true|false")) return std::nullopt;
        c.text = w[1];
        if (w[2] == "int") {
            auto n = number<int>(w[3]);
            if (!n) return bad(error, "set " + w[1] + " int wants a whole number, not " + w[3]);
            c.kind = Kind::SetInt;
            c.intValue = *n;
            return c;
        }
        if (w[2] == "bool" && (w[3] == "true" || w[3] == "false")) {
            c.kind = Kind::SetBool;
            c.boolValue = w[3] == "true";
            return c;
        }
        // Reached by an unknown type as well as by a bool that is not exactly "true" or "false".
        return bad(error, "set wants KEY int N or KEY bool true|false");
    }
    if (name == "clock") {
        if (!wants(1, "a local time YYYY-MM-DDTHH:MM:SS")) return std::nullopt;
        auto t = parseClock(w[1]);
        if (!t) return bad(error, "clock wants a local time YYYY-MM-DDTHH:MM:SS, not " + w[1]);
        c.kind = Kind::Clock;
        c.clock = *t;
        return c;
    }
    if (name == "dump" || name == "screenshot") {
        // Taken from the raw line so that file names may contain spaces.
        c.text = restOfLine(line, name);
        if (c.text.empty()) return bad(error, name + " wants a file name");
        c.kind = name == "dump" ? Kind::Dump : Kind::Screenshot;
        return c;
    }
    if (name == "quit") {
        if (!wants(0, "nothing after it")) return std::nullopt;
        c.kind = Kind::Quit;
        return c;
    }
    error = "unknown command " + name;
    return std::nullopt;
}

} // namespace

std::optional<AutomationScript> AutomationScript::parse(const std::string& text, const std::string& fileName,
                                                        std::string& error) {
    AutomationScript script;
    script.m_fileName = fileName;
    std::istringstream in(text);
    int lineNumber = 0;
    for (std::string line; std::getline(in, line);) {
        // Counted before anything is skipped, so the numbers in messages match the file with its
        // blank and comment lines.
        ++lineNumber;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // Blank means no word at all, as the word splitting sees it (a stray '\r' or '\f' too).
        const size_t first = line.find_first_not_of(" \t\n\r\v\f");
        // A '#' starts a comment only as the first visible character; further along it belongs to
        // the arguments.
        if (first == std::string::npos || line[first] == '#') continue;
        std::string message;
        std::optional<ScriptCommand> command = parseLine(line, message);
        if (!command) {
            error = fileName + ":" + std::to_string(lineNumber) + ": " + message;
            return std::nullopt;
        }
        command->line = lineNumber;
        script.m_commands.push_back(std::move(*command));
    }
    return script;
}

std::optional<AutomationScript> AutomationScript::load(const std::string& path, std::string& error) {
    // Binary mode passes line ends through unchanged; parse strips the '\r' of a "\r\n" pair.
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = path + ": cannot read the script";
        return std::nullopt;
    }
    std::ostringstream text;
    // An empty file puts the output stream in a failed state, but str() still returns an empty
    // text, which parses to a script without commands.
    text << in.rdbuf();
    return parse(text.str(), path, error);
}

bool AutomationScript::run(DesktopHost& host, std::string& error) const {
    for (const ScriptCommand& c : m_commands) {
        // A command may end the program, for instance by tapping an exit button; the rest is then
        // skipped and the run counts as a success.
        if (host.isFinished()) return true;
        auto fail = [&](const std::string& message) {
            error = m_fileName + ":" + std::to_string(c.line) + ": " + message;
            return false;
        };
        switch (c.kind) {
        case Kind::Frames:
            host.runFrames(c.frames);
            break;
        case Kind::Tap:
            // Each touch call also runs one frame, so a tap takes two frames and the game sees the
            // press before the release.
            host.touch(DesktopHost::TouchPhase::Began, c.point);
            host.touch(DesktopHost::TouchPhase::Ended, c.point);
            break;
        case Kind::Press:
            host.touch(DesktopHost::TouchPhase::Began, c.point);
            break;
        case Kind::Move:
            host.touch(DesktopHost::TouchPhase::Moved, c.point);
            break;
        case Kind::Release:
            host.touch(DesktopHost::TouchPhase::Ended, c.point);
            break;
        case Kind::TapNode: {
            engine::Node* scene = engine::Director::instance().getRunningScene();
            // The node is looked up when the command runs, not while parsing, so it may have been
            // created by earlier commands. Without a running scene the lookup fails like one that
            // matches nothing.
            engine::Node* target = scene ? c.selector->findTopMost(*scene) : nullptr;
            if (!target) return fail("tapnode: no visible node matches " + c.selector->text());
            const engine::Rect box = target->worldBoundingBox();
            const engine::Vec2 centre(box.midX(), box.midY());
            if (auto problem = tapProblem(*target, centre, engine::Director::instance().getWinSize()))
                return fail("tapnode: " + c.selector->text() + " cannot be tapped: " + *problem);
            // Both touches use the centre worked out beforehand. The frame run after the press may
            // move or delete the target, so the pointer must not be used from here on.
            host.touch(DesktopHost::TouchPhase::Began, centre);
            host.touch(DesktopHost::TouchPhase::Ended, centre);
            break;
        }
        case Kind::KeyBack:
            // Unlike a touch, this runs no frame, and neither does posting a notification; a
            // script that needs the game to advance afterwards has to ask for frames.
            host.keyBack();
            break;
        case Kind::Post:
            engine::NotificationCenter::instance().postNotification(c.text);
            break;
        case Kind::SetInt:
        case Kind::SetBool: {
            auto& store = engine::SettingsStore::instance();
            if (c.kind == Kind::SetInt)
                store.setIntegerForKey(c.text, c.intValue);
            else
                store.setBoolForKey(c.text, c.boolValue);
            // Each set command writes the store at once, so a failed write is reported on the line
            // that caused it.
            if (!store.flush()) return fail("set: cannot write the settings");
            break;
        }
        case Kind::Clock:
            setClock(c.clock);
            break;
        case Kind::Dump:
            if (!host.writeDump(c.text)) return fail("dump: cannot write " + c.text);
            break;
        case Kind::Screenshot:
            if (!host.writeScreenshot(c.text)) return fail("screenshot: cannot write " + c.text);
            break;
        case Kind::Quit:
            host.quit();
            return true;
        }
    }
    return true;
}
