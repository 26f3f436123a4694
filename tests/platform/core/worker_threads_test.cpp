/*
 * Runs batches of jobs through a pool of helper threads and checks the promises of Run: it blocks
 * until the whole batch is done, the calling thread takes jobs too, and an exception from a job
 * comes out of the call. Jobs report through atomics or under a mutex, since they touch shared
 * counters from several threads. The counters are read after Run has returned.
 */
#include "platform/core/worker_threads.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <set>
#include <stdexcept>
#include <thread>
#include <vector>

namespace platform {
namespace {

TEST(WorkerThreadsTest, EveryJobRunsOnceAndAllHaveReturnedWhenRunReturns) {
    struct Case {
        const char* name;
        size_t helpers;
        size_t jobs;
    };
    const Case cases[] = {
        {"no job", 3, 0},
        {"one job", 3, 1},
        {"more jobs than threads", 3, 50},
        {"no helper", 0, 20},
        {"more threads than jobs", 7, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // One pool serves all twenty runs, so helpers must go back to waiting and wake again for
        // the next batch.
        WorkerThreads workers(c.helpers);
        for (int run = 0; run < 20; ++run) {
            // Sized once, as atomics can be neither copied nor moved.
            std::vector<std::atomic<int>> calls(c.jobs);
            std::atomic<int> running{0};
            workers.Run(c.jobs, [&](size_t i) {
                ++running;
                // Delays of 0, 50 and 100 microseconds make jobs finish out of order.
                std::this_thread::sleep_for(std::chrono::microseconds(i % 3 * 50));
                ++calls[i];
                --running;
            });
            EXPECT_EQ(running.load(), 0) << "a job still running after Run";
            for (size_t i = 0; i < c.jobs; ++i) {
                EXPECT_EQ(calls[i].load(), 1) << "job " << i << " of run " << run;
            }
        }
    }
}

TEST(WorkerThreadsTest, JobsRunSideBySideOnTheHelpers) {
    // Three helpers and the caller make four threads, one for each job.
    WorkerThreads workers(3);
    std::set<std::thread::id> threads;
    std::mutex mutex;
    std::atomic<int> waiting{0};
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    workers.Run(4, [&](size_t) {
        {
            std::lock_guard lock(mutex);
            threads.insert(std::this_thread::get_id());
        }
        // Each job waits for the others to start: only four threads at once get them all going
        // (a run of one job after another gives up at the deadline).
        ++waiting;
        while (waiting.load() < 4 && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::yield();
        }
    });
    EXPECT_EQ(threads.size(), 4u);
    EXPECT_TRUE(threads.count(std::this_thread::get_id())) << "the calling thread works too";
}

TEST(WorkerThreadsTest, AThrowingJobIsReportedAfterTheOthersHaveRun) {
    WorkerThreads workers(2);
    std::atomic<int> calls{0};
    EXPECT_THROW(workers.Run(10,
                             [&](size_t i) {
                                 ++calls;
                                 // Job 3 counts itself before it throws, so the total is still
                                 // ten.
                                 if (i == 3) {
                                     throw std::runtime_error("tile 3");
                                 }
                             }),
                 std::runtime_error);
    EXPECT_EQ(calls.load(), 10);
    calls = 0;
    workers.Run(5, [&](size_t) { ++calls; });
    EXPECT_EQ(calls.load(), 5) << "the threads still work";
}

}  // namespace
}  // namespace platform
