#pragma once

#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

#include "platform/app/time.h"
#include "platform/core/object.h"
#include "platform/tween/property_tween.h"
#include "platform/tween/sequence.h"
#include "platform/tween/tween.h"

namespace platform {

// The value type a getter returns, which a tween built from it animates.
template <class Getter>
using TweenValueOf = std::decay_t<std::invoke_result_t<Getter&>>;

// Runs the tweens of one run, once per frame after routines. A tween advances from the frame
// after the one it was made in; scaled tweens follow the time scale (and stand still at 0),
// real-time ones do not. Callbacks may start and kill tweens at any moment; what they throw is
// logged, never passed on.
class Tweens {
public:
    explicit Tweens(const TimeState& time);
    ~Tweens();
    Tweens(const Tweens&) = delete;
    Tweens& operator=(const Tweens&) = delete;

    // The latest created scheduler that still exists, or null.
    static Tweens* Current();

    // Tweens what `getter` reads to `end` through `setter` over `duration` seconds.
    template <class Getter, class Setter>
    requires Tweenable<TweenValueOf<Getter>> Tween To(Getter getter, Setter setter,
                                                      const TweenValueOf<Getter>& end,
                                                      float duration) {
        using T = TweenValueOf<Getter>;
        return Add(std::make_shared<PropertyTween<T>>(std::move(getter), std::move(setter), end,
                                                      duration));
    }
    // An empty sequence to fill.
    Sequence NewSequence();
    // Calls `call` once `seconds` have passed (at the earliest in the next frame). Kill the
    // returned tween to cancel; Kill(true) calls it at once.
    Tween DelayedCall(float seconds, std::function<void()> call, bool realtime = false);
    // Schedules a tween built elsewhere.
    Tween Add(std::shared_ptr<TweenCore> tween);

    // Kills the tweens whose target is `target` (those started by their callbacks live on) and
    // returns how many.
    int KillTarget(const Object* target, bool complete = false);
    void KillAll(bool complete = false);
    bool IsTweening(const Object* target) const;
    // Scheduled tweens that have not ended (sequence members count with their sequence).
    size_t Count() const;

    // Advances every tween; once per frame.
    void Tick();

private:
    template <class Match>
    int KillWhere(const Match& match, bool complete);

    const TimeState& _time;
    std::vector<std::shared_ptr<TweenCore>> _tweens;
};

}  // namespace platform
