/*
 * Suspends and resumes routines. Awaiting a wait request records it in the promise and suspends,
 * which leaves the scheduler to decide when to go on. Awaiting another Routine switches straight
 * into it and makes it the task's leaf; when it ends, control and leaf go back to the parent.
 */
#include "platform/app/routine.h"

#include "platform/app/routines.h"

namespace platform {

std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle finished) noexcept {
    promise_type& promise = finished.promise();
    if (promise.parent) {
        if (promise.task != nullptr) {
            // The parent's next wait is now the one the scheduler has to check.
            promise.task->leaf = promise.parent;
        }
        return promise.parent;
    }
    // A root routine has no parent, so control returns to the caller of resume().
    return std::noop_coroutine();
}

std::suspend_always Routine::promise_type::await_transform(NextFrame) {
    wait = Wait{};
    wait.kind = Wait::Kind::NextFrame;
    return {};
}

std::suspend_always Routine::promise_type::await_transform(WaitForSeconds request) {
    wait = Wait{};
    wait.kind = Wait::Kind::Seconds;
    wait.seconds = request.seconds;
    return {};
}

std::suspend_always Routine::promise_type::await_transform(WaitForSecondsRealtime request) {
    wait = Wait{};
    wait.kind = Wait::Kind::Realtime;
    wait.seconds = request.seconds;
    return {};
}

std::suspend_always Routine::promise_type::await_transform(WaitUntil request) {
    wait = Wait{};
    wait.kind = Wait::Kind::Until;
    wait.condition = std::move(request.condition);
    return {};
}

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (_handle) {
            _handle.destroy();
        }
        _handle = std::exchange(other._handle, {});
    }
    return *this;
}

Routine::~Routine() {
    if (_handle) {
        _handle.destroy();
    }
}

std::coroutine_handle<> Routine::await_suspend(Handle parent) {
    promise_type& child = _handle.promise();
    child.parent = parent;
    // Start sets the task on the root only; nested routines inherit it here.
    child.task = parent.promise().task;
    if (child.task != nullptr) {
        child.task->leaf = _handle;
    }
    return _handle;
}

void Routine::await_resume() {
    // An exception stored by the nested routine continues in the parent, at its co_await.
    if (_handle && _handle.promise().error) {
        std::rethrow_exception(_handle.promise().error);
    }
}

}  // namespace platform
