#pragma once

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace platform {

// Persistent preferences: each key holds one integer or one text, kept in a single SQLite file.
//
// Changes are visible to reads at once but reach the disk only on Flush(), which commits them
// all in one transaction; a crash before Flush loses them whole and never leaves a value
// half-written. A commit appends to the write-ahead log without waiting for the disk
// (synchronous=NORMAL): a committed value survives a crash of the game, and a power cut may
// lose only the last commits. Moving the log into the file, which does wait for the disk, is
// done by a thread of the store's own, never in a frame. A file that cannot be used (unopenable,
// not a database, damaged) is renamed to
// `<path>.corrupt-YYYYMMDD-HHMMSS` and a fresh store takes its place. Nothing here throws:
// failures are logged and the call behaves as if the value were absent or the write had not
// happened. Safe to call from any thread.
class PreferenceStore {
public:
    // Pass as the path for a store that lives in memory only.
    static constexpr std::string_view InMemoryPath = ":memory:";

    explicit PreferenceStore(std::string path);
    // Flushes pending changes.
    ~PreferenceStore();
    PreferenceStore(const PreferenceStore&) = delete;
    PreferenceStore& operator=(const PreferenceStore&) = delete;

    const std::string& Path() const { return _path; }
    // False when the store lives in memory, by request or because its file could not be used.
    bool IsPersistent() const { return _persistent; }

    // A key that is missing or holds the other kind of value yields the default.
    int64_t GetInt(std::string_view key, int64_t defaultValue = 0) const;
    std::string GetString(std::string_view key, std::string_view defaultValue = "") const;
    bool HasKey(std::string_view key) const;
    // The integer under `key`; none when the key is missing or holds a text.
    std::optional<int64_t> FindInt(std::string_view key) const;

    // Every key with its value as text, in key order, uncommitted changes included (the
    // inspector).
    std::vector<std::pair<std::string, std::string>> Entries() const;

    // Setting a key replaces whatever it held, of either kind.
    void SetInt(std::string_view key, int64_t value);
    void SetString(std::string_view key, std::string_view value);
    void DeleteKey(std::string_view key);
    void DeleteAll();

    // Commits every change made since the last flush to disk. Inside a CommitGroup the commit
    // waits for the group's end.
    void Flush();

    // How many commits reached the disk since the store was opened.
    int64_t CommitCount() const;

    // Writes that belong together (a payment and what it bought, a reward and the level it
    // opens) commit as one: while a group is alive, flushes are held back, and the group's end
    // commits once if any were asked for. Groups nest; the outermost one commits.
    class CommitGroup {
    public:
        explicit CommitGroup(PreferenceStore& store);
        ~CommitGroup();
        CommitGroup(const CommitGroup&) = delete;
        CommitGroup& operator=(const CommitGroup&) = delete;

    private:
        PreferenceStore& _store;
    };

    // Appends every committed change to `path` as one JSON line {"key", "value"} (value null
    // for a deletion), right after its commit. With `frameOf` each line also holds "frame", the
    // frame the change was made in. For tests that check what a run ever wrote, and when.
    void SetCommitTrace(const std::string& path, std::function<int64_t()> frameOf = {});

private:
    struct StatementDeleter {
        void operator()(sqlite3_stmt* statement) const;
    };
    using Statement = std::unique_ptr<sqlite3_stmt, StatementDeleter>;
    // Unusable files are moved aside; unavailable ones (locked, out of memory) are left alone.
    enum class OpenResult { Ok, Unusable, Unavailable };

    OpenResult Open(const std::string& path, std::string& reason);
    OpenResult FailOpen(std::string& reason);
    bool PrepareStatements();
    bool Prepare(Statement& statement, const char* sql);
    bool MoveAside(const std::string& reason);
    void OpenInMemory();
    void Close();
    void StartCheckpointer();
    void StopCheckpointer();
    void CheckpointLoop();
    static int OnWalCommit(void* store, sqlite3* db, const char* name, int pages);

    bool HasPendingChanges() const;
    template <class BindParameters>
    void Write(std::string_view action, const Statement& statement, BindParameters&& bind);
    bool BeginWrite(std::string_view action);
    void EndWrite(int result, bool hadPendingChanges, std::string_view action);
    void FlushLocked();
    void Trace(std::string_view key, std::string value, bool deleted = false);

    std::string _path;
    int _commitGroups = 0;
    int64_t _commits = 0;
    bool _flushHeld = false;
    std::string _tracePath;
    std::function<int64_t()> _traceFrame;
    std::string _traceBuffer;  // JSON lines of the changes since the last commit
    bool _persistent = false;
    sqlite3* _db = nullptr;
    // Cached statements; every key and value is a bound parameter.
    Statement _select;
    Statement _upsert;
    Statement _delete;
    Statement _deleteAll;
    Statement _begin;
    Statement _commit;
    Statement _rollback;
    mutable std::mutex _mutex;
    // The checkpointer: its own connection and thread, woken when the log has grown.
    sqlite3* _checkpointDb = nullptr;
    std::thread _checkpointer;
    std::mutex _checkpointMutex;
    std::condition_variable _checkpointWake;
    int _walPages = 0;
    bool _stopCheckpointer = false;
};

}  // namespace platform
