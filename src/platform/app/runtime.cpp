/*
 * Builds one engine run and drives its frames. The constructor registers types, loads the optional
 * configs and only then makes the run current; the destructor unloads scenes before undoing that.
 * Frame advances the clock first, because the fixed steps, routines, tweens and hooks after it all
 * work from the same TimeState. Hooks plug into named points of the frame, and the Time functions
 * at the end read the clock of the current run.
 */
#include "platform/app/runtime.h"

#include <algorithm>
#include <stdexcept>

#include "platform/app/platform_types.h"
#include "platform/core/current_instance.h"
#include "platform/log/log.h"
#include "platform/navigation/navigation_settings_asset.h"
#include "platform/navigation/navigation_world.h"

namespace platform {
namespace {
using Current = CurrentInstance<Runtime>;
// Shared by all runs, unlike frameCount, which belongs to one run's clock.
unsigned long long g_frameSerial = 0;  // main thread only
}  // namespace

// The initializers read _settings because the parameter has been moved from. That works only while
// _settings is declared before the members that use it, and _time before those that keep a
// reference to it.
Runtime::Runtime(RuntimeSettings settings)
    : _settings(std::move(settings)),
      _assets(_settings.assetsDir),
      _navigation(std::make_unique<NavigationWorld>()),
      _scenes(_assets, _lifecycle),
      _routines(_time),
      _random(_settings.seed) {
    _time.fixedDeltaTime = _settings.fixedDeltaTime;
    if (_settings.utcStart) {
        _calendar = std::make_unique<ScriptedWallClock>(*_settings.utcStart, _time);
    } else {
        _calendar = std::make_unique<SystemWallClock>();
    }
    RegisterPlatformTypes();
    _assets.SetWaitForLoads(_settings.deterministicLoads);
    LoadPhysicsLayers();
    LoadNavigationSettings();
    // Comes last, so a constructor that throws leaves no pointer to a dead run behind; the
    // destructor would not run to remove it.
    Current::Add(this);
}

Runtime::~Runtime() {
    // Components' OnDestroy may still reach this run, so scenes go while it is current.
    _scenes.UnloadAll();
    Current::Remove(this);
}

Runtime& Runtime::Current() {
    Runtime* current = Current::Get();
    if (current == nullptr) {
        throw std::logic_error("No engine run exists");
    }
    return *current;
}

void Runtime::LoadPhysicsLayers() {
    const std::string address = "configs/physics_layers";
    if (!_assets.Exists(address)) {
        return;
    }
    try {
        _physics.SetLayers(*_assets.LoadConfig<PhysicsLayers>(address));
    } catch (const AssetError& error) {
        // A config that fails to load is logged and the run goes on without it, just as when the
        // file is absent.
        Log::Error(error.what());
    }
}

void Runtime::LoadNavigationSettings() {
    const std::string address = "configs/navigation";
    if (!_assets.Exists(address)) {
        return;
    }
    try {
        _navigation->SetSettings(
            _assets.LoadConfig<NavigationSettingsAsset>(address)->settings.Checked(address));
    } catch (const AssetError& error) {
        Log::Error(error.what());
    }
}

PreferenceStore& Runtime::Prefs() {
    // Opened on first use, so a run that never asks for preferences creates no store.
    if (!_prefs) {
        std::string path = _settings.dataDir.empty()
                               ? std::string(PreferenceStore::InMemoryPath)
                               : (_settings.dataDir / "preferences.db").string();
        _prefs = std::make_unique<PreferenceStore>(path);
    }
    return *_prefs;
}

int Runtime::AddHook(FramePhase phase, Hook hook) {
    // Ids start at 1, which leaves 0 free to mark removed entries. Each entry has its own
    // allocation, so a hook being run stays in place when _hooks grows.
    _hooks.push_back(std::make_unique<HookEntry>(HookEntry{_nextHookId, phase, std::move(hook)}));
    return _nextHookId++;
}

void Runtime::RemoveHook(int id) {
    if (_runningHooks == 0) {
        std::erase_if(_hooks, [id](const auto& entry) { return entry->id == id; });
        return;
    }
    // A phase is running, maybe this very hook: it is only marked, and goes once the phase ends.
    for (const std::unique_ptr<HookEntry>& entry : _hooks) {
        if (entry->id == id) {
            entry->id = 0;
            _hooksRemoved = true;
        }
    }
}

void Runtime::RequestQuit(int exitCode) {
    // The first request wins, even with code 0: after RequestQuit(0), a content error is still
    // logged but the exit code stays 0.
    if (!_quit) {
        _quit = exitCode;
    }
}

void Runtime::ReportContentError(const std::string& message) {
    Log::Error("Content error: " + message);
    RequestQuit(1);
}

void Runtime::RunHooks(FramePhase phase, float delta) {
    // A hook may add hooks (they wait for the phase's next run) and remove any (removed ones
    // are skipped); the entries stay where they are meanwhile, so no allocation or copy per run.
    struct Running {
        Runtime& runtime;
        explicit Running(Runtime& r) : runtime(r) { ++runtime._runningHooks; }
        // As a destructor this also runs when a hook throws. If a hook runs a frame of its own,
        // the count falls from 2 to 1 and nothing is erased, since the outer loop still indexes
        // _hooks; only the fall to 0 erases.
        ~Running() {
            if (--runtime._runningHooks == 0 && runtime._hooksRemoved) {
                std::erase_if(runtime._hooks, [](const auto& entry) { return entry->id == 0; });
                runtime._hooksRemoved = false;
            }
        }
    } running(*this);
    const size_t count = _hooks.size();
    for (size_t i = 0; i < count; ++i) {
        HookEntry& entry = *_hooks[i];
        if (entry.id != 0 && entry.phase == phase) {
            entry.hook(delta);
        }
    }
}

void Runtime::RunFixedSteps() {
    _fixedAccumulator += _time.deltaTime;
    const float step = _time.fixedDeltaTime;
    if (step <= 0.0f) {
        return;
    }
    // A small tolerance keeps a 1/60 s frame from drifting a step late.
    const float tolerance = step * 1e-3f;
    int steps = 0;
    // With a 0.02 s step and 0.05 s accumulated, two steps run and 0.01 s carries over. At most 64
    // steps run in one frame; time beyond that stays in the accumulator for the next.
    while (_fixedAccumulator + tolerance >= step && steps < 64) {
        _fixedAccumulator -= step;
        _time.fixedTime += step;
        _time.inFixedStep = true;
        _lifecycle.RunFixedUpdate();
        _physics.Step(step);
        RunHooks(FramePhase::FixedStep, step);
        _time.inFixedStep = false;
        ++steps;
    }
    // A step let through by the tolerance can leave a tiny negative remainder: 0.01999 minus 0.02
    // gives -0.00001, which becomes 0.
    _fixedAccumulator = std::max(_fixedAccumulator, 0.0f);
}

unsigned long long Runtime::FrameSerial() {
    return g_frameSerial;
}

void Runtime::Frame(float unscaledDelta) {
    ++g_frameSerial;
    unscaledDelta = std::max(unscaledDelta, 0.0f);
    _time.unscaledDeltaTime = unscaledDelta;
    _time.unscaledTime += unscaledDelta;
    // Only scaled time is capped. If the maximum were 0.1 and the scale 0.5, a 0.3 s frame would
    // add 0.05 to time but 0.3 to unscaledTime.
    _time.deltaTime = std::min(unscaledDelta, _time.maximumDeltaTime) * _time.timeScale;
    _time.time += _time.deltaTime;
    ++_time.frameCount;

    _navigation->BeginFrame();
    RunHooks(FramePhase::Input, unscaledDelta);
    _input.BeginFrame();
    _ui.HandlePointer(_input);
    _assets.Poll();
    _scenes.Poll();

    _lifecycle.RunStarts();
    RunFixedSteps();
    // Repeated because fixed steps and their hooks can create components, whose starts should come
    // before this frame's Update.
    _lifecycle.RunStarts();
    _lifecycle.RunUpdate();

    _routines.Tick();
    _tweens.Tick();
    RunHooks(FramePhase::AfterRoutines, _time.deltaTime);
    // Agents move after everything that sets their destinations and before what follows them
    // (LateUpdate, cameras).
    _navigation->Step(_time.deltaTime);
    _lifecycle.RunLateUpdate();

    RunHooks(FramePhase::Camera, _time.deltaTime);
    RunHooks(FramePhase::Render, _time.deltaTime);

    // Follows the render hooks, so objects waiting for destruction are still there for the whole
    // frame.
    _lifecycle.FlushDestroyed();
    _scenes.EndOfFrame();
    RunHooks(FramePhase::EndOfFrame, _time.deltaTime);
}

// Time facade over the current run.
TimeState& Time::State() {
    return Runtime::Current().Clock();
}
float Time::CurrentTime() {
    return State().time;
}
float Time::DeltaTime() {
    // Code shared by FixedUpdate and Update can use this one call: inside a fixed step it returns
    // the step length.
    return State().inFixedStep ? State().fixedDeltaTime : State().deltaTime;
}
float Time::UnscaledTime() {
    return State().unscaledTime;
}
float Time::UnscaledDeltaTime() {
    return State().unscaledDeltaTime;
}
float Time::FixedDeltaTime() {
    return State().fixedDeltaTime;
}
float Time::TimeScale() {
    return State().timeScale;
}
void Time::SetTimeScale(float scale) {
    // Negative scales become 0, which stops scaled time while unscaled time runs on. The current
    // frame's deltaTime is already worked out, so a change shows from the next frame.
    State().timeScale = std::max(scale, 0.0f);
}
int Time::FrameCount() {
    return State().frameCount;
}

}  // namespace platform
