/*
 * Runs a game from its start to its exit status. RunGame starts a session, hands it to Play and
 * finishes it even when Play has failed. Play is the frame loop: each turn works out a delta,
 * fixed or measured, advances the runtime by it, and then checks for a fatal scene error, due
 * dumps, a failed display and a quit request, in that order. Other functions find the assets and
 * data folders and register the types. The first nonzero status is the one returned.
 */
#include "app/runner.h"

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <thread>

#include "app/game_session.h"
#include "app/world_dump.h"
#include "arcade_mechanic/arcade_types.h"
#include "core/core_types.h"
#include "core/game_states/game_states_types.h"
#include "game/game_types.h"
#include "platform/app/platform_types.h"
#include "platform/app/runtime.h"
#include "platform/log/log.h"
#include "shared/shared_types.h"
#include "ui_screens/ui_types.h"

namespace app {
namespace {

int Fatal(const std::string& reason) {
    platform::Log::Error(reason);
    return 1;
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

// The dumps the command line asks for, and which of them are written.
class DueDumps {
public:
    // _written runs parallel to _dumps by index. The request list is held by reference, so the
    // Options must outlive this object.
    explicit DueDumps(const Options& options)
        : _dumps(options.dumps), _written(options.dumps.size(), false) {}

    bool Write(platform::Runtime& runtime, int frame) {
        for (size_t i = 0; i < _dumps.size(); ++i) {
            if (_dumps[i].frame != frame) {
                continue;
            }
            _written[i] = WriteDump(runtime, _dumps[i].path);
            // The first failure leaves the other dumps due at this frame unwritten, and Play then
            // returns 1 without calling ReportUnwritten.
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

// The run itself, from its first frame to its end.
int Play(const Options& options, GameSession& session) {
    platform::Runtime& runtime = session.Runtime();
    const Display* display = session.GetDisplay();
    DueDumps dumps(options);
    // Frame 0 is the state before any frame; the loop counts from 1, so it would never meet these
    // requests.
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
        // Only a run on the real clock ends here; with a fixed step the seconds are already part
        // of lastFrame.
        if (options.seconds && !FixedStep(options) && elapsed >= *options.seconds - 1e-9) {
            break;
        }
        ++frame;
        double delta = FrameDelta(options);
        if (!FixedStep(options)) {
            // A rate of zero or less falls back to 60, which also keeps it out of the division
            // below.
            int rate = runtime.Clock().targetFrameRate > 0 ? runtime.Clock().targetFrameRate : 60;
            // Waits out the rest of the frame, about 33 ms from the last one at a rate of 30.
            // After a slow frame that moment has passed and the call returns at once; the measured
            // delta then carries the whole time, so elapsed follows the clock.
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
    // The report comes first in the condition so that it is logged even when the game quit with
    // its own code, and a nonzero code is kept over the 1.
    if (!ReportUnwritten(options, dumps, display, frame) && status == 0) {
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
    // canonical resolves symbolic links, so a linked executable finds the assets beside the real
    // file: /opt/g/bin/game tries /opt/g/bin/assets, then /opt/g/assets. It fails when the path
    // names no existing file, and the source tree's folder is used.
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
    // An empty variable counts as unset; used as it is, it would give a path relative to the
    // working folder.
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
    int status = 0;
    std::unique_ptr<GameSession> session = GameSession::Start(options, executablePath, status);
    if (!session) {
        return status;
    }
    int played = Play(options, *session);
    if (!session->Finish() && played == 0) {
        played = 1;
    }
    return played;
}

}  // namespace app
