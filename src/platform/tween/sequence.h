#pragma once

#include <functional>
#include <memory>

#include "platform/tween/sequence_tween.h"
#include "platform/tween/tween.h"

namespace platform {

// A handle to a scheduled sequence (see SequenceTween). Tweens added to it leave the scheduler
// and play on the sequence's timeline. Fill it before its first frame:
//
//     tweens.NewSequence()
//         .Append(Tween::Scale(t, 1.2f, 0.1f))
//         .Append(Tween::Scale(t, 1.0f, 0.1f))
//         .AppendInterval(0.5f)
//         .AppendCallback(done);
class Sequence : public Tween {
public:
    Sequence() = default;
    explicit Sequence(const std::shared_ptr<SequenceTween>& core) : Tween(core) {}

    Sequence& Append(const Tween& tween);
    Sequence& Join(const Tween& tween);
    Sequence& Insert(float time, const Tween& tween);
    Sequence& AppendInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> call);
    Sequence& InsertCallback(float time, std::function<void()> call);

private:
    std::shared_ptr<SequenceTween> Timeline() const;
};

}  // namespace platform
