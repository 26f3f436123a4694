#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/app/routines.h"
#include "platform/app/scene_manager.h"
#include "platform/app/time.h"
#include "platform/app/wall_clock.h"
#include "platform/assets/assets.h"
#include "platform/audio/audio.h"
#include "platform/core/current_instance.h"
#include "platform/core/random.h"
#include "platform/input/input.h"
#include "platform/physics/physics_world.h"
#include "platform/prefs/preference_store.h"
#include "platform/render/render_components.h"
#include "platform/scene/lifecycle.h"
#include "platform/tween/tweens.h"
#include "platform/ui/ui_world.h"

namespace platform {

class NavigationWorld;

struct RuntimeSettings {
    std::filesystem::path assetsDir;
    // Where the preference store and other saved files live; empty: an in-memory store.
    std::filesystem::path dataDir;
    bool headless = true;
    // Asynchronous loads finish at the first poll after they start (same frames every run).
    bool deterministicLoads = false;
    uint64_t seed = 0;
    float fixedDeltaTime = 0.02f;
    // The calendar time at start (seconds since 1970, UTC) for a run that must see the same
    // dates every time; none: the device's clock.
    std::optional<int64_t> utcStart;
};

// Points in the frame where engine services (input devices, physics, tweens, cameras, the
// renderer, automation) plug in.
enum class FramePhase {
    Input,          // before the pointer state is applied
    FixedStep,      // every physics step, after FixedUpdate, the simulation and its callbacks
    AfterRoutines,  // after routines, delayed calls and tweens
    Camera,         // after LateUpdate
    Render,
    EndOfFrame,  // after destruction and scene changes
};

// One run of the engine: the clock, assets, scenes, component lifecycle, routines, input, the
// shared random source and the preference store. One frame:
//   input (pointer to widgets) -> fixed steps (FixedUpdate, physics step, contact callbacks) ->
//   Update -> routines, delayed calls, tweens -> navigation step (agents move) -> LateUpdate ->
//   camera -> render -> end-of-frame destruction and scene changes.
class Runtime {
public:
    explicit Runtime(RuntimeSettings settings);
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    // The run on this thread (the latest one created that still exists).
    static Runtime& Current();
    // Inline: every screen rectangle and clock read asks for it.
    static Runtime* TryCurrent() { return CurrentInstance<Runtime>::Get(); }

    const RuntimeSettings& Settings() const { return _settings; }
    TimeState& Clock() { return _time; }
    Assets& GetAssets() { return _assets; }
    PhysicsWorld& Physics() { return _physics; }
    NavigationWorld& Navigation() { return *_navigation; }
    RenderWorld& Rendering() { return _render; }
    UIWorld& UI() { return _ui; }
    Lifecycle& GetLifecycle() { return _lifecycle; }
    SceneManager& Scenes() { return _scenes; }
    Routines& GetRoutines() { return _routines; }
    Tweens& GetTweens() { return _tweens; }
    Input& GetInput() { return _input; }
    Random& GetRandom() { return _random; }
    Audio& GetAudio() { return _audio; }
    PreferenceStore& Prefs();
    const WallClock& Calendar() const { return *_calendar; }

    // State that lives exactly as long as this run, one object per type, made on first use.
    // What a game keeps "for the whole process" belongs here, so that a second run in the same
    // process (tests, a restart of the game) starts from nothing instead of the first run's
    // leftovers.
    template <class T>
    T& RunState() {
        std::shared_ptr<void>& slot = _runStates[std::type_index(typeid(T))];
        if (!slot) {
            slot = std::make_shared<T>();
        }
        return *static_cast<T*>(slot.get());
    }

    // Runs one frame that lasted `unscaledDelta` seconds of real time.
    void Frame(float unscaledDelta);
    // Numbers the frames of every run in this process from 1 on, as each begins (0: none yet):
    // what many readers need once a frame is kept against it.
    static unsigned long long FrameSerial();

    using Hook = std::function<void(float delta)>;
    int AddHook(FramePhase phase, Hook hook);
    void RemoveHook(int id);

    void RequestQuit(int exitCode = 0);
    // Designer data the game cannot run with: logged, and the run ends with exit status 1
    // (the game could only freeze or fail later, far from the cause).
    void ReportContentError(const std::string& message);
    bool QuitRequested() const { return _quit.has_value(); }
    int ExitCode() const { return _quit.value_or(0); }

private:
    void LoadPhysicsLayers();
    void LoadNavigationSettings();
    void RunHooks(FramePhase phase, float delta);
    void RunFixedSteps();

    RuntimeSettings _settings;
    TimeState _time;
    Assets _assets;
    PhysicsWorld _physics;
    std::unique_ptr<NavigationWorld> _navigation;
    RenderWorld _render;
    UIWorld _ui;
    Lifecycle _lifecycle;
    SceneManager _scenes;
    Routines _routines;
    Tweens _tweens{_time};
    Input _input;
    Random _random;
    Audio _audio{_time};
    std::unique_ptr<PreferenceStore> _prefs;
    std::unique_ptr<WallClock> _calendar;
    float _fixedAccumulator = 0.0f;

    struct HookEntry {
        int id;  // 0: removed while a phase ran, erased when it ends
        FramePhase phase;
        Hook hook;
    };
    std::vector<std::unique_ptr<HookEntry>> _hooks;  // in the order they were added
    int _nextHookId = 1;
    int _runningHooks = 0;  // phases running now (a hook may run a frame of its own)
    bool _hooksRemoved = false;
    std::optional<int> _quit;
    std::unordered_map<std::type_index, std::shared_ptr<void>> _runStates;
};

}  // namespace platform
