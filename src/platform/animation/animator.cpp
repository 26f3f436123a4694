/*
 * Plays the states of an AnimatorController on a scene object. Each LateUpdate moves the time on,
 * writes the pose, fires the clip events crossed and then tries transitions, which therefore see
 * the new time and any parameters the event handlers set. `_state` points into the controller's
 * own list of states, so it must not outlive that controller. `_entries` rises whenever a state
 * starts or the controller is replaced, and the code around event handlers compares it to notice
 * such a change. Play and instant transitions go through Enter, blended ones through StartState
 * and the crossfade.
 */
#include "platform/animation/animator.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <vector>

#include "platform/animation/animation_event_receiver.h"
#include "platform/app/time.h"
#include "platform/log/log.h"
#include "platform/scene/scene_object.h"

namespace platform {

// Whatever depends on the old controller is dropped: parameter values, the fade, the binding and
// `_state`, which would otherwise point into the old list of states.
void Animator::SetController(AssetRef<AnimatorController> controller) {
    _controller = std::move(controller);
    _floats.clear();
    _bools.clear();
    _triggers.clear();
    _state = nullptr;
    _stateName.clear();
    _binding = ClipBinding();
    _fade.End();
    // Counted here as well, because no state may start below; an event loop that is still running
    // then stops all the same.
    ++_entries;
    // On an inactive animator the null `_state` makes OnEnable enter the default state later.
    if (IsActiveAndEnabled()) {
        EnterDefaultState();
    }
}

// A request that cannot be met is reported and leaves the current state playing.
void Animator::Play(std::string_view stateName, int layer, float normalizedTime) {
    const AnimatorState* state = _controller ? _controller->FindState(stateName) : nullptr;
    if (layer != 0) {
        ReportOnce("only layer 0 exists; Play on layer " + std::to_string(layer) + " ignored");
    } else if (state == nullptr) {
        ReportOnce("Play: no state \"" + std::string(stateName) + "\"");
    } else {
        Enter(*state, normalizedTime);
    }
}

void Animator::Play(int stateHash, int layer, float normalizedTime) {
    const AnimatorState* state = StateByHash(stateHash);
    if (layer != 0) {
        ReportOnce("only layer 0 exists; Play on layer " + std::to_string(layer) + " ignored");
    } else if (state == nullptr) {
        ReportOnce("Play: no state with hash " + std::to_string(stateHash));
    } else {
        Enter(*state, normalizedTime);
    }
}

int Animator::CurrentStateHash() const {
    return _state ? StringToHash(_stateName) : 0;
}

// Not wrapped: 3 s into a looping clip of 2 s reads 1.5, so an exit time above 1 waits for a later
// loop. A state whose clip is missing or has no length reads 1, as if it had finished, so an exit
// time of up to 1 does not hold it back.
float Animator::NormalizedTime() const {
    if (_state == nullptr) {
        return 0.0f;
    }
    const AnimationClip* clip = CurrentClip();
    const float length = clip ? clip->Length() : 0.0f;
    return length > 0.0f ? _time / length : 1.0f;
}

void Animator::OnEnable() {
    // A state kept from before is bound again, and posed at the next update: applying it here
    // could switch off the object that a caller is just showing before it plays another state.
    if (_state == nullptr) {
        EnterDefaultState();
    } else {
        // A blend that was under way is not resumed; the state it led to goes on alone from its
        // kept time.
        _fade.End();
        Bind();
    }
}

void Animator::LateUpdate() {
    if (_state == nullptr) {
        return;
    }
    // Event handlers may replace the controller; keep this one alive meanwhile.
    std::shared_ptr<AnimatorController> keep = _controller.asset;
    const int entry = _entries;
    Advance(_updateMode == AnimatorUpdateMode::Unscaled ? Time::UnscaledDeltaTime()
                                                        : Time::DeltaTime());
    // If a handler changed the state or the controller during Advance, transitions wait for the
    // next update, so the new state is not left in the same frame.
    if (entry == _entries && IsActiveAndEnabled()) {
        TryTransitions();
    }
}

// Hashes the names anew on each call; the first state in list order with that hash wins.
const AnimatorState* Animator::StateByHash(int hash) const {
    if (_controller) {
        for (const AnimatorState& state : _controller->states) {
            if (StringToHash(state.name) == hash) {
                return &state;
            }
        }
    }
    return nullptr;
}

const AnimationClip* Animator::CurrentClip() const {
    return _state != nullptr ? _state->clip.Get() : nullptr;
}

void Animator::EnterDefaultState() {
    if (!_controller) {
        ReportOnce("no controller");
        return;
    }
    // Checks the whole controller on entry, so that a bad speed or duration is reported even if
    // its state or transition is not reached.
    ReportControllerProblems();
    const AnimatorController& controller = *_controller.Get();
    if (!controller.defaultState.empty() && !controller.FindState(controller.defaultState)) {
        ReportOnce("no default state \"" + controller.defaultState + "\"; the first state plays");
    }
    if (const AnimatorState* state = controller.DefaultState()) {
        Enter(*state, 0.0f);
    } else {
        ReportOnce("the controller has no states");
    }
}

// A hard cut: the fade ends first, so ApplyPose writes the new clip alone and at once. On an
// inactive animator the state is only noted, and its pose follows at the first update after
// enabling.
void Animator::Enter(const AnimatorState& state, float normalizedTime) {
    _fade.End();
    StartState(state, normalizedTime);
    if (IsActiveAndEnabled()) {
        ApplyPose();
    }
}

// `_state` has to be set first, since CurrentClip and Bind both work from it. A normalized time of
// 0.5 in a clip of 4 s starts at 2 s; negative ones start at 0.
void Animator::StartState(const AnimatorState& state, float normalizedTime) {
    _state = &state;
    _stateName = state.name;
    ++_entries;
    const AnimationClip* clip = CurrentClip();
    _time = std::max(normalizedTime, 0.0f) * (clip ? clip->Length() : 0.0f);
    // Makes the first step include its starting point; otherwise an event at exactly the start
    // time, such as one at 0, would be missed.
    _eventsFromStart = true;
    Bind();
}

// Without a clip or an owner the binding is emptied, so that the targets of the previous clip are
// no longer driven.
void Animator::Bind() {
    const AnimationClip* clip = CurrentClip();
    if (clip == nullptr || !HasOwner()) {
        _binding = ClipBinding();
        return;
    }
    const std::string prefix = "clip \"" + _state->clip.address + "\" ";
    // Problems go through ReportOnce because each enable and each entry binds again.
    _binding = ClipBinding(*clip, GetObject(),
                           [&](const std::string& problem) { ReportOnce(prefix + problem); });
}

// A running fade is applied even if the state has no clip, with clip time 0. It ends only after
// its pose at full weight is written; from the next call on, the clip is applied directly.
void Animator::ApplyPose() {
    const AnimationClip* clip = CurrentClip();
    const float clipTime = clip != nullptr ? clip->ClipTime(_time) : 0.0f;
    if (_fade.Running()) {
        _fade.Apply(_binding, clipTime);
        if (_fade.Weight() >= 1.0f) {
            _fade.End();
        }
    } else if (clip != nullptr) {
        _binding.Apply(clipTime);
    }
}

void Animator::Advance(float delta) {
    // A time that is not a finite number would stop the clip for good (an infinite frame delta,
    // a speed parameter set to something huge): such a step is not taken.
    if (!std::isfinite(delta)) {
        delta = 0.0f;
    }
    const float from = _time;
    // A step that overflows leaves the time as it was. With a negative speed the time runs down to
    // 0 and stays there: 0.1 s with delta 0.05 and speed -4 would reach -0.1 and becomes 0.
    if (const float next = _time + delta * StateSpeed(*_state); std::isfinite(next)) {
        _time = std::max(next, 0.0f);
    }
    if (_fade.Running()) {
        const AnimatorState* left = _fade.LeftState();
        // The state being left moves on at its own speed, not at that of the state entered;
        // without such a state the speed is 0.
        _fade.Advance(delta, left != nullptr ? StateSpeed(*left) : 0.0f);
    }
    const bool includeFrom = _eventsFromStart;
    // Cleared before the handlers run: one that calls Play sets the flag again for its new state,
    // and clearing it afterwards would lose that.
    _eventsFromStart = false;
    ApplyPose();
    FireEvents(from, _time, includeFrom);
}

// With a problem in the state's speed settings the parameter is ignored and the plain speed
// counts, or 1 if that is not finite. Otherwise the speed is scaled by the factor that the state
// derives from the parameter's current value.
float Animator::StateSpeed(const AnimatorState& state) const {
    if (!_controller) {
        return state.speed;
    }
    if (std::string problem = _controller->SpeedProblem(state); !problem.empty()) {
        ReportController(problem);
        return std::isfinite(state.speed) ? state.speed : 1.0f;
    }
    if (state.speedParameter.empty()) {
        return state.speed;
    }
    const AnimatorParameter* parameter = _controller->FindParameter(state.speedParameter);
    return parameter ? state.speed * state.SpeedFactor(FloatValue(*parameter)) : state.speed;
}

// When the time has run backwards, `to` is less than `from` and EventsCrossed returns nothing, so
// no events fire.
void Animator::FireEvents(float from, float to, bool includeFrom) {
    const AnimationClip* clip = CurrentClip();
    if (clip == nullptr) {
        return;
    }
    std::vector<const ClipEvent*> events = clip->EventsCrossed(from, to, includeFrom);
    if (events.empty()) {
        return;
    }
    // Gathered before the first call, so that a handler that adds or removes components does not
    // disturb the loop over them. The cast is repeated before each call, since a receiver may be
    // gone by then.
    std::vector<Ref<SceneComponent>> receivers;
    for (const auto& component : GetObject().Components()) {
        if (ComponentCast<IAnimationEventReceiver>(component.get()) != nullptr) {
            receivers.emplace_back(component.get());
        }
    }
    // A handler may switch states or deactivate the object: the rest of the events then lapse.
    const int entry = _entries;
    for (const ClipEvent* event : events) {
        for (const Ref<SceneComponent>& receiver : receivers) {
            if (entry != _entries || !IsActiveAndEnabled()) {
                return;
            }
            if (auto* target = ComponentCast<IAnimationEventReceiver>(receiver.Get())) {
                target->OnAnimationEvent(event->function);
            }
        }
    }
}

// Transitions from any state go first, then those from the current one, each in list order. The
// first that is ready is taken, so one update takes at most one.
void Animator::TryTransitions() {
    if (!_controller) {
        return;
    }
    for (bool fromAny : {true, false}) {
        for (const AnimatorTransition& transition : _controller->transitions) {
            bool applies = fromAny ? transition.FromAnyState() : transition.from == _stateName;
            const AnimatorState* target = applies ? TargetIfReady(transition) : nullptr;
            if (target != nullptr) {
                Take(transition, *target);
                return;
            }
        }
    }
}

const AnimatorState* Animator::TargetIfReady(const AnimatorTransition& transition) {
    const AnimatorState* target = _controller->FindState(transition.to);
    if (target == nullptr) {
        ReportOnce("transition from \"" + transition.from + "\": no state \"" + transition.to +
                   "\"");
        return nullptr;
    }
    // Without this, a transition from any state would restart its own target on every update while
    // its conditions hold. A transition that names the current state as both ends may still
    // restart it.
    if (transition.FromAnyState() && target == _state) {
        return nullptr;
    }
    if (transition.exitTime && NormalizedTime() < *transition.exitTime) {
        return nullptr;
    }
    for (const AnimatorCondition& condition : transition.conditions) {
        if (!Holds(condition, transition)) {
            return nullptr;
        }
    }
    // Conditions are joined by "and"; a transition with neither conditions nor an exit time is
    // ready at once.
    return target;
}

bool Animator::Holds(const AnimatorCondition& condition, const AnimatorTransition& transition) {
    const std::string where =
        "transition from \"" + transition.from + "\" to \"" + transition.to + "\": ";
    const AnimatorParameter* parameter = _controller->FindParameter(condition.parameter);
    if (parameter == nullptr) {
        ReportOnce(where + "no parameter \"" + condition.parameter + "\"");
        return false;
    }
    const bool isFloat = parameter->type == AnimatorParameterType::Float;
    const bool compares =
        condition.mode == ConditionMode::Greater || condition.mode == ConditionMode::Less;
    // Greater and Less need a float, True and False a bool or trigger. A mismatch is reported and
    // counts as not met, which keeps the transition from being taken.
    if (isFloat != compares) {
        ReportOnce(where + "condition mode " + reflect::EnumName(condition.mode) +
                   " does not fit parameter \"" + parameter->name + "\"");
        return false;
    }
    switch (condition.mode) {
        case ConditionMode::Greater:
            // Both comparisons are strict: a value equal to the threshold meets neither Greater
            // nor Less.
            return FloatValue(*parameter) > condition.threshold;
        case ConditionMode::Less:
            return FloatValue(*parameter) < condition.threshold;
        case ConditionMode::True:
            return FlagValue(*parameter);
        case ConditionMode::False:
            return !FlagValue(*parameter);
    }
    return false;
}

void Animator::Take(const AnimatorTransition& transition, const AnimatorState& target) {
    // Uses up the triggers this transition names and leaves others set for later ones. Names of
    // floats and bools are not in the set, so erasing them changes nothing.
    for (const AnimatorCondition& condition : transition.conditions) {
        _triggers.erase(condition.parameter);
    }
    const float duration = BlendDuration(transition);
    if (duration <= 0.0f) {
        Enter(target, 0.0f);
        return;
    }
    // The state left plays on beneath the blend; when a blend is cut short, the pose it shows
    // now is where the next one starts.
    std::optional<AnimatorCrossfade::Left> left;
    if (!_fade.Running()) {
        // Has to come before StartState, which overwrites the state and time and builds a new
        // binding in place of the one moved out here.
        left = AnimatorCrossfade::Left{_state, std::move(_binding), _time};
    }
    StartState(target, 0.0f);
    _fade.Begin(duration, std::move(left), _binding);
    ApplyPose();
}

// A faulty duration is reported and read as 0, which turns the blend into a hard cut in Take.
float Animator::BlendDuration(const AnimatorTransition& transition) const {
    if (std::string problem = _controller->DurationProblem(transition); !problem.empty()) {
        ReportController(problem);
        return 0.0f;
    }
    return transition.duration;
}

void Animator::SetFloat(std::string_view name, float value) {
    if (Declared(name, AnimatorParameterType::Float)) {
        _floats[std::string(name)] = value;
    }
}

float Animator::GetFloat(std::string_view name) const {
    const AnimatorParameter* parameter = Declared(name, AnimatorParameterType::Float);
    return parameter ? FloatValue(*parameter) : 0.0f;
}

void Animator::SetBool(std::string_view name, bool value) {
    if (Declared(name, AnimatorParameterType::Bool)) {
        _bools[std::string(name)] = value;
    }
}

bool Animator::GetBool(std::string_view name) const {
    const AnimatorParameter* parameter = Declared(name, AnimatorParameterType::Bool);
    return parameter ? FlagValue(*parameter) : false;
}

void Animator::SetTrigger(std::string_view name) {
    if (Declared(name, AnimatorParameterType::Trigger)) {
        _triggers.emplace(name);
    }
}

void Animator::ResetTrigger(std::string_view name) {
    if (Declared(name, AnimatorParameterType::Trigger)) {
        // Found first and erased by iterator, because standard containers do not erase by a
        // string_view key before C++23.
        if (auto found = _triggers.find(name); found != _triggers.end()) {
            _triggers.erase(found);
        }
    }
}

// The gate for the parameter setters and getters: an unknown name or a wrong type is reported and
// gives null, whereupon setters do nothing and getters return 0 or false.
const AnimatorParameter* Animator::Declared(std::string_view name,
                                            AnimatorParameterType type) const {
    const AnimatorParameter* parameter = _controller ? _controller->FindParameter(name) : nullptr;
    if (parameter == nullptr) {
        ReportOnce("no parameter \"" + std::string(name) + "\"");
        return nullptr;
    }
    if (parameter->type != type) {
        ReportOnce("parameter \"" + parameter->name + "\" is a " +
                   reflect::EnumName(parameter->type) + ", used as a " + reflect::EnumName(type));
        return nullptr;
    }
    return parameter;
}

// The maps hold only values that were set; until then the controller's default applies, and again
// after SetController clears them.
float Animator::FloatValue(const AnimatorParameter& parameter) const {
    auto found = _floats.find(parameter.name);
    return found != _floats.end() ? found->second : parameter.defaultFloat;
}

// A trigger is set simply by being in the set, and has no default.
bool Animator::FlagValue(const AnimatorParameter& parameter) const {
    if (parameter.type == AnimatorParameterType::Trigger) {
        return _triggers.count(parameter.name) > 0;
    }
    auto found = _bools.find(parameter.name);
    return found != _bools.end() ? found->second : parameter.defaultBool;
}

// The full text is the key, so the same kind of problem in two states is logged twice, but a
// lasting one that is met on every update does not flood the log.
void Animator::ReportOnce(const std::string& problem) const {
    if (!_reported.insert(problem).second) {
        return;
    }
    std::string where = HasOwner() ? GetObject().Path() : std::string("(no object)");
    Log::Error("Animator on \"" + where + "\": " + problem);
}

// Needs a controller; EnterDefaultState checks for one before it calls this.
void Animator::ReportControllerProblems() const {
    for (const AnimatorState& state : _controller->states) {
        if (std::string problem = _controller->SpeedProblem(state); !problem.empty()) {
            ReportController(problem);
        }
    }
    for (const AnimatorTransition& transition : _controller->transitions) {
        if (std::string problem = _controller->DurationProblem(transition); !problem.empty()) {
            ReportController(problem);
        }
    }
}

// The address in the text keeps equal problems of two controllers apart in ReportOnce.
void Animator::ReportController(const std::string& problem) const {
    ReportOnce(_controller.address + ": " + problem);
}

}  // namespace platform
