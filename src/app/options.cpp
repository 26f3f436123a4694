/*
 * Turns the argument list into a checked Options value and derives from it the timing that the
 * frame loop runs on. ParseOptions makes one pass over the arguments, handing values to helpers
 * that convert them or throw UsageError, and then checks the combinations, which need the whole
 * command line. FixedStep and FrameDelta decide how a frame is timed; FrameLimit and CalendarStart
 * build on them. FrameLimit converts a frame count to int without a range check of its own,
 * because ParseOptions has already refused a --seconds that needs more frames than an int holds.
 */
#include "app/options.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

#include <fmt/format.h>

namespace app {
namespace {

// Reads the whole text as one number of type T, or throws. std::from_chars skips no spaces and
// takes no leading plus sign, so " 5" and "+5" are refused; for an unsigned T a minus sign is
// refused as well, which keeps --seed -1 from wrapping to a huge seed.
template <class T>
T ParseNumber(const std::string& option, const std::string& text) {
    T value{};
    const char* end = text.data() + text.size();
    auto [ptr, error] = std::from_chars(text.data(), end, value);
    // The end pointer matters as much as the error code: "12abc" converts to 12 without an error
    // but stops at the a. A number too large for T, such as 99999999999 for an int, gets the same
    // message.
    if (error != std::errc() || ptr != end) {
        throw UsageError(option + " expects a number, got \"" + text + "\"");
    }
    return value;
}

// A finite decimal number; NaN, infinities and values beyond a double are refused.
double ParseDouble(const std::string& option, const std::string& text) {
    double value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, error] = std::from_chars(text.data(), end, value);
    if (error == std::errc::result_out_of_range) {
        throw UsageError(option + " got \"" + text + "\", which is out of range");
    }
    if (error != std::errc() || ptr != end) {
        throw UsageError(option + " expects a number, got \"" + text + "\"");
    }
    // from_chars reads the words inf and nan as valid doubles, so they get this far and are
    // stopped here. Later range checks depend on it: a NaN compares false with everything and
    // would pass the value < 0 test of ParseSeconds.
    if (!std::isfinite(value)) {
        throw UsageError(option + " expects a finite number, got \"" + text + "\"");
    }
    return value;
}

// Seconds to run: finite and not negative.
double ParseSeconds(const std::string& option, const std::string& text) {
    const double value = ParseDouble(option, text);
    if (value < 0) {
        throw UsageError(option + " expects 0 or more seconds, got \"" + text + "\"");
    }
    return value;
}

// A frame delta: positive, and within what a float holds as a normal number, since the frame
// loop takes it as one (1e-50 would become 0, 1e39 infinity).
double ParseFrameDelta(const std::string& option, const std::string& text) {
    const double value = ParseDouble(option, text);
    // numeric_limits<float>::min() is the smallest positive normal float, not the most negative
    // one, so this comparison also refuses zero and negative deltas. Callers of FrameDelta can
    // therefore divide by the result.
    if (value < std::numeric_limits<float>::min() || value > std::numeric_limits<float>::max()) {
        throw UsageError(option +
                         " expects a positive number of seconds that a float holds (about "
                         "1.2e-38 to 3.4e38), got \"" +
                         text + "\"");
    }
    return value;
}

// `firstFrame`: the earliest frame the request can be met after (screenshots: 1, since frame 0
// is the state before the first frame and is never drawn).
FrameFile ParseFrameFile(const std::string& option, const std::string& text, int firstFrame) {
    // The first colon splits the text, so the file name may contain colons itself: "10:a:b.json"
    // is frame 10 and file "a:b.json". Both ":f.png" and "10:" are refused, the second because
    // colon + 1 is 3, the length of the text.
    size_t colon = text.find(':');
    if (colon == std::string::npos || colon == 0 || colon + 1 >= text.size()) {
        throw UsageError(option + " expects FRAME:FILE, got \"" + text + "\"");
    }
    FrameFile request{ParseNumber<int>(option, text.substr(0, colon)), text.substr(colon + 1)};
    if (request.frame < firstFrame) {
        throw UsageError(option + " expects a frame number of " + std::to_string(firstFrame) +
                         " or more" + (firstFrame > 0 ? ": frame 0 is never drawn" : ""));
    }
    return request;
}

// A file or folder name; an empty one would silently mean "none" or "the default".
const std::string& ParsePath(const std::string& option, const std::string& text, const char* what) {
    if (text.empty()) {
        throw UsageError(option + " expects " + what + ", got an empty name");
    }
    return text;
}

// The latest calendar time --utc takes: the last second of the year 9999.
constexpr long long kMaxUtc = 253402300799LL;

// ConsentAnswer::Stored has no spelling here: it is the default in Options and remains only when
// --consent is not given. The comparison is case-sensitive, so "Yes" is refused.
ConsentAnswer ParseConsent(const std::string& option, const std::string& text) {
    if (text == "yes") {
        return ConsentAnswer::Yes;
    }
    if (text == "no") {
        return ConsentAnswer::No;
    }
    if (text == "ask") {
        return ConsentAnswer::Ask;
    }
    throw UsageError(option + " expects yes, no or ask, got \"" + text + "\"");
}

// One side of the window: positive, and no larger than a GPU's framebuffer can be.
constexpr int kMaxWindowSide = 16384;

// Options that shape a run of the game, which an asset check does not make (it is headless
// anyway, so --headless is welcome).
bool IsRunOption(const std::string& option) {
    // Matched by exact name. An option that shapes a run has to be listed here too, or
    // ParseOptions lets it through beside --check-assets. --assets and --log-file are left out, so
    // both may accompany an asset check.
    static const char* const kRunOptions[] = {
        "--data-dir", "--scene",      "--frames", "--seconds",    "--dt",        "--seed",
        "--utc",      "--input",      "--record", "--consent",    "--inspector", "--bot",
        "--window",   "--screenshot", "--dump",   "--prefs-trace"};
    for (const char* run : kRunOptions) {
        if (option == run) {
            return true;
        }
    }
    return false;
}

// How far short of a whole frame --seconds may fall and still not take one more frame: the
// seconds of a frame delta such as 0.0166667 are not an exact multiple.
constexpr double kFrameTolerance = 1e-6;

std::string Shortest(double value) {
    return fmt::format("{:g}", value);
}

}  // namespace

// A windowed run becomes fixed-step as soon as --dt is given. Play uses this to choose between
// FrameDelta and the measured clock.
bool FixedStep(const Options& options) {
    return options.headless || options.dt.has_value();
}

// A run on the real clock has no fixed delta; there Play replaces the 1/60 s with the measured
// time.
double FrameDelta(const Options& options) {
    return options.dt.value_or(1.0 / 60.0);
}

std::optional<long long> CalendarStart(const Options& options) {
    constexpr long long kRepeatableStart = 1767225600;  // 2026-01-01 00:00 UTC
    if (options.utc) {
        return options.utc;
    }
    return FixedStep(options) ? std::optional<long long>(kRepeatableStart) : std::nullopt;
}

std::optional<int> FrameLimit(const Options& options) {
    std::optional<int> limit = options.frames;
    // On the real clock the number of frames that fit into --seconds is not known ahead, so the
    // limit stays with --frames and Play watches the elapsed time instead.
    if (options.seconds && FixedStep(options)) {
        // A begun frame counts as a whole one, less the tolerance. At the default delta 1 s is 60
        // frames, and with --dt 0.1 a run of 0.25 s gives 2.5 and so 3 frames. For 0 seconds the
        // tolerance makes the value slightly negative, and ceil and max bring it to 0.
        const double frames = std::ceil(*options.seconds / FrameDelta(options) - kFrameTolerance);
        const int secondsFrames = static_cast<int>(std::max(frames, 0.0));
        limit = limit ? std::min(*limit, secondsFrames) : secondsFrames;
    }
    return limit;
}

// Printed on standard output for --help and on standard error after a UsageError. The defaults and
// limits in the text are typed out, not taken from the constants, so a change to kMaxUtc,
// kMaxWindowSide or the default window size has to be made here too.
std::string Usage() {
    return "Usage: game [options]\n"
           "  --headless             no window, null renderer, fixed frame delta\n"
           "  --data-dir DIR         preference store and saved files (default\n"
           "                         $XDG_DATA_HOME/morvane or ~/.local/share/morvane); one\n"
           "                         running game a folder: a second one exits with status 2\n"
           "  --assets DIR           assets folder\n"
           "  --scene N              start scene (default 0)\n"
           "  --frames N             stop after N frames\n"
           "  --seconds S            stop after S seconds of unscaled time (with a fixed frame\n"
           "                         delta: after S/dt frames, rounded up)\n"
           "  --dt S                 frame delta (headless default 1/60)\n"
           "  --seed N               seed of every random draw (default: from entropy, logged)\n"
           "  --utc SECONDS          the calendar clock reads SECONDS since 1970 (UTC) at the\n"
           "                         start and then runs with the game, 0 to 253402300799\n"
           "                         (default: the device's clock; with a fixed frame delta,\n"
           "                         2026-01-01 00:00 UTC, so that runs repeat)\n"
           "  --input FILE           scripted pointer input: a JSON array of {\"t\", \"type\":\n"
           "                         \"down\"|\"move\"|\"up\", \"x\", \"y\"}, t in seconds from "
           "the\n"
           "                         start (0 or more), x and y in pixels from the bottom-left\n"
           "                         corner, within ten window sizes of it\n"
           "  --record FILE          write the run's pointer input (scripted, the autopilot's or\n"
           "                         the player's) to FILE, with the seed, the starting level\n"
           "                         and the build's version; --input FILE --seed N replays it\n"
           "  --consent yes|no|ask   answer the question whether anonymous play statistics may\n"
           "                         be kept (the answer is saved), or ask it even in a run\n"
           "                         with --headless, --input or --bot, where it is otherwise\n"
           "                         not asked and counts as no\n"
           "  --inspector            open the developer inspector at start (development\n"
           "                         builds; F1, the backquote key or a three-finger tap opens\n"
           "                         and closes it)\n"
           "  --bot                  an autopilot plays through the pointer (not with --input)\n"
           "  --window WxH           window size (default 540x960, at most 16384 a side)\n"
           "  --screenshot FRAME:FILE  write a PNG after that frame, 1 or more (may repeat)\n"
           "  --dump FRAME:FILE      write a JSON dump of the world after that frame (may repeat)\n"
           "                         A screenshot or dump the run never reaches (a frame after\n"
           "                         its last, or the window closed first) is named at the end\n"
           "                         and the exit status is 1.\n"
           "  --log-file FILE        also write the log to FILE\n"
           "  --prefs-trace FILE     append every committed preference change to FILE\n"
           "  --check-assets         build every scene, level, template and config of the assets\n"
           "                         folder and check the levels' identifiers; no window, no\n"
           "                         frames; exit status 1 when something is wrong\n"
           "  --help                 this text\n"
           "Exit status: 0 at the end of the run; 2 for bad arguments, an input file or a\n"
           "--record name that cannot be used, or a data folder another game is running on; 1\n"
           "for any other failure (the reason is logged).\n";
}

// Throws at the first argument it cannot use, whatever surrounds it, so --help does not rescue a
// bad option. An option given twice keeps its last value, except that --screenshot and --dump
// collect every request in order.
Options ParseOptions(const std::vector<std::string>& args) {
    Options options;
    std::string runOption;  // the first option that only a run of the game takes
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& option = args[i];
        if (runOption.empty() && IsRunOption(option)) {
            runOption = option;
        }
        // Takes the next argument and advances the loop's index, so an option must call it exactly
        // once per value. option still refers to the earlier element afterwards and names the
        // right option in messages. The value is taken whatever it looks like, which lets --frames
        // -5 reach its own range check.
        auto value = [&]() -> const std::string& {
            if (i + 1 >= args.size()) {
                throw UsageError(option + " needs a value");
            }
            return args[++i];
        };
        if (option == "--headless") {
            options.headless = true;
        } else if (option == "--help" || option == "-h") {
            options.help = true;
        } else if (option == "--data-dir") {
            options.dataDir = ParsePath(option, value(), "a folder");
        } else if (option == "--assets") {
            options.assetsDir = ParsePath(option, value(), "a folder");
        } else if (option == "--scene") {
            options.scene = ParseNumber<int>(option, value());
        } else if (option == "--frames") {
            options.frames = ParseNumber<int>(option, value());
            if (*options.frames < 0) {
                throw UsageError("--frames expects 0 or more");
            }
        } else if (option == "--seconds") {
            options.seconds = ParseSeconds(option, value());
        } else if (option == "--dt") {
            options.dt = ParseFrameDelta(option, value());
        } else if (option == "--seed") {
            options.seed = ParseNumber<unsigned long long>(option, value());
        } else if (option == "--utc") {
            options.utc = ParseNumber<long long>(option, value());
            if (*options.utc < 0 || *options.utc > kMaxUtc) {
                throw UsageError("--utc expects 0 to " + std::to_string(kMaxUtc) + ", got " +
                                 std::to_string(*options.utc));
            }
        } else if (option == "--input") {
            options.inputFile = ParsePath(option, value(), "a file");
        } else if (option == "--record") {
            options.recordFile = ParsePath(option, value(), "a file");
        } else if (option == "--consent") {
            options.consent = ParseConsent(option, value());
        } else if (option == "--bot") {
            options.bot = true;
        } else if (option == "--inspector") {
            options.inspector = true;
        } else if (option == "--window") {
            const std::string& size = value();
            // "540x960" splits into 540 and 960. A missing side leaves an empty text and a second
            // x leaves something like "960x2"; ParseNumber refuses both.
            size_t x = size.find('x');
            if (x == std::string::npos) {
                throw UsageError("--window expects WxH, got \"" + size + "\"");
            }
            options.windowWidth = ParseNumber<int>(option, size.substr(0, x));
            options.windowHeight = ParseNumber<int>(option, size.substr(x + 1));
            if (options.windowWidth <= 0 || options.windowHeight <= 0) {
                throw UsageError("--window expects a positive size");
            }
            if (options.windowWidth > kMaxWindowSide || options.windowHeight > kMaxWindowSide) {
                throw UsageError("--window expects at most " + std::to_string(kMaxWindowSide) +
                                 " pixels a side, got \"" + size + "\"");
            }
        } else if (option == "--screenshot") {
            options.screenshots.push_back(ParseFrameFile(option, value(), 1));
        } else if (option == "--dump") {
            // Frame 0 is accepted for a dump but not for a screenshot: Play writes dumps once
            // before the first frame.
            options.dumps.push_back(ParseFrameFile(option, value(), 0));
        } else if (option == "--log-file") {
            options.logFile = ParsePath(option, value(), "a file");
        } else if (option == "--prefs-trace") {
            options.prefsTrace = ParsePath(option, value(), "a file");
        } else if (option == "--check-assets") {
            options.checkAssets = true;
        } else {
            throw UsageError("Unknown option \"" + option + "\"");
        }
    }
    // The checks from here on involve more than one option and wait for the end of the loop
    // because the options may come in either order.
    if (options.bot && !options.inputFile.empty()) {
        throw UsageError("--bot and --input cannot be used together: both drive the pointer");
    }
    if (!options.recordFile.empty() && options.recordFile == options.inputFile) {
        throw UsageError("--record " + options.recordFile +
                         " would overwrite the --input file it replays");
    }
    // Guards the cast to int in FrameLimit, using the same formula. At the default delta the most
    // is about 35.8 million seconds, or 2147483647 / 60; a quotient that overflows to infinity is
    // refused too. It applies to a run on the real clock as well, counted at 1/60 s a frame.
    if (options.seconds && std::ceil(*options.seconds / FrameDelta(options) - kFrameTolerance) >
                               std::numeric_limits<int>::max()) {
        throw UsageError("--seconds " + Shortest(*options.seconds) + " at frames of " +
                         Shortest(FrameDelta(options)) + " s takes more than " +
                         std::to_string(std::numeric_limits<int>::max()) +
                         " frames, the most a run counts");
    }
    if (options.checkAssets && !runOption.empty()) {
        throw UsageError("--check-assets runs no frames and opens no window: it does not take " +
                         runOption);
    }
    return options;
}

}  // namespace app
