/*
 * Turns the program's arguments into a HostOptions value and holds the help and version texts. The
 * parser walks the arguments once, left to right: flags stand alone, the other options take the
 * argument after them as their value. The first bad argument ends the walk with an empty result
 * and a message in error, which main prints above the usage text. An option given twice keeps its
 * last value.
 */
#include "hosts/desktop/HostOptions.h"

#include <charconv>

namespace {

// A whole decimal number in [min, max], nothing else.
template <class T> std::optional<T> parseNumber(const std::string& text, T min, T max) {
    T value{};
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character it cannot use, so the end check refuses trailing
    // text: "12a" parses as 12 and leaves "a". Empty text, or a number too big for T, comes back
    // as an error code.
    if (ec != std::errc() || end != text.data() + text.size() || value < min || value > max)
        return std::nullopt;
    return value;
}

std::optional<engine::Size> parseFrame(const std::string& text) {
    const size_t x = text.find('x');
    if (x == std::string::npos) return std::nullopt;
    // The split is at the first x: 640x960 gives 640 and 960, while 640x960x2 fails because
    // "960x2" is no whole number.
    auto w = parseNumber<int>(text.substr(0, x), 1, 16384);
    auto h = parseNumber<int>(text.substr(x + 1), 1, 16384);
    if (!w || !h) return std::nullopt;
    return engine::Size(float(*w), float(*h));
}

} // namespace

std::optional<HostOptions> HostOptions::parse(const std::vector<std::string>& args, std::string& error) {
    HostOptions o;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--help" || a == "-h") {
            o.help = true;
            continue;
        }
        if (a == "--version") {
            o.version = true;
            continue;
        }
        if (a == "--headless") {
            o.headless = true;
            continue;
        }
        if (a != "--res" && a != "--data" && a != "--frame" && a != "--seed" && a != "--script") {
            error = "unknown option " + a;
            return std::nullopt;
        }
        if (i + 1 >= args.size()) {
            error = a + " needs a value";
            return std::nullopt;
        }
        // Takes the next argument whatever it looks like and steps past it: after --res, even
        // --headless is read as a directory.
        const std::string& v = args[++i];
        if (a == "--res") {
            o.resDir = v;
        } else if (a == "--data") {
            o.dataDir = v;
        } else if (a == "--script") {
            o.script = v;
        } else if (a == "--frame") {
            auto frame = parseFrame(v);
            if (!frame) {
                error = "--frame wants WIDTHxHEIGHT in pixels, like 640x960, not " + v;
                return std::nullopt;
            }
            o.frame = *frame;
        } else {
            // The name check above leaves only --seed for this branch. Seed 0 is a value of its
            // own, distinct from no seed.
            o.seed = parseNumber<uint32_t>(v, 0, UINT32_MAX);
            if (!o.seed) {
                error = "--seed wants a whole number from 0 to 4294967295, not " + v;
                return std::nullopt;
            }
        }
    }
    return o;
}

std::string HostOptions::usage() {
    return "Usage: cinnabar [options]\n"
           "  --res DIR       resource directory (default: the resources built or installed with the game)\n"
           "  --data DIR      directory for save files and settings.json (default: "
           "~/.local/share/cinnabar/)\n"
           "  --frame WxH     frame size in pixels the game sees (default 640x960)\n"
           "  --seed N        seeds the random generators, for reproducible runs\n"
           "  --headless      no window and no sound; frames of exactly 1/60 s as fast as possible\n"
           "  --script FILE   runs an automation script (see docs/host.md); headless runs end with it\n"
           "  --help          this text\n"
           "  --version       the program's version\n";
}

std::string HostOptions::versionText() { return std::string("cinnabar ") + CINNABAR_VERSION + "\n"; }
