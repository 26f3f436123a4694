#include "app/runner.h"

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <random>
#include <thread>

#include "app/bot/bot.h"
#include "app/data_dir_lock.h"
#include "app/display.h"
#include "app/scripted_input.h"
#include "app/world_dump.h"
#include "arcade_mechanic/arcade_types.h"
#include "core/core_types.h"
#include "core/game_states/game_states_types.h"
#include "game/game_types.h"
#include "platform/analytics/analytics.h"
#include "platform/app/platform_types.h"
#include "platform/app/runtime.h"
#include "platform/app/time.h"
#include "platform/log/log.h"
#include "shared/shared_types.h"
#include "ui_screens/ui_types.h"

namespace app {
namespace {

int Fatal(const std::string& reason) {
    platform::Log::Error(reason);
    return 1;
}

// Something the command line names cannot be used (an input file, a data folder in use): the
// same status as a bad argument, found only once the run starts.
int Refuse(const std::string& reason) {
    platform::Log::Error(reason);
    return 2;
}

bool WriteDump(platform::Runtime& runtime, const std::string& path) {
    std::ofstream file(path);
    if (!file) {
        platform::Log::Error("Cannot write dump " + path);
        return false;
    }
    file << DumpWorld(runtime).dump(2) << '\n';
    return static_cast<bool>(file);
}

// The given seed, else one from the system's entropy source; logged so any run can be repeated.
uint64_t ChooseSeed(const Options& options) {
    uint64_t seed = 0;
    if (options.seed) {
        seed = *options.seed;
    } else {
        std::random_device entropy;
        seed = (uint64_t{entropy()} << 32) ^ entropy();
    }
    platform::Log::Info("Seed: " + std::to_string(seed));
    return seed;
}

// The dumps the command line asks for, and which of them are written.
class DueDumps {
public:
    explicit DueDumps(const Options& options)
        : _dumps(options.dumps), _written(options.dumps.size(), false) {}

    bool Write(platform::Runtime& runtime, int frame) {
        for (size_t i = 0; i < _dumps.size(); ++i) {
            if (_dumps[i].frame != frame) {
                continue;
            }
            _written[i] = WriteDump(runtime, _dumps[i].path);
            if (!_written[i]) {
                return false;
            }
        }
        return true;
    }
    bool Written(size_t index) const { return _written[index]; }

private:
    const std::vector<FrameFile>& _dumps;
    std::vector<bool> _written;
};

// Names every dump and screenshot the run ended without; true when there was none.
bool ReportUnwritten(const Options& options, const DueDumps& dumps, const Display* display,
                     int lastFrame) {
    bool complete = true;
    auto report = [&](const char* option, const FrameFile& request) {
        platform::Log::Error(std::string(option) + " " + std::to_string(request.frame) + ":" +
                             request.path + " was not written: the run ended after frame " +
                             std::to_string(lastFrame));
        complete = false;
    };
    for (size_t i = 0; i < options.dumps.size(); ++i) {
        if (!dumps.Written(i)) {
            report("--dump", options.dumps[i]);
        }
    }
    for (size_t i = 0; i < options.screenshots.size(); ++i) {
        if (display == nullptr || !display->Taken(i)) {
            report("--screenshot", options.screenshots[i]);
        }
    }
    return complete;
}

// The run itself, on a data folder this process owns.
int Play(const Options& options, ScriptedInput& script, const std::filesystem::path& assets,
         const std::filesystem::path& dataDir) {
    RegisterAllTypes();
    platform::Analytics::SetOutputDirectory(dataDir);
    platform::RuntimeSettings settings;
    settings.assetsDir = assets;
    settings.dataDir = dataDir;
    settings.headless = options.headless;
    // Fixed-step runs (headless, or a window with --dt) repeat exactly.
    settings.deterministicLoads = FixedStep(options);
    const uint64_t seed = ChooseSeed(options);
    settings.seed = seed;
    platform::Runtime runtime(settings);
    runtime.Prefs();  // open now, so a damaged store is reported at start
    if (!options.prefsTrace.empty()) {
        runtime.Prefs().SetCommitTrace(options.prefsTrace,
                                       [] { return int64_t{platform::Time::FrameCount()}; });
    }
    runtime.GetInput().SetScreenSize(
        {static_cast<float>(options.windowWidth), static_cast<float>(options.windowHeight)});
    std::unique_ptr<bot::Bot> autopilot;
    if (options.bot) {
        autopilot = std::make_unique<bot::Bot>(runtime, seed);
    }
    runtime.AddHook(platform::FramePhase::Input, [&](float) {
        script.Feed(runtime.GetInput(), runtime.Clock().unscaledTime);
        if (autopilot) {
            autopilot->Frame();
        }
    });

    try {
        runtime.Scenes().LoadSceneNow(options.scene);
    } catch (const std::exception& e) {
        return Fatal(std::string("Cannot load scene ") + std::to_string(options.scene) + ": " +
                     e.what());
    }
    std::unique_ptr<Display> display;
    if (!options.headless) {
        std::string error;
        display = Display::Open(runtime, options, error);
        if (!display) {
            return Fatal(error);
        }
    }
    DueDumps dumps(options);
    if (!dumps.Write(runtime, 0)) {
        return 1;
    }

    const std::optional<int> lastFrame = FrameLimit(options);
    // Unscaled seconds of a run with a real-time clock, summed here in double: the clock's float
    // stops advancing by a frame's delta after some days.
    double elapsed = 0.0;
    auto last = std::chrono::steady_clock::now();
    int frame = 0;
    int status = 0;
    while (!lastFrame || frame < *lastFrame) {
        if (options.seconds && !FixedStep(options) && elapsed >= *options.seconds - 1e-9) {
            break;
        }
        ++frame;
        double delta = FrameDelta(options);
        if (!FixedStep(options)) {
            int rate = runtime.Clock().targetFrameRate > 0 ? runtime.Clock().targetFrameRate : 60;
            std::this_thread::sleep_until(last + std::chrono::duration<double>(1.0 / rate));
            auto now = std::chrono::steady_clock::now();
            delta = std::chrono::duration<double>(now - last).count();
            last = now;
        }
        elapsed += delta;
        runtime.Frame(static_cast<float>(delta));
        if (const auto& fatal = runtime.Scenes().FatalError()) {
            return Fatal("Cannot load scene: " + *fatal);
        }
        if (!dumps.Write(runtime, frame)) {
            return 1;
        }
        if (display && display->Failed()) {
            return 1;
        }
        if (runtime.QuitRequested()) {
            status = runtime.ExitCode();
            break;
        }
    }
    if (!ReportUnwritten(options, dumps, display.get(), frame) && status == 0) {
        status = 1;
    }
    return status;
}

}  // namespace

std::filesystem::path FindAssetsDir(const std::string& given, const std::string& executablePath) {
    if (!given.empty()) {
        return given;
    }
    std::error_code error;
    std::filesystem::path exe = std::filesystem::canonical(executablePath, error);
    if (!error) {
        for (const auto& candidate :
             {exe.parent_path() / "assets", exe.parent_path().parent_path() / "assets"}) {
            if (std::filesystem::is_directory(candidate / "scenes")) {
                return candidate;
            }
        }
    }
    return GAME_SOURCE_ASSETS_DIR;
}

std::filesystem::path DefaultDataDir() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && *xdg != '\0') {
        return std::filesystem::path(xdg) / "morvane";
    }
    if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') {
        return std::filesystem::path(home) / ".local" / "share" / "morvane";
    }
    return "morvane-data";
}

void RegisterAllTypes() {
    static bool registered = false;
    if (registered) {
        return;
    }
    registered = true;
    platform::RegisterPlatformTypes();
    Modules::Core::RegisterCoreTypes();
    Modules::UI::RegisterUITypes();
    Modules::Shared::RegisterSharedTypes();
    Modules::Core::RegisterGameStatesTypes();
    Modules::ArcadeIdleMechanic::RegisterArcadeTypes();
    Modules::MV::RegisterGameTypes();
}

int RunGame(const Options& options, const std::string& executablePath) {
    if (!options.logFile.empty() && !platform::Log::SetFile(options.logFile)) {
        return 1;
    }
    if (options.headless && !options.screenshots.empty()) {
        return Fatal(
            "--screenshot needs a renderer: run without --headless "
            "(SDL_VIDEODRIVER=offscreen draws without a display)");
    }
    // The input is read before anything is made, so a bad file leaves no trace.
    ScriptedInput script;
    if (!options.inputFile.empty()) {
        try {
            script =
                ScriptedInput::Load(options.inputFile, {static_cast<float>(options.windowWidth),
                                                        static_cast<float>(options.windowHeight)});
        } catch (const std::exception& e) {
            return Refuse(e.what());
        }
    }
    std::filesystem::path assets = FindAssetsDir(options.assetsDir, executablePath);
    if (!std::filesystem::is_directory(assets)) {
        return Fatal("Assets folder not found: " + assets.string());
    }
    std::filesystem::path dataDir =
        options.dataDir.empty() ? DefaultDataDir() : std::filesystem::path(options.dataDir);
    std::error_code error;
    std::filesystem::create_directories(dataDir, error);
    if (error) {
        return Fatal("Cannot create data directory " + dataDir.string() + ": " + error.message());
    }
    std::string lockError;
    bool inUse = false;
    const std::unique_ptr<DataDirLock> lock = DataDirLock::Acquire(dataDir, lockError, inUse);
    if (!lock) {
        return inUse ? Refuse(lockError) : Fatal(lockError);
    }
    const int status = Play(options, script, assets, dataDir);
    platform::Analytics::Flush();  // while the folder is still this process's
    return status;
}

}  // namespace app
