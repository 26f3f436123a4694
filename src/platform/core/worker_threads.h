#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace platform {

// A few threads kept for work that splits into independent jobs (the tiles of a navigation
// build): Run(count, job) calls job(i) once for every i below count, on these threads and on the
// calling one, and returns when every call has returned. Keeping the threads saves starting new
// ones each time, which costs about as much as a small job.
class WorkerThreads {
public:
    // `helpers` threads besides the calling one; none means Run does everything itself.
    explicit WorkerThreads(size_t helpers);
    ~WorkerThreads();
    WorkerThreads(const WorkerThreads&) = delete;
    WorkerThreads& operator=(const WorkerThreads&) = delete;

    // The first exception a job throws is thrown here, once every job has run.
    void Run(size_t count, const std::function<void(size_t)>& job);

private:
    struct Batch {
        size_t count;
        const std::function<void(size_t)>* job;
        std::atomic<size_t> next{0};
        size_t finished = 0;  // guarded by the threads' mutex
        std::exception_ptr error;
    };

    void Loop();
    void Work(Batch& batch);

    std::mutex _mutex;
    std::condition_variable _wake;
    std::condition_variable _done;
    std::shared_ptr<Batch> _current;
    uint64_t _batches = 0;  // batches handed out so far
    bool _stop = false;
    std::vector<std::thread> _threads;
};

}  // namespace platform
