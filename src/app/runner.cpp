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

bool WriteDueDumps(platform::Runtime& runtime, const Options& options, int frame) {
    for (const FrameFile& dump : options.dumps) {
        if (dump.frame == frame && !WriteDump(runtime, dump.path)) {
            return false;
        }
    }
    return true;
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
    std::unique_ptr<GameSession> session = GameSession::Start(options, executablePath);
    if (!session) {
        return 1;
    }
    platform::Runtime& runtime = session->Runtime();
    if (!WriteDueDumps(runtime, options, 0)) {
        return 1;
    }

    const double headlessDelta = options.dt.value_or(1.0 / 60.0);
    auto last = std::chrono::steady_clock::now();
    for (int frame = 1;; ++frame) {
        if (options.frames && frame > *options.frames) {
            break;
        }
        if (options.seconds && runtime.Clock().unscaledTime >= *options.seconds - 1e-9) {
            break;
        }
        double delta = headlessDelta;
        if (!options.headless && !options.dt) {
            int rate = runtime.Clock().targetFrameRate > 0 ? runtime.Clock().targetFrameRate : 60;
            std::this_thread::sleep_until(last + std::chrono::duration<double>(1.0 / rate));
            auto now = std::chrono::steady_clock::now();
            delta = std::chrono::duration<double>(now - last).count();
            last = now;
        }
        runtime.Frame(static_cast<float>(delta));
        if (const auto& fatal = runtime.Scenes().FatalError()) {
            return Fatal("Cannot load scene: " + *fatal);
        }
        if (!WriteDueDumps(runtime, options, frame)) {
            return 1;
        }
        if (session->DisplayFailed()) {
            return 1;
        }
        if (runtime.QuitRequested()) {
            return runtime.ExitCode();
        }
    }
    return 0;
}

}  // namespace app
