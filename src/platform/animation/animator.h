#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <utility>

#include "platform/animation/animator_controller.h"
#include "platform/animation/animator_crossfade.h"
#include "platform/animation/clip_binding.h"
#include "platform/core/asset_ref.h"
#include "platform/reflect/fields.h"
#include "platform/scene/scene_component.h"

namespace platform {

enum class AnimatorUpdateMode { Scaled, Unscaled };

// Plays the states of an AnimatorController (a shared config asset named by `controller`) on
// its object. It advances once per frame in LateUpdate, after Update, routines and tweens and
// before the camera and rendering, so parameters set and Play calls made during the frame show
// in that frame's pose. Each frame it advances the current state (at its speed, times its speed
// parameter if it names one), applies its pose, fires the clip events crossed, then takes the
// first transition whose conditions hold (transitions from any state first, then those from
// the current state, each in controller order).
//
// A transition with a duration blends: for that many seconds (of the animator's own delta) the
// state left plays on at its speed beneath the new one, and each animated property goes from
// the one's value to the other's by the fraction of the duration passed (see AnimationPose for
// how each kind mixes; the active flag switches at the midpoint). Only the new state fires
// events, from its start; the one left fires none. A transition taken during a blend starts
// from the pose the blend shows, frozen, so nothing jumps. A property only one side animates
// blends from or towards the value it had when the blend began. Duration 0 and Play cut.
//
// Properties a clip does not animate keep their values. Only layer 0 exists. Problems in
// designer data are logged once per animator and cause; the state or transition then plays at
// its plain speed or cuts.
class Animator final : public SceneComponent {
public:
    template <class V>
    void Fields(V& v) {
        v("controller", _controller);
        v("updateMode", _updateMode);
        v.State("state", _stateName);
        v.State("time", _time);
    }

    // A stable hash of a state name (32-bit FNV-1a), for Play and CurrentStateHash.
    static constexpr int StringToHash(std::string_view name) {
        uint32_t hash = 2166136261u;
        for (char c : name) {
            hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
        }
        return static_cast<int>(hash);
    }

    const AssetRef<AnimatorController>& Controller() const { return _controller; }
    // Starts over: parameters read their defaults and the default state plays.
    void SetController(AssetRef<AnimatorController> controller);
    AnimatorUpdateMode UpdateMode() const { return _updateMode; }
    void SetUpdateMode(AnimatorUpdateMode mode) { _updateMode = mode; }

    // Switches to the state now, at `normalizedTime` of its clip, and applies that pose (when
    // disabled, at the first update once enabled). Events before that time do not fire; those
    // at it and after do. The first enable plays the default state; the state is kept while
    // disabled.
    void Play(std::string_view stateName, int layer = 0, float normalizedTime = 0.0f);
    void Play(int stateHash, int layer = 0, float normalizedTime = 0.0f);

    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name) const;
    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;
    // Stays set until a transition it fires consumes it, or ResetTrigger.
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);

    // Empty and 0 before any state plays.
    const std::string& CurrentStateName() const { return _stateName; }
    int CurrentStateHash() const;
    // Playback of the current state in lengths of its clip. It counts on past 1: laps of a
    // looping clip, time held at the end of another. A state without length reads 1.
    float NormalizedTime() const;
    // True while a transition's blend runs.
    bool IsInTransition() const { return _fade.Running(); }

    void OnEnable() override;
    void LateUpdate() override;

private:
    const AnimatorState* StateByHash(int hash) const;
    const AnimationClip* CurrentClip() const;
    void EnterDefaultState();
    // Cuts to the state (ending any blend) and applies its pose when enabled.
    void Enter(const AnimatorState& state, float normalizedTime);
    // Makes the state the current one and binds its clip, without applying a pose.
    void StartState(const AnimatorState& state, float normalizedTime);
    void Bind();
    void ApplyPose();
    void Advance(float delta);
    // Seconds of clip a second of the animator's time plays in the state.
    float StateSpeed(const AnimatorState& state) const;
    void FireEvents(float from, float to, bool includeFrom);

    void TryTransitions();
    // The transition's target when it may be taken now, else null.
    const AnimatorState* TargetIfReady(const AnimatorTransition& transition);
    bool Holds(const AnimatorCondition& condition, const AnimatorTransition& transition);
    void Take(const AnimatorTransition& transition, const AnimatorState& target);
    // The transition's blend duration, 0 (a cut) when it cannot be used (reported).
    float BlendDuration(const AnimatorTransition& transition) const;

    // The declared parameter of this name and type, or null (reported).
    const AnimatorParameter* Declared(std::string_view name, AnimatorParameterType type) const;
    float FloatValue(const AnimatorParameter& parameter) const;
    bool FlagValue(const AnimatorParameter& parameter) const;

    void ReportOnce(const std::string& problem) const;
    // Reports every problem of the controller's states and transitions.
    void ReportControllerProblems() const;
    // A problem ("JSON path: what") of the controller's designer data, with its address.
    void ReportController(const std::string& problem) const;

    AssetRef<AnimatorController> _controller;
    AnimatorUpdateMode _updateMode = AnimatorUpdateMode::Scaled;

    // Parameter values set at run time; unset ones read their defaults.
    std::map<std::string, float, std::less<>> _floats;
    std::map<std::string, bool, std::less<>> _bools;
    std::set<std::string, std::less<>> _triggers;

    const AnimatorState* _state = nullptr;
    std::string _stateName;
    float _time = 0.0f;             // seconds played in the current state, on across loops
    bool _eventsFromStart = false;  // the next advance also fires events at its start time
    int _entries = 0;               // lets event handlers that switch states stop the old events
    ClipBinding _binding;
    AnimatorCrossfade _fade;
    mutable std::set<std::string> _reported;
};

}  // namespace platform

template <>
struct platform::reflect::EnumEntries<platform::AnimatorUpdateMode> {
    static constexpr std::pair<platform::AnimatorUpdateMode, const char*> entries[] = {
        {platform::AnimatorUpdateMode::Scaled, "Scaled"},
        {platform::AnimatorUpdateMode::Unscaled, "Unscaled"}};
};
