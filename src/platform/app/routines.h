#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/app/routine.h"
#include "platform/app/time.h"
#include "platform/core/object.h"

namespace platform {

// The scheduler's record of one started routine.
struct RoutineTask {
    int id = 0;
    Routine::Handle root;
    Routine::Handle leaf;  // the innermost nested routine, whose wait counts
    Ref<Object> owner;
    bool hasOwner = false;
    bool stopped = false;
};

using RoutineId = int;

// Runs started routines and delayed calls once per frame. A routine or call with an owner ends
// when the owner is destroyed (for a scene component, also when its object becomes inactive).
class Routines {
public:
    explicit Routines(const TimeState& time) : _time(time) {}
    ~Routines();
    Routines(const Routines&) = delete;
    Routines& operator=(const Routines&) = delete;

    // Starts a routine now (it runs to its first wait) and returns its id, or 0 when it already
    // finished.
    RoutineId Start(Routine routine, Object* owner = nullptr);
    void Stop(RoutineId id);
    void StopAll(const Object* owner);
    bool IsRunning(RoutineId id) const;
    size_t Count() const;

    // Calls `call` after `seconds` of scaled (or real) time; at the earliest in the next frame.
    RoutineId Delay(float seconds, std::function<void()> call, bool realtime = false,
                    Object* owner = nullptr);
    void Cancel(RoutineId id);

    // Resumes routines whose wait is over and runs due calls; once per frame.
    void Tick();

private:
    struct DelayedCall {
        RoutineId id;
        float until;
        int afterFrame;
        bool realtime;
        std::function<void()> call;
        Ref<Object> owner;
        bool hasOwner;
        bool cancelled = false;
    };

    bool OwnerGone(const Ref<Object>& owner, bool hasOwner) const;
    bool WaitIsOver(const Routine::Wait& wait) const;
    void Arm(Routine::Wait& wait) const;
    void Resume(RoutineTask& task);
    void Finish(RoutineTask& task);

    const TimeState& _time;
    RoutineId _nextId = 1;
    std::vector<std::unique_ptr<RoutineTask>> _tasks;
    std::vector<DelayedCall> _calls;
    RoutineTask* _resuming = nullptr;
};

}  // namespace platform
