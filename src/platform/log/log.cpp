/*
 * Sends each log line to stderr, the file and the sinks, all held in one process-wide state behind
 * one mutex. LogCapture is a sink that attaches itself for its lifetime and guards its entries
 * with a second mutex. The locks are taken in the order logger, then capture; reading a capture
 * takes only its own, so readers and writers cannot deadlock.
 */
#include "platform/log/log.h"

#include <algorithm>
#include <cstdio>
#include <fstream>

namespace platform {
namespace {

struct LogState {
    std::mutex mutex;
    bool toStderr = true;
    std::ofstream file;
    std::vector<ILogSink*> sinks;
};

// Built on first use, which the language makes thread-safe, so logging also works during the
// initialisation of other static objects.
LogState& State() {
    static LogState state;
    return state;
}

}  // namespace

const char* LogLevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    // Reached only by a value outside the enum.
    return "info";
}

void Log::Info(std::string_view text) {
    Write(LogLevel::Info, text);
}
void Log::Warning(std::string_view text) {
    Write(LogLevel::Warning, text);
}
void Log::Error(std::string_view text) {
    Write(LogLevel::Error, text);
}

void Log::Write(LogLevel level, std::string_view text) {
    LogState& state = State();
    // The copy is made before locking to keep the locked part short, and it gives fprintf the
    // terminating null that a string_view need not have.
    LogEntry entry{level, std::string(text)};
    std::lock_guard lock(state.mutex);
    if (state.toStderr) {
        std::fprintf(stderr, "[%s] %s\n", LogLevelName(level), entry.text.c_str());
    }
    if (state.file.is_open()) {
        state.file << '[' << LogLevelName(level) << "] " << entry.text << '\n';
        // Flushing each line hands it to the system at once, so lines already written are not lost
        // in the stream's buffer if the process dies.
        state.file.flush();
    }
    // Sinks run with the mutex held, and it is not recursive: a sink that logs, or adds or removes
    // sinks, from its Write would deadlock.
    for (ILogSink* sink : state.sinks) {
        sink->Write(entry);
    }
}

bool Log::SetFile(const std::string& path) {
    LogState& state = State();
    {
        std::lock_guard lock(state.mutex);
        if (state.file.is_open()) {
            state.file.close();
        }
        if (path.empty()) {
            return true;
        }
        state.file.open(path, std::ios::out | std::ios::app);
        if (state.file.is_open()) {
            return true;
        }
    }
    // Logged after the block above has released the mutex, because Write locks it again. The
    // previous file is closed by then, so a failed open leaves file output off.
    Error("Cannot open log file " + path);
    return false;
}

void Log::SetStderrEnabled(bool enabled) {
    std::lock_guard lock(State().mutex);
    State().toStderr = enabled;
}

// The pointer is not owned: the sink must be removed before it dies. One added twice gets each
// line twice.
void Log::AddSink(ILogSink* sink) {
    std::lock_guard lock(State().mutex);
    State().sinks.push_back(sink);
}

// Drops every entry of this sink. As Write calls sinks under the same mutex, no call to it from
// there is still running once this returns.
void Log::RemoveSink(ILogSink* sink) {
    std::lock_guard lock(State().mutex);
    auto& sinks = State().sinks;
    sinks.erase(std::remove(sinks.begin(), sinks.end(), sink), sinks.end());
}

LogCapture::LogCapture() {
    Log::AddSink(this);
}
// The body runs before the members are destroyed, so no line can arrive at a dead mutex or list.
LogCapture::~LogCapture() {
    Log::RemoveSink(this);
}

void LogCapture::Write(const LogEntry& entry) {
    std::lock_guard lock(_mutex);
    _entries.push_back(entry);
}

// Returns a copy made under the lock, so the caller can walk it while other threads log.
std::vector<LogEntry> LogCapture::Entries() const {
    std::lock_guard lock(_mutex);
    return _entries;
}

int LogCapture::Count(LogLevel level, std::string_view fragment) const {
    std::lock_guard lock(_mutex);
    int count = 0;
    for (const LogEntry& entry : _entries) {
        if (entry.level == level && entry.text.find(fragment) != std::string::npos) {
            ++count;
        }
    }
    return count;
}

bool LogCapture::Contains(std::string_view fragment) const {
    std::lock_guard lock(_mutex);
    return std::any_of(_entries.begin(), _entries.end(), [&](const LogEntry& entry) {
        return entry.text.find(fragment) != std::string::npos;
    });
}

void LogCapture::Clear() {
    std::lock_guard lock(_mutex);
    _entries.clear();
}

}  // namespace platform
