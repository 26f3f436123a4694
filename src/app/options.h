#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace app {

// --consent: yes or no answers the analytics question (and saves the answer), ask shows it even
// in a headless, scripted or autopilot run.
enum class ConsentAnswer { Stored, Yes, No, Ask };

// A request to write something after a given frame ("--dump 10:d.json").
struct FrameFile {
    int frame = 0;
    std::string path;
};

// The command line of the game executable.
struct Options {
    bool headless = false;
    std::string dataDir;    // empty: the user's data directory
    std::string assetsDir;  // empty: found beside the executable or in the source tree
    int scene = 0;
    std::optional<int> frames;
    std::optional<double> seconds;
    std::optional<double> dt;                // frame delta; headless default 1/60
    std::optional<unsigned long long> seed;  // none: drawn from entropy at start
    std::optional<long long> utc;            // calendar time at start; none: the device's
    std::string inputFile;
    std::string recordFile;  // the run's pointer input, written where --input reads it
    bool bot = false;        // the autopilot plays through the pointer
    bool inspector = false;  // the developer inspector open from the start (windowed runs)
    // The answer to the analytics question for this run; none: the stored answer, else ask in
    // a windowed run a player drives and count it as "no" elsewhere.
    ConsentAnswer consent = ConsentAnswer::Stored;
    int windowWidth = 540;
    int windowHeight = 960;
    std::vector<FrameFile> screenshots;
    std::vector<FrameFile> dumps;
    std::string logFile;
    std::string prefsTrace;    // JSON lines of every committed preference change
    bool checkAssets = false;  // build every asset and check the levels instead of running
    bool help = false;
};

class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Raises UsageError naming the offending argument.
Options ParseOptions(const std::vector<std::string>& args);
std::string Usage();

// Every frame lasts FrameDelta: headless runs, and windowed runs given --dt.
bool FixedStep(const Options& options);
// --dt, else 1/60 s.
double FrameDelta(const Options& options);
// The calendar time a run starts at: --utc, or for a run with a fixed frame delta (which
// repeats exactly) 2026-01-01 00:00 UTC; none (the device's clock) otherwise.
std::optional<long long> CalendarStart(const Options& options);
// The number of frames the run makes when the command line fixes it: --frames and, with a fixed
// step, the frames --seconds takes (the fewer of the two). None when only the clock or the
// player ends the run.
std::optional<int> FrameLimit(const Options& options);

}  // namespace app
