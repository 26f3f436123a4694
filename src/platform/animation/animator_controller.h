#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/animation/animation_clip.h"
#include "platform/core/asset_ref.h"
#include "platform/core/object.h"
#include "platform/reflect/fields.h"

namespace platform {

enum class AnimatorParameterType { Float, Bool, Trigger };

struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Float;
    float defaultFloat = 0.0f;
    bool defaultBool = false;

    template <class V>
    void Fields(V& v) {
        v("name", name);
        v("type", type);
        v("defaultFloat", defaultFloat);
        v("defaultBool", defaultBool);
    }
};

// Greater/Less compare a float with the threshold; True holds for a set bool or trigger, False
// for a cleared bool.
enum class ConditionMode { Greater, Less, True, False };

struct AnimatorCondition {
    std::string parameter;
    ConditionMode mode = ConditionMode::True;
    float threshold = 0.0f;

    template <class V>
    void Fields(V& v) {
        v("parameter", parameter);
        v("mode", mode);
        v("threshold", threshold);
    }
};

// From a state (or from any state, "*") to another once every condition holds and, with an
// exit time, once the state has played that far (normalised; 1 = one length of its clip).
// A transition from any state never re-enters the state playing. The target plays from its
// start; for `duration` seconds (0: none, a cut) the pose blends from the state left to it (see
// Animator).
struct AnimatorTransition {
    std::string from;
    std::string to;
    std::vector<AnimatorCondition> conditions;
    std::optional<float> exitTime;
    float duration = 0.0f;

    template <class V>
    void Fields(V& v) {
        v("from", from);
        v("to", to);
        v("conditions", conditions);
        v("exitTime", exitTime);
        v("duration", duration);
    }

    bool FromAnyState() const { return from == "*"; }
};

// A state plays its clip at `speed` times real time. With `speedParameter`, the value of that
// Float parameter multiplies the speed too, kept within speedParameterMin..speedParameterMax
// (each bound optional): a run can follow the stick without a squared speed of 25 playing it 25
// times as fast.
struct AnimatorState {
    // Faster than this, or not a finite number, is refused when the controller is read.
    static constexpr float kMaxSpeed = 1000.0f;

    std::string name;
    AssetRef<AnimationClip> clip;  // none: an empty state that animates nothing
    float speed = 1.0f;
    std::string speedParameter;
    std::optional<float> speedParameterMin;
    std::optional<float> speedParameterMax;

    template <class V>
    void Fields(V& v) {
        v("name", name);
        v("clip", clip);
        v("speed", speed);
        v("speedParameter", speedParameter);
        v("speedParameterMin", speedParameterMin);
        v("speedParameterMax", speedParameterMax);
    }
    std::optional<reflect::FieldProblem> CheckRead() const;

    // What the speed parameter's `value` multiplies the speed by: the value kept within the
    // bounds. A value that is not a number reads 0; the result is always finite.
    float SpeedFactor(float value) const;
};

// A config asset ("AnimatorController") shared by every Animator that names it: states,
// parameters and transitions. The default state is `defaultState`, or the first state.
class AnimatorController : public Object {
public:
    std::vector<AnimatorState> states;
    std::string defaultState;
    std::vector<AnimatorParameter> parameters;
    std::vector<AnimatorTransition> transitions;

    template <class V>
    void Fields(V& v) {
        v("states", states);
        v("defaultState", defaultState);
        v("parameters", parameters);
        v("transitions", transitions);
    }

    const AnimatorState* FindState(std::string_view name) const;
    const AnimatorParameter* FindParameter(std::string_view name) const;
    // Null when there are no states.
    const AnimatorState* DefaultState() const;

    // Why the state's speed settings cannot be used, as "JSON path: problem", or "" when they
    // can: a speed that is not a finite number, a speed parameter that names no Float parameter,
    // bounds that are not finite or are the wrong way round.
    std::string SpeedProblem(const AnimatorState& state) const;
    // Why the transition's blend duration cannot be used (not a finite number, or below 0), as
    // "JSON path: problem", or "".
    std::string DurationProblem(const AnimatorTransition& transition) const;
};

}  // namespace platform

template <>
struct platform::reflect::EnumEntries<platform::AnimatorParameterType> {
    static constexpr std::pair<platform::AnimatorParameterType, const char*> entries[] = {
        {platform::AnimatorParameterType::Float, "Float"},
        {platform::AnimatorParameterType::Bool, "Bool"},
        {platform::AnimatorParameterType::Trigger, "Trigger"}};
};

template <>
struct platform::reflect::EnumEntries<platform::ConditionMode> {
    static constexpr std::pair<platform::ConditionMode, const char*> entries[] = {
        {platform::ConditionMode::Greater, "Greater"},
        {platform::ConditionMode::Less, "Less"},
        {platform::ConditionMode::True, "True"},
        {platform::ConditionMode::False, "False"}};
};
