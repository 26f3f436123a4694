/*
 * Spreads indexed jobs over a fixed set of helper threads and the calling thread. Run publishes a
 * batch and wakes the helpers, all of them claim indexes from the batch's counter in Work, and Run
 * returns once every job has finished. The mutex guards the current batch, the stop flag and each
 * batch's finished count and error.
 */
#include "platform/core/worker_threads.h"

namespace platform {

WorkerThreads::WorkerThreads(size_t helpers) {
    for (size_t i = 0; i < helpers; ++i) {
        _threads.emplace_back([this] { Loop(); });
    }
}

WorkerThreads::~WorkerThreads() {
    {
        // Setting the flag under the lock means a helper about to sleep cannot miss the wake-up.
        std::lock_guard lock(_mutex);
        _stop = true;
    }
    _wake.notify_all();
    for (std::thread& thread : _threads) {
        thread.join();
    }
}

void WorkerThreads::Run(size_t count, const std::function<void(size_t)>& job) {
    // Shared ownership lets a helper that wakes late still read the batch after Run has returned.
    auto batch = std::make_shared<Batch>();
    batch->count = count;
    batch->job = &job;
    if (count > 1 && !_threads.empty()) {
        {
            std::lock_guard lock(_mutex);
            _current = batch;
            ++_batches;
        }
        _wake.notify_all();
    }
    Work(*batch);
    std::unique_lock lock(_mutex);
    // Every job has been claimed; wait for those still running elsewhere. A helper that wakes
    // late finds nothing left to claim and never touches `job`.
    _done.wait(lock, [&] { return batch->finished == count; });
    // Another Run may have published its own batch meanwhile, which must stay in place.
    if (_current == batch) {
        _current.reset();
    }
    if (batch->error) {
        std::rethrow_exception(batch->error);
    }
}

void WorkerThreads::Loop() {
    uint64_t seen = 0;
    while (true) {
        std::shared_ptr<Batch> batch;
        {
            std::unique_lock lock(_mutex);
            // Comparing batch numbers keeps a helper from taking up again a batch it has already
            // been through while that one is still current.
            _wake.wait(lock, [&] { return _stop || (_current && _batches != seen); });
            if (_stop) {
                return;
            }
            seen = _batches;
            batch = _current;
        }
        Work(*batch);
    }
}

void WorkerThreads::Work(Batch& batch) {
    for (size_t i = batch.next++; i < batch.count; i = batch.next++) {
        std::exception_ptr error;
        try {
            (*batch.job)(i);
        } catch (...) {
            // An exception leaving a helper thread would end the program, so it is kept for Run to
            // rethrow. The remaining jobs still run, and only the first error is kept.
            error = std::current_exception();
        }
        std::lock_guard lock(_mutex);
        if (error && !batch.error) {
            batch.error = error;
        }
        if (++batch.finished == batch.count) {
            _done.notify_all();
        }
    }
}

}  // namespace platform
