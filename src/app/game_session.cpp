#include "app/game_session.h"

#include <algorithm>
#include <filesystem>
#include <random>

#include <fmt/format.h>

#include "app/runner.h"
#include "core/level_loading/progression_info.h"
#include "platform/analytics/analytics.h"
#include "platform/analytics/analytics_consent.h"
#include "platform/app/time.h"
#include "platform/audio/mixer_audio_device.h"
#include "platform/core/message_text.h"
#include "platform/log/log.h"

namespace app {
namespace {

std::unique_ptr<GameSession> Fail(int& status, int code, const std::string& reason) {
    platform::Log::Error(reason);
    status = code;
    return nullptr;
}

// The given seed, else a recording's, else one from the system's entropy source; logged so any
// run can be repeated.
uint64_t ChooseSeed(const Options& options, const ScriptedInput& script) {
    uint64_t seed = 0;
    if (options.seed) {
        seed = *options.seed;
        if (script.Seed() && *script.Seed() != seed) {
            platform::Log::Warning(
                fmt::format("{} was recorded with seed {}; with --seed {} the replay may differ",
                            options.inputFile, *script.Seed(), seed));
        }
    } else if (script.Seed()) {
        seed = *script.Seed();
    } else {
        std::random_device entropy;
        seed = (uint64_t{entropy()} << 32) ^ entropy();
    }
    platform::Log::Info("Seed: " + std::to_string(seed));
    return seed;
}

// The level counter as the game will read it at start.
int StartingLevel(platform::PreferenceStore& prefs) {
    const int64_t stored = prefs.GetInt(Modules::Core::ProgressionInfo::CURRENT_LEVEL_SAVE_KEY, 0);
    return static_cast<int>(
        std::clamp<int64_t>(stored, 0, Modules::Core::ProgressionInfo::kMaxLevel));
}

// What a recording says about the run it came from, against this one: a replay repeats its
// run only on the same build and from the same level.
void CompareWithRecording(const Options& options, const ScriptedInput& script, int level) {
    if (script.Version() && *script.Version() != InputRecording::BuildVersion()) {
        platform::Log::Warning(fmt::format(
            "{} was recorded by build {}, this is {}: the replay may differ", options.inputFile,
            platform::ShortForMessage(*script.Version()), InputRecording::BuildVersion()));
    }
    if (script.Level() && *script.Level() != level) {
        platform::Log::Warning(fmt::format(
            "{} was recorded from level number {}, this data folder starts at {}: the replay "
            "may differ (replay on a fresh data folder)",
            options.inputFile, *script.Level(), level));
    }
}

// The analytics question: answered by --consent, else by the stored answer; asked only where a
// player can answer it, unless --consent ask, or in the replay of a run that asked it.
void BeginConsent(const Options& options, const ScriptedInput& script) {
    const bool playerDriven = !options.headless && options.inputFile.empty() && !options.bot;
    platform::AnalyticsConsent::Begin(
        options.consent == ConsentAnswer::Ask ||
        (options.consent == ConsentAnswer::Stored && (playerDriven || script.ConsentAsked())));
    if (options.consent == ConsentAnswer::Yes || options.consent == ConsentAnswer::No) {
        platform::AnalyticsConsent::Answer(options.consent == ConsentAnswer::Yes);
    }
}

}  // namespace

bool GameSession::Finish() {
    if (!_recording) {
        return true;
    }
    std::string error;
    if (!_recording->Save(error)) {
        platform::Log::Error(error);
        return false;
    }
    platform::Log::Info("Recorded " + std::to_string(_recording->Events().size()) +
                        " pointer events to " + _options.recordFile);
    return true;
}

GameSession::~GameSession() {
    if (_runtime) {
        _runtime->GetAudio().UseDevice(nullptr);  // the sound card closes before the window
    }
    _recording.reset();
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
    if (!options.recordFile.empty()) {
        std::string error;
        session->_recording = InputRecording::Open(options.recordFile, error);
        if (!session->_recording) {
            return Fail(status, kRefused, error);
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
    const uint64_t seed = ChooseSeed(options, session->_script);
    settings.seed = seed;
    settings.utcStart = CalendarStart(options);
    session->_runtime = std::make_unique<platform::Runtime>(settings);
    platform::Runtime& runtime = *session->_runtime;
    runtime.Prefs();  // open now, so a damaged store is reported at start
    const int level = StartingLevel(runtime.Prefs());
    CompareWithRecording(options, session->_script, level);
    BeginConsent(options, session->_script);
    if (session->_recording) {
        session->_recording->Start(runtime, seed, level,
                                   platform::AnalyticsConsent::QuestionPending());
    }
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
