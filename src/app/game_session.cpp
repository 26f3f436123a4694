#include "app/game_session.h"

#include <filesystem>
#include <random>

#include "app/runner.h"
#include "platform/analytics/analytics.h"
#include "platform/app/time.h"
#include "platform/audio/mixer_audio_device.h"
#include "platform/log/log.h"

namespace app {
namespace {

std::unique_ptr<GameSession> Fail(int& status, int code, const std::string& reason) {
    platform::Log::Error(reason);
    status = code;
    return nullptr;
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

}  // namespace

GameSession::~GameSession() {
    if (_runtime) {
        _runtime->GetAudio().UseDevice(nullptr);  // the sound card closes before the window
    }
    _display.reset();
    _autopilot.reset();
    _runtime.reset();
    platform::Analytics::Flush();  // while the folder is still this process's
}

std::unique_ptr<GameSession> GameSession::Start(const Options& options,
                                                const std::string& executablePath, int& status) {
    // Something the command line names that cannot be used (an input file, a data folder in
    // use) has the status of a bad argument, found only once the run starts.
    constexpr int kRefused = 2;
    constexpr int kFatal = 1;
    status = 0;
    if (!options.logFile.empty() && !platform::Log::SetFile(options.logFile)) {
        status = kFatal;
        return nullptr;
    }
    if (options.headless && !options.screenshots.empty()) {
        return Fail(status, kFatal,
                    "--screenshot needs a renderer: run without --headless "
                    "(SDL_VIDEODRIVER=offscreen draws without a display)");
    }
    std::unique_ptr<GameSession> session(new GameSession(options));
    // The input is read before anything is made, so a bad file leaves no trace.
    if (!options.inputFile.empty()) {
        try {
            session->_script =
                ScriptedInput::Load(options.inputFile, {static_cast<float>(options.windowWidth),
                                                        static_cast<float>(options.windowHeight)});
        } catch (const std::exception& e) {
            return Fail(status, kRefused, e.what());
        }
    }
    std::filesystem::path assets = FindAssetsDir(options.assetsDir, executablePath);
    if (!std::filesystem::is_directory(assets)) {
        return Fail(status, kFatal, "Assets folder not found: " + assets.string());
    }
    std::filesystem::path dataDir =
        options.dataDir.empty() ? DefaultDataDir() : std::filesystem::path(options.dataDir);
    std::error_code error;
    std::filesystem::create_directories(dataDir, error);
    if (error) {
        return Fail(status, kFatal,
                    "Cannot create data directory " + dataDir.string() + ": " + error.message());
    }
    std::string lockError;
    bool inUse = false;
    session->_lock = DataDirLock::Acquire(dataDir, lockError, inUse);
    if (!session->_lock) {
        return Fail(status, inUse ? kRefused : kFatal, lockError);
    }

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
    settings.utcStart = CalendarStart(options);
    session->_runtime = std::make_unique<platform::Runtime>(settings);
    platform::Runtime& runtime = *session->_runtime;
    runtime.Prefs();  // open now, so a damaged store is reported at start
    if (!options.prefsTrace.empty()) {
        runtime.Prefs().SetCommitTrace(options.prefsTrace,
                                       [] { return int64_t{platform::Time::FrameCount()}; });
    }
    runtime.GetInput().SetScreenSize(
        {static_cast<float>(options.windowWidth), static_cast<float>(options.windowHeight)});
    if (options.bot) {
        session->_autopilot = std::make_unique<bot::Bot>(runtime, seed);
    }
    GameSession* self = session.get();
    runtime.AddHook(platform::FramePhase::Input, [self](float) {
        self->_script.Feed(self->Runtime().GetInput(), self->Runtime().Clock().unscaledTime);
        if (self->_autopilot) {
            self->_autopilot->Frame();
        }
    });

    try {
        runtime.Scenes().LoadSceneNow(options.scene);
    } catch (const std::exception& e) {
        return Fail(
            status, kFatal,
            std::string("Cannot load scene ") + std::to_string(options.scene) + ": " + e.what());
    }
    if (!options.headless) {
        std::string reason;
        session->_display = Display::Open(runtime, session->_options, reason);
        if (!session->_display) {
            return Fail(status, kFatal, reason);
        }
        // Headless runs keep the counting null device; a window plays through the sound card.
        runtime.GetAudio().OpenDevice(
            [](std::string& why) { return platform::MixerAudioDevice::Open(why); });
    }
    return session;
}

}  // namespace app
