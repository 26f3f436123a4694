#pragma once

#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

enum class LogLevel { Info, Warning, Error };

const char* LogLevelName(LogLevel level);

struct LogEntry {
    LogLevel level;
    std::string text;
};

// A destination for log lines. Texts arrive exactly as given (rich-text tags included).
class ILogSink {
public:
    virtual ~ILogSink() = default;
    virtual void Write(const LogEntry& entry) = 0;
};

// Process-wide logger: info, warning and error lines go to stderr (unless muted), to an
// optional file and to every attached sink. Safe to call from any thread.
class Log {
public:
    static void Info(std::string_view text);
    static void Warning(std::string_view text);
    static void Error(std::string_view text);
    static void Write(LogLevel level, std::string_view text);

    // Also append every line to this file; an empty path stops file output.
    // Returns false (and logs an error) when the file cannot be opened.
    static bool SetFile(const std::string& path);
    static void SetStderrEnabled(bool enabled);

    static void AddSink(ILogSink* sink);
    static void RemoveSink(ILogSink* sink);
};

// Collects log lines while it lives; tests read them back.
class LogCapture final : public ILogSink {
public:
    LogCapture();
    ~LogCapture() override;
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    void Write(const LogEntry& entry) override;

    std::vector<LogEntry> Entries() const;
    // Number of lines of this level whose text contains `fragment`.
    int Count(LogLevel level, std::string_view fragment) const;
    bool Contains(std::string_view fragment) const;
    void Clear();

private:
    mutable std::mutex _mutex;
    std::vector<LogEntry> _entries;
};

}  // namespace platform
