/*
 * Turns elapsed seconds into a loop and a position within it, eases that position and passes it to
 * the derived class's Render, firing callbacks on the way. Advance and a completing Kill both go
 * through Seek; PlaySpan then splits the step at loop ends, and PlayLoop and Shape mirror and ease
 * each part. `_killed` is tested again between steps because a callback may end the tween midway.
 */
#include "platform/tween/tween_core.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <string>

#include "platform/log/log.h"

namespace platform {

TweenCore::TweenCore(float duration) : _duration(std::max(duration, 0.0f)) {}

void TweenCore::SetDelay(float seconds) {
    _delay = std::max(seconds, 0.0f);
}

void TweenCore::SetLoops(int count, LoopType type) {
    _loops = count < 0 ? -1 : std::max(count, 1);
    _loopType = type;
}

void TweenCore::SetTarget(const Object* target) {
    _target = Ref<const Object>(target);
}

float TweenCore::PlayLength() const {
    // Without a duration the length is 0 even for endless loops, so the tween completes once its
    // delay is over.
    if (_duration <= 0.0f) {
        return 0.0f;
    }
    return _loops < 0 ? kAfterEnd : _duration * static_cast<float>(_loops);
}

void TweenCore::Fire(const std::function<void()>& call, const char* what) {
    if (!call) {
        return;
    }
    // A copy, so a callback may replace itself while it runs.
    std::function<void()> running = call;
    try {
        running();
    } catch (const std::exception& e) {
        Log::Error(std::string("Tween ") + what + " callback failed: " + e.what());
    } catch (...) {
        Log::Error(std::string("Tween ") + what + " callback failed");
    }
}

// Sets the flag directly instead of going through Kill, so the kill callback does not run.
void TweenCore::Fail(const char* what) {
    Log::Error(std::string("Tween killed: ") + what);
    _killed = true;
}

void TweenCore::Seek(float elapsed) {
    if (_killed) {
        return;
    }
    if (TargetGone()) {
        _killed = true;
        return;
    }
    // Callbacks guard themselves; what arrives here comes from reading or writing the values.
    try {
        SeekUnguarded(elapsed);
    } catch (const std::exception& e) {
        Fail(e.what());
    } catch (...) {
        Fail("unknown error");
    }
}

void TweenCore::SeekUnguarded(float elapsed) {
    const float from = _elapsed;
    _elapsed = std::clamp(elapsed, 0.0f, FullLength());
    // Only a playhead still at the start waits here. Seeking back into the delay after play goes
    // on with play position 0, which shows the start again.
    if (_atStart && _elapsed < _delay) {
        return;  // still waiting
    }
    // Rewind leaves `_started` set, so a replay keeps the start values first read and does not
    // repeat the start callback.
    if (!_started) {
        _started = true;
        Begin();
        Fire(_onStart, "start");
        if (_killed) {
            return;
        }
    }
    const float total = PlayLength();
    const float playFrom = _atStart ? kBeforeStart : std::clamp(from - _delay, 0.0f, total);
    const float playTo = std::clamp(_elapsed - _delay, 0.0f, total);
    _atStart = false;
    PlaySpan(playFrom, playTo);
    if (_killed) {
        return;
    }
    Fire(_onUpdate, "update");
    if (_killed) {
        return;
    }
    // Seeking back from the end re-arms the completion. The flag is set before the callback, so a
    // Kill(true) inside it does not jump again.
    if (playTo < total) {
        _completed = false;
    } else if (!_completed) {
        _completed = true;
        Fire(_onComplete, "complete");
    }
}

std::pair<int, float> TweenCore::SplitLoops(float played) const {
    if (_duration <= 0.0f) {
        return {0, 0.0f};
    }
    const int loop = static_cast<int>(std::floor(played / _duration));
    // The very end belongs to the last loop: with duration 2 and 3 loops, 6 gives {2, 2}, while 4
    // gives {2, 0}.
    if (_loops > 0 && loop >= _loops) {
        return {_loops - 1, _duration};
    }
    return {loop, played - static_cast<float>(loop) * _duration};
}

void TweenCore::PlaySpan(float from, float to) {
    const auto [toLoop, toLocal] = SplitLoops(to);
    const auto [fromLoop, fromLocal] =
        from == kBeforeStart ? std::pair<int, float>{0, kBeforeStart} : SplitLoops(from);
    if (fromLoop == toLoop) {
        PlayLoop(toLoop, fromLocal, toLocal);
        return;
    }
    // Across loop ends: finish the loop left, then enter the new one (loops skipped by a long
    // step are not played).
    if (fromLoop < toLoop) {
        // With duration 2 and Restart, a step from 1.5 to 4.5 renders loop 0 from 1.5 to 2,
        // restores, then renders loop 2 up to 0.5.
        PlayLoop(fromLoop, fromLocal, _duration);
        if (_killed) {
            return;
        }
        if (_loopType == LoopType::Restart) {
            Restore();
            PlayLoop(toLoop, kBeforeStart, toLocal);
        } else {
            PlayLoop(toLoop, 0.0f, toLocal);
        }
    } else {
        PlayLoop(fromLoop, fromLocal, 0.0f);
        if (!_killed) {
            PlayLoop(toLoop, _duration, toLocal);
        }
    }
}

void TweenCore::PlayLoop(int loop, float from, float to) {
    const bool backwards = _loopType == LoopType::Yoyo && loop % 2 == 1;
    Render(Shape(from, backwards), Shape(to, backwards));
}

float TweenCore::Shape(float local, bool backwards) const {
    if (std::isinf(local)) {
        return backwards ? -local : local;
    }
    // Mirroring before the ease makes a backwards loop retrace the same curve: with duration 2,
    // local 0.5 becomes 1.5 and the ease gets 0.75.
    const float position = backwards ? _duration - local : local;
    if (_duration <= 0.0f) {
        return position;
    }
    return _duration * ApplyEase(_ease, position / _duration);
}

void TweenCore::Advance(float delta) {
    Seek(_elapsed + delta);
    if (_completed && !_killed) {
        Kill(false);
        return;
    }
    // Endless tweens fold their playhead back by whole back-and-forth pairs, so it never grows
    // large enough to lose precision.
    const float played = _elapsed - _delay;
    // A pair of loops keeps the Yoyo direction: with duration 1.5, 3.25 played folds to 0.25, from
    // loop 2 to loop 0, both forwards.
    const float period = 2.0f * _duration;
    if (_loops < 0 && _started && period > 0.0f && played >= period) {
        _elapsed = _delay + std::fmod(played, period);
    }
}

void TweenCore::Kill(bool complete) {
    if (_killed || _ending) {
        return;
    }
    _ending = true;
    if (TargetGone()) {
        _killed = true;
        return;
    }
    if (complete && !_completed) {
        // Gives an endless tween a finite end to seek to: with duration 2 and 5 played, it gets 3
        // loops and ends at 6.
        if (_loops < 0) {
            _loops = SplitLoops(std::max(_elapsed - _delay, 0.0f)).first + 1;
        }
        Seek(FullLength());
    }
    if (_killed) {
        return;  // the jump to the end failed
    }
    _killed = true;
    Fire(_onKill, "kill");
}

void TweenCore::Rewind() {
    if (_killed) {
        return;
    }
    if (TargetGone()) {
        _killed = true;
        return;
    }
    _elapsed = 0.0f;
    _atStart = true;
    _completed = false;
    if (!_started) {
        return;
    }
    try {
        Restore();
    } catch (const std::exception& e) {
        Fail(e.what());
    } catch (...) {
        Fail("unknown error");
    }
}

}  // namespace platform
