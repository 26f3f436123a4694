/*
 * Keeps tweens and callbacks sorted by start time and plays them from one playhead. The adding
 * methods all work out a time, check it through Accepts and stretch the sequence's duration to
 * cover the new item. Render then turns each step of the playhead into local times for the tweens
 * it touches and fires the callbacks it crosses.
 */
#include "platform/tween/sequence_tween.h"

#include <algorithm>
#include <string>

#include "platform/log/log.h"

namespace platform {

void SequenceTween::Append(std::shared_ptr<TweenCore> tween) {
    Place(_end, std::move(tween));
}

// Intervals and callbacks leave _lastStart alone, so after a tween at 0 and an interval of 0.5 a
// joined tween still starts at 0. Before the first tween it is 0.
void SequenceTween::Join(std::shared_ptr<TweenCore> tween) {
    Place(_lastStart, std::move(tween));
}

void SequenceTween::Insert(float time, std::shared_ptr<TweenCore> tween) {
    Place(std::max(time, 0.0f), std::move(tween));
}

void SequenceTween::AppendInterval(float seconds) {
    if (Accepts(nullptr)) {
        _end += std::max(seconds, 0.0f);
        SetDuration(std::max(Duration(), _end));
    }
}

void SequenceTween::AppendCallback(std::function<void()> call) {
    PlaceCallback(_end, std::move(call));
}

void SequenceTween::InsertCallback(float time, std::function<void()> call) {
    PlaceCallback(std::max(time, 0.0f), std::move(call));
}

// Walks from this sequence up through its parents, so it finds the sequence itself and those it is
// nested in.
bool SequenceTween::Contains(const TweenCore* tween) const {
    for (const SequenceTween* sequence = this; sequence != nullptr; sequence = sequence->Parent()) {
        if (sequence == tween) {
            return true;
        }
    }
    return false;
}

// A null tween stands for an interval or callback, for which only the state of the sequence
// matters. Refusals are logged and the item dropped, without an exception.
bool SequenceTween::Accepts(const TweenCore* tween) const {
    const char* problem = nullptr;
    if (Started() || IsKilled()) {
        problem = "the sequence has already begun or ended";
    } else if (tween == nullptr) {
        return true;
    } else if (tween->Parent() != nullptr) {
        problem = "the tween already belongs to a sequence";
    } else if (tween->Started() || tween->Elapsed() > 0.0f || tween->IsKilled()) {
        problem = "the tween has already begun or ended";
    } else if (Contains(tween)) {
        problem = "a sequence cannot contain itself";
    }
    if (problem != nullptr) {
        Log::Warning(std::string("Sequence item ignored: ") + problem);
    }
    return problem == nullptr;
}

void SequenceTween::Place(float time, std::shared_ptr<TweenCore> tween) {
    if (!tween || !Accepts(tween.get())) {
        return;
    }
    // An endless tween has no finite length to reserve, so it is cut to one pass before FullLength
    // is read.
    if (tween->Loops() < 0) {
        tween->SetLoops(1, tween->GetLoopType());
    }
    tween->SetParent(this);
    // Braced initializers run left to right, so FullLength is read before the pointer is moved
    // away.
    Item item{time, time + tween->FullLength(), std::move(tween), {}};
    _lastStart = time;
    // An inserted tween may end before the others: 0.5 s placed at 1 in a 2 s sequence leaves _end
    // at 2.
    _end = std::max(_end, item.end);
    SetDuration(std::max(Duration(), item.end));
    Keep(std::move(item));
}

void SequenceTween::PlaceCallback(float time, std::function<void()> call) {
    if (!Accepts(nullptr)) {
        return;
    }
    _end = std::max(_end, time);
    SetDuration(std::max(Duration(), time));
    Keep(Item{time, time, nullptr, std::move(call)});
}

void SequenceTween::Keep(Item item) {
    // Ordered by start time; items starting together keep the order they were added in.
    auto after =
        std::upper_bound(_items.begin(), _items.end(), item.start,
                         [](float start, const Item& other) { return start < other.start; });
    _items.insert(after, std::move(item));
}

void SequenceTween::Render(float from, float to) {
    // Items are visited in timeline order (reversed when playing backwards), so later tweens of
    // the same property win and callbacks fire in order.
    if (to >= from) {
        // A callback may kill the sequence, so the check before each item stops the rest from
        // playing.
        for (size_t i = 0; i < _items.size() && !IsKilled(); ++i) {
            PlayForwards(_items[i], from, to);
        }
    } else {
        for (size_t i = _items.size(); i > 0 && !IsKilled(); --i) {
            PlayBackwards(_items[i - 1], from, to);
        }
    }
}

void SequenceTween::PlayForwards(Item& item, float from, float to) {
    if (!item.tween) {
        // The range leaves out `from` and includes `to`, so a callback at 1.0 fires in the step
        // 0.9 to 1.0 and not again in 1.0 to 1.1.
        if (from < item.start && item.start <= to) {
            Fire(item.call, "sequence");
        }
    } else if (item.start <= to && from < item.end) {
        // The step that leaves a tween seeks past its end: one from 1 to 2 gets 1.3 when the
        // playhead goes from 1.9 to 2.3.
        item.tween->Seek(to - item.start);
    }
}

// Mirrors PlayForwards: `to` is included and `from` left out, and a step back over a tween's start
// seeks to a negative time.
void SequenceTween::PlayBackwards(Item& item, float from, float to) {
    if (!item.tween) {
        if (to <= item.start && item.start < from) {
            Fire(item.call, "sequence");
        }
    } else if (to <= item.end && item.start < from) {
        item.tween->Seek(to - item.start);
    }
}

void SequenceTween::Restore() {
    // Latest first, so where tweens share a property the earliest one's start value stays.
    for (size_t i = _items.size(); i > 0; --i) {
        // Callbacks have no start value to put back, so restoring fires none of them.
        if (_items[i - 1].tween) {
            _items[i - 1].tween->Rewind();
        }
    }
}

}  // namespace platform
