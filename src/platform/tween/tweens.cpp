#include "platform/tween/tweens.h"

#include <algorithm>

namespace platform {
namespace {

// Schedulers that exist, oldest first.
std::vector<Tweens*>& Live() {
    static std::vector<Tweens*> live;
    return live;
}

}  // namespace

Tweens::Tweens(const TimeState& time) : _time(time) {
    Live().push_back(this);
}

Tweens::~Tweens() {
    std::erase(Live(), this);
    // Handles may outlive the scheduler; they must read the tweens as ended.
    for (const auto& tween : _tweens) {
        tween->KillQuietly();
    }
}

Tweens* Tweens::Current() {
    return Live().empty() ? nullptr : Live().back();
}

Sequence Tweens::NewSequence() {
    auto sequence = std::make_shared<SequenceTween>();
    Add(sequence);
    return Sequence(sequence);
}

Tween Tweens::DelayedCall(float seconds, std::function<void()> call, bool realtime) {
    // An empty timeline: it completes as soon as its delay is over.
    auto wait = std::make_shared<SequenceTween>();
    wait->SetDelay(seconds);
    wait->SetRealtime(realtime);
    wait->OnComplete(std::move(call));
    return Add(wait);
}

Tween Tweens::Add(std::shared_ptr<TweenCore> tween) {
    tween->SetScheduledFrame(_time.frameCount);
    _tweens.push_back(tween);
    return Tween(tween);
}

template <class Match>
int Tweens::KillWhere(const Match& match, bool complete) {
    // By index over the tweens present now: completion callbacks may start new ones.
    int killed = 0;
    const size_t count = _tweens.size();
    for (size_t i = 0; i < count; ++i) {
        std::shared_ptr<TweenCore> tween = _tweens[i];
        if (tween->IsActive() && tween->Parent() == nullptr && match(*tween)) {
            tween->Kill(complete);
            ++killed;
        }
    }
    return killed;
}

int Tweens::KillTarget(const Object* target, bool complete) {
    if (target == nullptr) {
        return 0;
    }
    return KillWhere([target](const TweenCore& tween) { return tween.Target() == target; },
                     complete);
}

void Tweens::KillAll(bool complete) {
    KillWhere([](const TweenCore&) { return true; }, complete);
}

bool Tweens::IsTweening(const Object* target) const {
    return target != nullptr &&
           std::any_of(_tweens.begin(), _tweens.end(), [target](const auto& tween) {
               return tween->IsActive() && tween->Parent() == nullptr && tween->Target() == target;
           });
}

size_t Tweens::Count() const {
    return std::count_if(_tweens.begin(), _tweens.end(), [](const auto& tween) {
        return tween->IsActive() && tween->Parent() == nullptr;
    });
}

void Tweens::Tick() {
    // By index, holding each tween: callbacks may add tweens (they wait for the next frame,
    // being scheduled in this one) and kill any.
    for (size_t i = 0; i < _tweens.size(); ++i) {
        std::shared_ptr<TweenCore> tween = _tweens[i];
        if (!tween->IsActive() || tween->Parent() != nullptr) {
            continue;
        }
        if (tween->TargetGone()) {
            tween->KillQuietly();
            continue;
        }
        if (tween->Paused() || tween->ScheduledFrame() >= _time.frameCount) {
            continue;
        }
        const float delta = tween->Realtime() ? _time.unscaledDeltaTime : _time.deltaTime;
        if (delta > 0.0f) {
            tween->Advance(delta);
        }
    }
    std::erase_if(_tweens, [](const auto& tween) {
        return !tween->IsActive() || tween->Parent() != nullptr;
    });
}

}  // namespace platform
