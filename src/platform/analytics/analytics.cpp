/*
 * Writes consented events as one JSON object per line to a file, away from the calling thread.
 * SendEvent builds the line and pushes it to a single shared Writer, whose thread takes the whole
 * queue at a time and appends it. One mutex guards the queue, the path, the counters and the stop
 * flag; Flush blocks until the written count has caught up with the queued count.
 */
#include "platform/analytics/analytics.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <fstream>
#include <mutex>
#include <thread>

#include <nlohmann/json.hpp>

#include "platform/log/log.h"

namespace platform {
namespace {

// Appends lines to the output file on its own thread.
class Writer {
public:
    ~Writer() {
        {
            std::lock_guard lock(_mutex);
            _stop = true;
        }
        // The thread leaves its loop only with an empty queue, so lines still waiting are handled
        // before the join returns.
        _wake.notify_all();
        if (_thread.joinable()) {
            _thread.join();
        }
    }

    void SetPath(std::filesystem::path path) {
        // Lines queued so far are finished under the old path. The flush must come before the
        // lock, as it takes the same mutex itself.
        Flush();
        std::lock_guard lock(_mutex);
        _path = std::move(path);
    }

    void Push(std::string line) {
        std::lock_guard lock(_mutex);
        // The thread starts with the first line, under the lock, so two callers cannot both start
        // one.
        if (!_thread.joinable()) {
            _thread = std::thread([this] { Loop(); });
        }
        _queue.push_back(std::move(line));
        ++_queued;
        _wake.notify_all();
    }

    void Flush() {
        std::unique_lock lock(_mutex);
        _done.wait(lock, [this] { return _written == _queued; });
    }

private:
    void Loop() {
        std::unique_lock lock(_mutex);
        while (true) {
            _wake.wait(lock, [this] { return _stop || !_queue.empty(); });
            if (_queue.empty() && _stop) {
                return;
            }
            std::deque<std::string> batch;
            batch.swap(_queue);
            // The path is copied under the lock because the write runs without it; that way slow
            // disk work does not hold up Push.
            std::filesystem::path path = _path;
            lock.unlock();
            Write(path, batch);
            lock.lock();
            // Counts lines handled, including those with no path or a failed write; otherwise
            // Flush would wait forever. It rises after Write has returned and closed the file.
            _written += batch.size();
            _done.notify_all();
        }
    }

    static void Write(const std::filesystem::path& path, const std::deque<std::string>& lines) {
        if (path.empty()) {
            return;
        }
        std::ofstream file(path, std::ios::app);
        for (const std::string& line : lines) {
            file << line << '\n';
        }
        if (!file) {
            Log::Error("Analytics: cannot append to " + path.string());
        }
    }

    std::mutex _mutex;
    std::condition_variable _wake;
    std::condition_variable _done;
    std::deque<std::string> _queue;
    std::filesystem::path _path;
    size_t _queued = 0;
    size_t _written = 0;
    bool _stop = false;
    std::thread _thread;
};

Writer& GetWriter() {
    static Writer writer;
    return writer;
}

std::atomic<int64_t> g_sent{0};
std::atomic<bool> g_consent{false};

}  // namespace

void Analytics::SetOutputDirectory(const std::filesystem::path& directory) {
    // An empty directory turns the file off: events are still logged and counted, but nothing is
    // written.
    GetWriter().SetPath(directory.empty() ? std::filesystem::path()
                                          : directory / "analytics.jsonl");
}

void Analytics::SetConsent(bool granted) {
    g_consent = granted;
}

bool Analytics::HasConsent() {
    return g_consent.load();
}

void Analytics::SendEvent(const std::string& name, const std::vector<AnalyticsValue>& values) {
    // Events sent without consent are dropped, not kept for later.
    if (!g_consent.load()) {
        return;
    }
    try {
        nlohmann::json record = nlohmann::json::object();
        for (const AnalyticsValue& entry : values) {
            // Two values with the same name share one key, and the later one wins.
            std::visit([&](const auto& value) { record[entry.name] = value; }, entry.value);
        }
        auto now = std::chrono::system_clock::now().time_since_epoch();
        nlohmann::json line = {
            {"event", name},
            {"time", std::chrono::duration_cast<std::chrono::milliseconds>(now).count()},
            {"values", record}};
        // Dumping throws on text that is not valid UTF-8. That happens before the push, so such an
        // event is neither queued nor counted.
        Log::Info("Analytics: " + name + " " + record.dump());
        GetWriter().Push(line.dump());
        // Counts events queued, which may not have reached the file yet.
        ++g_sent;
    } catch (const std::exception& error) {
        Log::Error(std::string("Analytics: event ") + name + " dropped: " + error.what());
    }
}

void Analytics::Flush() {
    GetWriter().Flush();
}

int64_t Analytics::SentCount() {
    return g_sent.load();
}

}  // namespace platform
