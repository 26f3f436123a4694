/*
 * Schedules routines and delayed calls against the run's frame clock. Start runs a routine up to
 * its first wait; after that, Tick resumes each task whose leaf has finished waiting, then runs
 * the delayed calls that are due. Ended entries are first marked and erased later, because
 * routines and calls may start, stop or cancel others while the lists are being walked. Tick
 * relies on the clock having been advanced for the frame.
 */
#include "platform/app/routines.h"

#include <algorithm>

#include "platform/log/log.h"
#include "platform/scene/scene_component.h"
#include "platform/scene/scene_object.h"

namespace platform {

Routines::~Routines() {
    for (auto& task : _tasks) {
        // Destroying the root frame is enough: a nested Routine being awaited lives in its
        // parent's frame, and its destructor destroys the nested frame.
        if (task->root) {
            task->root.destroy();
        }
    }
}

RoutineId Routines::Start(Routine routine, Object* owner) {
    if (!routine.Valid()) {
        return 0;
    }
    auto task = std::make_unique<RoutineTask>();
    task->id = _nextId++;
    task->root = routine.Release();
    task->leaf = task->root;
    task->root.promise().task = task.get();
    task->owner = Ref<Object>(owner);
    task->hasOwner = owner != nullptr;
    // The task is on the heap, so this reference stays valid when the routine starts others and
    // _tasks grows.
    RoutineTask& started = *task;
    _tasks.push_back(std::move(task));
    Resume(started);
    // The routine may have finished or been stopped inside Resume; its entry then stays, marked,
    // until a later erase.
    return IsRunning(started.id) ? started.id : 0;
}

void Routines::Stop(RoutineId id) {
    for (auto& task : _tasks) {
        if (task->id == id) {
            task->stopped = true;
        }
    }
    // While a routine is being resumed, its frame may be the one asking to stop, and a running
    // coroutine must not be destroyed. The mark is enough then, and Tick erases the entry.
    if (_resuming == nullptr) {
        std::erase_if(_tasks, [](const auto& task) {
            if (task->stopped && task->root) {
                task->root.destroy();
            }
            return task->stopped;
        });
    }
}

void Routines::StopAll(const Object* owner) {
    for (auto& task : _tasks) {
        if (task->hasOwner && task->owner.Get() == owner) {
            Stop(task->id);
        }
    }
}

bool Routines::IsRunning(RoutineId id) const {
    return std::any_of(_tasks.begin(), _tasks.end(),
                       [&](const auto& task) { return task->id == id && !task->stopped; });
}

size_t Routines::Count() const {
    return std::count_if(_tasks.begin(), _tasks.end(),
                         [](const auto& task) { return !task->stopped; });
}

RoutineId Routines::Delay(float seconds, std::function<void()> call, bool realtime, Object* owner) {
    // Ids come from the same counter as routine ids, so a call and a routine never share one. With
    // 0.5 seconds asked for at time 3.0, the call is due at 3.5 on the chosen clock.
    DelayedCall delayed{_nextId++,        (realtime ? _time.unscaledTime : _time.time) + seconds,
                        _time.frameCount, realtime,
                        std::move(call),  Ref<Object>(owner),
                        owner != nullptr};
    _calls.push_back(std::move(delayed));
    return _calls.back().id;
}

void Routines::Cancel(RoutineId id) {
    for (DelayedCall& call : _calls) {
        if (call.id == id) {
            // Only marked, so a running delayed call can cancel others while Tick walks the list.
            call.cancelled = true;
        }
    }
}

bool Routines::OwnerGone(const Ref<Object>& owner, bool hasOwner) const {
    // An empty Ref alone could mean either no owner or a destroyed one; the flag tells them apart.
    if (!hasOwner) {
        return false;
    }
    Object* object = owner.Get();
    if (object == nullptr) {
        return true;
    }
    if (auto* component = dynamic_cast<SceneComponent*>(object);
        component != nullptr && component->HasOwner()) {
        // Looked at only during Tick, so an object switched off and on again between two ticks
        // keeps its routines.
        return !component->GetObject().ActiveInHierarchy();
    }
    return false;
}

void Routines::Arm(Routine::Wait& wait) const {
    if (wait.armed) {
        return;
    }
    wait.armed = true;
    wait.afterFrame = _time.frameCount;
    if (wait.kind == Routine::Wait::Kind::Seconds) {
        wait.until = _time.time + wait.seconds;
    } else if (wait.kind == Routine::Wait::Kind::Realtime) {
        wait.until = _time.unscaledTime + wait.seconds;
    }
}

bool Routines::WaitIsOver(const Routine::Wait& wait) const {
    // Holds even for a zero wait: WaitForSeconds{0} begun in frame 10 has already reached its
    // deadline, but goes on in frame 11 at the earliest.
    if (_time.frameCount <= wait.afterFrame) {
        return false;
    }
    switch (wait.kind) {
        case Routine::Wait::Kind::None:
        case Routine::Wait::Kind::NextFrame:
            return true;
        case Routine::Wait::Kind::Seconds:
            return _time.time >= wait.until;
        case Routine::Wait::Kind::Realtime:
            return _time.unscaledTime >= wait.until;
        case Routine::Wait::Kind::Until:
            return !wait.condition || wait.condition();
    }
    return true;
}

void Routines::Resume(RoutineTask& task) {
    // Resumes can nest, since a running routine may call Start; the outer task is put back
    // afterwards.
    RoutineTask* outer = _resuming;
    _resuming = &task;
    task.leaf.promise().wait = Routine::Wait{};
    task.leaf.resume();
    _resuming = outer;
    if (task.root.done()) {
        Finish(task);
    } else {
        // The leaf is read again because resume() may have entered a nested routine or returned to
        // a parent.
        Arm(task.leaf.promise().wait);
    }
}

void Routines::Finish(RoutineTask& task) {
    // Errors of nested routines are rethrown in their parents, so one that nobody catches ends up
    // in the root's promise.
    if (std::exception_ptr error = task.root.promise().error) {
        try {
            std::rethrow_exception(error);
        } catch (const std::exception& e) {
            Log::Error(std::string("Routine failed: ") + e.what());
        } catch (...) {
            Log::Error("Routine failed");
        }
    }
    task.stopped = true;
}

void Routines::Tick() {
    // Tasks started during the tick wait for the next one.
    const size_t taskCount = _tasks.size();
    for (size_t i = 0; i < taskCount; ++i) {
        // Indexed rather than iterated, because a resumed routine can append to _tasks.
        RoutineTask& task = *_tasks[i];
        if (task.stopped) {
            continue;
        }
        if (OwnerGone(task.owner, task.hasOwner)) {
            task.stopped = true;
            continue;
        }
        if (WaitIsOver(task.leaf.promise().wait)) {
            Resume(task);
        }
    }
    std::erase_if(_tasks, [](const auto& task) {
        if (task->stopped && task->root) {
            task->root.destroy();
        }
        return task->stopped;
    });

    const size_t callCount = _calls.size();
    for (size_t i = 0; i < callCount; ++i) {
        if (_calls[i].cancelled || _time.frameCount <= _calls[i].afterFrame) {
            continue;
        }
        if (OwnerGone(_calls[i].owner, _calls[i].hasOwner)) {
            _calls[i].cancelled = true;
            continue;
        }
        float now = _calls[i].realtime ? _time.unscaledTime : _time.time;
        if (now >= _calls[i].until) {
            // Marked before it runs, so it runs once even if it throws. The function is moved out
            // because the call may use Delay, which can reallocate _calls and move the entry.
            _calls[i].cancelled = true;
            std::function<void()> call = std::move(_calls[i].call);
            try {
                call();
            } catch (const std::exception& e) {
                Log::Error(std::string("Delayed call failed: ") + e.what());
            }
        }
    }
    std::erase_if(_calls, [](const DelayedCall& call) { return call.cancelled; });
}

}  // namespace platform
