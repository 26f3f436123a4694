#pragma once

#include <functional>
#include <limits>
#include <utility>

#include "platform/core/object.h"
#include "platform/tween/ease.h"

namespace platform {

enum class LoopType {
    Restart,  // every loop plays from the start again
    Yoyo,     // loops alternate forwards and backwards
};

class SequenceTween;

// What every tween shares: delay, duration, loops, ease, callbacks, an optional target and the
// playhead. Derived classes say what a moment of the tween looks like (`Render`), what to read
// when play begins (`Begin`) and how to put the start values back (`Restore`).
//
// A tween is driven through `Seek` with the time since it was started, delay included: by the
// scheduler (`Advance`) or by the sequence it belongs to. Once killed it never touches anything
// again; a tween whose target object is destroyed dies without any callback.
class TweenCore {
public:
    explicit TweenCore(float duration);
    virtual ~TweenCore() = default;
    TweenCore(const TweenCore&) = delete;
    TweenCore& operator=(const TweenCore&) = delete;

    void SetDelay(float seconds);
    void SetEase(Ease ease) { _ease = ease; }
    // `count` loops in all (-1: endless); 0 counts as 1.
    void SetLoops(int count, LoopType type);
    void SetRealtime(bool realtime) { _realtime = realtime; }
    void SetTarget(const Object* target);
    void SetPaused(bool paused) { _paused = paused; }
    void OnStart(std::function<void()> call) { _onStart = std::move(call); }
    void OnUpdate(std::function<void()> call) { _onUpdate = std::move(call); }
    void OnComplete(std::function<void()> call) { _onComplete = std::move(call); }
    void OnKill(std::function<void()> call) { _onKill = std::move(call); }

    float Delay() const { return _delay; }
    // Length of one loop.
    float Duration() const { return _duration; }
    int Loops() const { return _loops; }
    LoopType GetLoopType() const { return _loopType; }
    bool Realtime() const { return _realtime; }
    bool Paused() const { return _paused; }
    // Delay plus every loop; infinite for endless loops.
    float FullLength() const { return _delay + PlayLength(); }
    // Seconds since the start, delay included.
    float Elapsed() const { return _elapsed; }

    bool Started() const { return _started; }
    bool IsKilled() const { return _killed; }
    bool IsCompleted() const { return _completed; }
    bool IsActive() const { return !_killed && !_completed; }
    // True when the tween has a target and that object has been destroyed.
    bool TargetGone() const { return _target.WasSet() && !_target; }
    const Object* Target() const { return _target.Get(); }

    // Moves the playhead to `elapsed` seconds since the start, shows that moment and fires the
    // callbacks passed on the way.
    void Seek(float elapsed);
    // Moves the playhead on by `delta`; a finished tween is then killed. Used by the scheduler.
    void Advance(float delta);
    // Ends the tween. With `complete` it first jumps to its end values and fires its completion
    // (an endless tween finishes its current loop). The kill callback follows.
    void Kill(bool complete);
    // Ends the tween without any callback.
    void KillQuietly() { _killed = true; }
    // Back to before the start: start values restored (if play had begun), callbacks re-armed.
    void Rewind();

    // The sequence that drives this tween, or null when the scheduler does.
    SequenceTween* Parent() const { return _parent; }
    void SetParent(SequenceTween* parent) { _parent = parent; }
    // Frame in which the scheduler took the tween; it advances from the next frame on.
    int ScheduledFrame() const { return _scheduledFrame; }
    void SetScheduledFrame(int frame) { _scheduledFrame = frame; }

protected:
    // Playhead positions passed to Render when a loop is entered from its start or its end.
    static constexpr float kBeforeStart = -std::numeric_limits<float>::infinity();
    static constexpr float kAfterEnd = std::numeric_limits<float>::infinity();

    // Reads the start values; called once, when the delay is first over.
    virtual void Begin() {}
    // Shows position `to` within one loop (seconds, eased: overshooting eases leave
    // 0..Duration()), arriving from position `from`.
    virtual void Render(float from, float to) = 0;
    // Puts the start values back; only called after Begin.
    virtual void Restore() {}

    void SetDuration(float seconds) { _duration = seconds; }
    // Calls `call`, logging (never passing on) what it throws.
    static void Fire(const std::function<void()>& call, const char* what);

private:
    float PlayLength() const;
    void SeekUnguarded(float elapsed);
    void PlaySpan(float from, float to);
    void PlayLoop(int loop, float from, float to);
    std::pair<int, float> SplitLoops(float played) const;
    float Shape(float local, bool backwards) const;
    void Fail(const char* what);

    float _delay = 0.0f;
    float _duration = 0.0f;
    int _loops = 1;
    LoopType _loopType = LoopType::Restart;
    Ease _ease = Ease::Linear;
    bool _realtime = false;
    bool _paused = false;
    Ref<const Object> _target;
    std::function<void()> _onStart;
    std::function<void()> _onUpdate;
    std::function<void()> _onComplete;
    std::function<void()> _onKill;

    float _elapsed = 0.0f;
    bool _atStart = true;  // the playhead has not left the start since creation or a rewind
    bool _started = false;
    bool _completed = false;
    bool _killed = false;
    bool _ending = false;  // inside Kill: callbacks fired meanwhile cannot kill again
    SequenceTween* _parent = nullptr;
    int _scheduledFrame = 0;
};

}  // namespace platform
