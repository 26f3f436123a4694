/*
 * Passes the calls that fill a sequence on to the SequenceTween behind the handle and returns the
 * handle so that they chain. On a handle without a core they do nothing, and a tween handle
 * without one is ignored by the timeline.
 */
#include "platform/tween/sequence.h"

namespace platform {

// The static cast is unchecked; it relies on the constructor accepting nothing but a SequenceTween
// as core.
std::shared_ptr<SequenceTween> Sequence::Timeline() const {
    return std::static_pointer_cast<SequenceTween>(Core());
}

Sequence& Sequence::Append(const Tween& tween) {
    if (auto timeline = Timeline()) {
        timeline->Append(tween.Core());
    }
    return *this;
}

Sequence& Sequence::Join(const Tween& tween) {
    if (auto timeline = Timeline()) {
        timeline->Join(tween.Core());
    }
    return *this;
}

Sequence& Sequence::Insert(float time, const Tween& tween) {
    if (auto timeline = Timeline()) {
        timeline->Insert(time, tween.Core());
    }
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    if (auto timeline = Timeline()) {
        timeline->AppendInterval(seconds);
    }
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> call) {
    if (auto timeline = Timeline()) {
        timeline->AppendCallback(std::move(call));
    }
    return *this;
}

Sequence& Sequence::InsertCallback(float time, std::function<void()> call) {
    if (auto timeline = Timeline()) {
        timeline->InsertCallback(time, std::move(call));
    }
    return *this;
}

}  // namespace platform
