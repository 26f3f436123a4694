#include "platform/prefs/preference_store.h"

#include <fstream>

#include <nlohmann/json.hpp>

#include <sqlite3.h>

#include <ctime>
#include <filesystem>
#include <memory>
#include <system_error>
#include <utility>

#include <fmt/format.h>

#include "platform/log/log.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

// How long a write waits for another connection (say, a second game instance) to release the
// file before it gives up and logs the failure.
constexpr int BusyTimeoutMs = 500;

// The value column has no declared type, so SQLite keeps each value exactly as bound: an integer
// stays an integer and the text "123" stays text. The kind of a value is its storage class.
constexpr const char* CreateTableSql =
    "CREATE TABLE IF NOT EXISTS preferences ("
    " key TEXT PRIMARY KEY NOT NULL,"
    " value NOT NULL CHECK (typeof(value) IN ('integer', 'text'))"
    ") WITHOUT ROWID";

// Files SQLite keeps next to the database; they belong to it and move with it.
constexpr const char* CompanionSuffixes[] = {"-wal", "-shm", "-journal"};

void LogSqliteError(sqlite3* db, std::string_view action, int code) {
    Log::Error(fmt::format("Preferences: could not {}: {} (SQLite error {})", action,
                           db != nullptr ? sqlite3_errmsg(db) : sqlite3_errstr(code), code));
}

// Binds parameters to a cached statement and resets it when the scope ends, so the statement is
// ready for the next call even after a failed step. Bound texts must outlive the scope.
class StatementScope {
public:
    explicit StatementScope(sqlite3_stmt* statement) : _statement(statement) {}
    ~StatementScope() {
        sqlite3_reset(_statement);
        sqlite3_clear_bindings(_statement);
    }
    StatementScope(const StatementScope&) = delete;
    StatementScope& operator=(const StatementScope&) = delete;

    int Bind(int index, std::string_view text) {
        // An empty view may have no data pointer, which SQLite would bind as NULL.
        const char* data = text.empty() ? "" : text.data();
        return sqlite3_bind_text64(_statement, index, data, text.size(), SQLITE_STATIC,
                                   SQLITE_UTF8);
    }
    int Bind(int index, int64_t value) { return sqlite3_bind_int64(_statement, index, value); }
    int Step() { return sqlite3_step(_statement); }
    sqlite3_stmt* Get() const { return _statement; }

private:
    sqlite3_stmt* _statement;
};

// Runs a one-row pragma and returns its first column as text; false when it fails.
bool QueryText(sqlite3* db, const char* sql, std::string& text) {
    sqlite3_stmt* raw = nullptr;
    int result = sqlite3_prepare_v2(db, sql, -1, &raw, nullptr);
    std::unique_ptr<sqlite3_stmt, decltype(&sqlite3_finalize)> statement(raw, &sqlite3_finalize);
    if (result != SQLITE_OK || sqlite3_step(raw) != SQLITE_ROW) {
        return false;
    }
    const unsigned char* value = sqlite3_column_text(raw, 0);
    text = value != nullptr ? reinterpret_cast<const char*>(value) : "";
    return true;
}

// Looks the key up and hands the value column of its row to `read`; a missing key leaves `read`
// uncalled, and so does a failure, which is logged.
template <class Read>
void Lookup(sqlite3* db, sqlite3_stmt* select, std::string_view key, Read&& read) {
    if (select == nullptr) {
        return;
    }
    StatementScope scope(select);
    int result = scope.Bind(1, key);
    if (result == SQLITE_OK) {
        result = scope.Step();
    }
    if (result == SQLITE_ROW) {
        read(select);
    } else if (result != SQLITE_DONE) {
        LogSqliteError(db, fmt::format("read '{}'", key), result);
    }
}

// Local time of day as YYYYMMDD-HHMMSS, for naming moved-aside files.
std::string Timestamp() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof(text), "%Y%m%d-%H%M%S", &local);
    return text;
}

bool Exists(const std::string& path) {
    std::error_code error;
    return fs::exists(fs::symlink_status(path, error));
}

// A name next to `path` that nothing occupies yet; a counter separates several in one second.
std::string FreeAsidePath(const std::string& path) {
    std::string base = path + ".corrupt-" + Timestamp();
    std::string candidate = base;
    for (int counter = 1; Exists(candidate); ++counter) {
        candidate = fmt::format("{}-{}", base, counter);
    }
    return candidate;
}

}  // namespace

void PreferenceStore::StatementDeleter::operator()(sqlite3_stmt* statement) const {
    sqlite3_finalize(statement);
}

PreferenceStore::PreferenceStore(std::string path) : _path(std::move(path)) {
    if (_path == InMemoryPath) {
        OpenInMemory();
        return;
    }
    fs::path parent = fs::path(_path).parent_path();
    std::error_code error;
    if (!parent.empty() && !fs::create_directories(parent, error) && error) {
        Log::Error(fmt::format("Preferences: could not create the directory '{}': {}",
                               parent.string(), error.message()));
    }
    std::string reason;
    OpenResult result = Open(_path, reason);
    if (result == OpenResult::Unusable && MoveAside(reason)) {
        result = Open(_path, reason);
    }
    if (result == OpenResult::Ok) {
        _persistent = true;
        StartCheckpointer();
        return;
    }
    Log::Error(
        fmt::format("Preferences: cannot use '{}' ({}); preferences will not be saved this session",
                    _path, reason));
    OpenInMemory();
}

PreferenceStore::~PreferenceStore() {
    StopCheckpointer();
    std::lock_guard lock(_mutex);
    FlushLocked();
    if (HasPendingChanges()) {
        StatementScope(_rollback.get()).Step();
        Log::Error(fmt::format("Preferences: unsaved changes to '{}' were lost", _path));
    }
    Close();
}

// Opens the file, checks it and prepares the table and statements. Nothing is written to the file
// before it has passed the checks, so a file that fails them is moved aside exactly as found. On
// failure the connection is closed and `reason` says what went wrong.
PreferenceStore::OpenResult PreferenceStore::Open(const std::string& path, std::string& reason) {
    if (sqlite3_open_v2(path.c_str(), &_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
        SQLITE_OK) {
        return FailOpen(reason);
    }
    sqlite3_extended_result_codes(_db, 1);
    sqlite3_busy_timeout(_db, BusyTimeoutMs);
    // Closing the last connection normally checkpoints the log into the file and deletes the log;
    // until the file has passed its checks, both must stay as they are.
    sqlite3_db_config(_db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);

    std::string check;
    if (!QueryText(_db, "PRAGMA quick_check", check)) {
        return FailOpen(reason);
    }
    if (check != "ok") {
        reason = "integrity check failed: " + check;
        Close();
        return OpenResult::Unusable;
    }
    std::string existing;
    if (!QueryText(_db, "SELECT count(*) FROM sqlite_master WHERE name = 'preferences'",
                   existing)) {
        return FailOpen(reason);
    }
    // An existing table must fit our statements; one laid out differently is not a store of ours.
    bool hasTable = existing != "0";
    if (hasTable && !PrepareStatements()) {
        return FailOpen(reason);
    }
    // WAL lets a commit append to the log instead of rewriting pages in place, and a crash
    // before the commit record leaves the last committed state intact.
    std::string mode;
    if (!QueryText(_db, "PRAGMA journal_mode=WAL", mode)) {
        return FailOpen(reason);
    }
    if (mode != "wal" && path != InMemoryPath) {
        Log::Warning(
            fmt::format("Preferences: '{}' runs in journal mode '{}' instead of WAL", path, mode));
    }
    // A committed value survives a crash of the game without the commit waiting for the disk;
    // the log is moved into the file by the checkpointer thread, not by the commits.
    if (sqlite3_exec(_db, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr) != SQLITE_OK ||
        sqlite3_exec(_db, "PRAGMA wal_autocheckpoint=0", nullptr, nullptr, nullptr) != SQLITE_OK ||
        sqlite3_exec(_db, CreateTableSql, nullptr, nullptr, nullptr) != SQLITE_OK) {
        return FailOpen(reason);
    }
    if (!hasTable && !PrepareStatements()) {
        return FailOpen(reason);
    }
    sqlite3_db_config(_db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    return OpenResult::Ok;
}

bool PreferenceStore::PrepareStatements() {
    return Prepare(_select, "SELECT value FROM preferences WHERE key = ?1") &&
           Prepare(_upsert,
                   "INSERT INTO preferences (key, value) VALUES (?1, ?2) "
                   "ON CONFLICT (key) DO UPDATE SET value = excluded.value") &&
           Prepare(_delete, "DELETE FROM preferences WHERE key = ?1") &&
           Prepare(_deleteAll, "DELETE FROM preferences") && Prepare(_begin, "BEGIN IMMEDIATE") &&
           Prepare(_commit, "COMMIT") && Prepare(_rollback, "ROLLBACK");
}

// Records why opening failed, closes the connection and classifies the failure.
PreferenceStore::OpenResult PreferenceStore::FailOpen(std::string& reason) {
    int code = _db != nullptr ? sqlite3_extended_errcode(_db) : SQLITE_NOMEM;
    reason = _db != nullptr ? sqlite3_errmsg(_db) : "out of memory";
    Close();
    switch (code & 0xff) {
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
        case SQLITE_NOMEM:
            return OpenResult::Unavailable;
        default:
            return OpenResult::Unusable;
    }
}

bool PreferenceStore::Prepare(Statement& statement, const char* sql) {
    sqlite3_stmt* raw = nullptr;
    int result = sqlite3_prepare_v3(_db, sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr);
    statement.reset(raw);
    return result == SQLITE_OK;
}

// Renames the unusable file and its companions out of the way. Returns false, leaving the rest
// in place, when there is no file to move or a rename fails: a fresh database must not be created
// next to a stale log, which SQLite would replay into it.
bool PreferenceStore::MoveAside(const std::string& reason) {
    std::error_code error;
    if (!Exists(_path) || fs::is_directory(_path, error)) {
        return false;
    }
    std::string aside = FreeAsidePath(_path);
    fs::rename(_path, aside, error);
    if (error) {
        Log::Error(
            fmt::format("Preferences: '{}' is unusable ({}) but could not be moved to '{}': {}",
                        _path, reason, aside, error.message()));
        return false;
    }
    for (const char* suffix : CompanionSuffixes) {
        if (Exists(_path + suffix)) {
            fs::rename(_path + suffix, aside + suffix, error);
            if (error) {
                Log::Error(
                    fmt::format("Preferences: moved unusable '{}' to '{}' but not '{}{}': {}",
                                _path, aside, _path, suffix, error.message()));
                return false;
            }
        }
    }
    Log::Error(fmt::format(
        "Preferences: '{}' is unusable ({}); moved it to '{}' and starting a fresh store", _path,
        reason, aside));
    return true;
}

void PreferenceStore::OpenInMemory() {
    std::string reason;
    if (Open(std::string(InMemoryPath), reason) != OpenResult::Ok) {
        Log::Error(fmt::format("Preferences: cannot open an in-memory store either ({})", reason));
    }
}

// Pages of log after which the checkpointer moves the log into the file.
constexpr int kCheckpointPages = 256;

void PreferenceStore::StartCheckpointer() {
    if (sqlite3_open_v2(_path.c_str(), &_checkpointDb, SQLITE_OPEN_READWRITE, nullptr) !=
        SQLITE_OK) {
        Log::Warning(
            fmt::format("Preferences: no checkpoints for '{}' ({}); the log grows until "
                        "the game ends",
                        _path, sqlite3_errmsg(_checkpointDb)));
        sqlite3_close_v2(_checkpointDb);
        _checkpointDb = nullptr;
        return;
    }
    sqlite3_db_config(_checkpointDb, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    // A connection learns that the file is in WAL mode on its first read.
    sqlite3_exec(_checkpointDb, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr);
    sqlite3_wal_hook(_db, &PreferenceStore::OnWalCommit, this);
    _checkpointer = std::thread([this] { CheckpointLoop(); });
}

void PreferenceStore::StopCheckpointer() {
    if (!_checkpointer.joinable()) {
        return;
    }
    {
        std::lock_guard lock(_checkpointMutex);
        _stopCheckpointer = true;
    }
    _checkpointWake.notify_one();
    _checkpointer.join();
    sqlite3_wal_hook(_db, nullptr, nullptr);
    sqlite3_close_v2(_checkpointDb);
    _checkpointDb = nullptr;
}

// Called by SQLite on the committing thread after each commit, with the log's size in pages.
int PreferenceStore::OnWalCommit(void* store, sqlite3*, const char*, int pages) {
    auto* self = static_cast<PreferenceStore*>(store);
    if (pages >= kCheckpointPages) {
        {
            std::lock_guard lock(self->_checkpointMutex);
            self->_walPages = pages;
        }
        self->_checkpointWake.notify_one();
    }
    return SQLITE_OK;
}

// A passive checkpoint copies what no reader needs any more and never blocks the game's
// connection; what it cannot copy now is copied at the next wake.
void PreferenceStore::CheckpointLoop() {
    std::unique_lock lock(_checkpointMutex);
    while (true) {
        _checkpointWake.wait(lock, [this] { return _stopCheckpointer || _walPages > 0; });
        if (_stopCheckpointer) {
            return;
        }
        _walPages = 0;
        lock.unlock();
        sqlite3_wal_checkpoint_v2(_checkpointDb, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr,
                                  nullptr);
        lock.lock();
    }
}

void PreferenceStore::Close() {
    for (Statement* statement :
         {&_select, &_upsert, &_delete, &_deleteAll, &_begin, &_commit, &_rollback}) {
        statement->reset();
    }
    sqlite3_close_v2(_db);
    _db = nullptr;
}

bool PreferenceStore::HasPendingChanges() const {
    return _db != nullptr && sqlite3_get_autocommit(_db) == 0;
}

// Runs one change inside the pending transaction, beginning it when none is open, so the change
// reaches the disk with the next flush and not on its own. `bind` binds the parameters and
// returns an SQLite result code.
template <class BindParameters>
void PreferenceStore::Write(std::string_view action, const Statement& statement,
                            BindParameters&& bind) {
    bool hadPendingChanges = HasPendingChanges();
    if (!BeginWrite(action)) {
        return;
    }
    StatementScope scope(statement.get());
    int result = bind(scope);
    EndWrite(result == SQLITE_OK ? scope.Step() : result, hadPendingChanges, action);
}

int64_t PreferenceStore::GetInt(std::string_view key, int64_t defaultValue) const {
    std::lock_guard lock(_mutex);
    int64_t value = defaultValue;
    Lookup(_db, _select.get(), key, [&](sqlite3_stmt* row) {
        if (sqlite3_column_type(row, 0) == SQLITE_INTEGER) {
            value = sqlite3_column_int64(row, 0);
        }
    });
    return value;
}

std::string PreferenceStore::GetString(std::string_view key, std::string_view defaultValue) const {
    std::lock_guard lock(_mutex);
    std::string value(defaultValue);
    Lookup(_db, _select.get(), key, [&](sqlite3_stmt* row) {
        if (sqlite3_column_type(row, 0) == SQLITE_TEXT) {
            const unsigned char* text = sqlite3_column_text(row, 0);
            value.assign(reinterpret_cast<const char*>(text), sqlite3_column_bytes(row, 0));
        }
    });
    return value;
}

std::vector<std::pair<std::string, std::string>> PreferenceStore::Entries() const {
    std::lock_guard lock(_mutex);
    std::vector<std::pair<std::string, std::string>> entries;
    if (_db == nullptr) {
        return entries;
    }
    sqlite3_stmt* raw = nullptr;
    const int result = sqlite3_prepare_v2(_db, "SELECT key, value FROM preferences ORDER BY key",
                                          -1, &raw, nullptr);
    std::unique_ptr<sqlite3_stmt, decltype(&sqlite3_finalize)> statement(raw, &sqlite3_finalize);
    if (result != SQLITE_OK) {
        LogSqliteError(_db, "list the keys", result);
        return entries;
    }
    while (sqlite3_step(raw) == SQLITE_ROW) {
        const unsigned char* key = sqlite3_column_text(raw, 0);
        const unsigned char* value = sqlite3_column_text(raw, 1);
        entries.emplace_back(key != nullptr ? reinterpret_cast<const char*>(key) : "",
                             value != nullptr ? reinterpret_cast<const char*>(value) : "");
    }
    return entries;
}

std::optional<int64_t> PreferenceStore::FindInt(std::string_view key) const {
    std::lock_guard lock(_mutex);
    std::optional<int64_t> value;
    Lookup(_db, _select.get(), key, [&](sqlite3_stmt* row) {
        if (sqlite3_column_type(row, 0) == SQLITE_INTEGER) {
            value = sqlite3_column_int64(row, 0);
        }
    });
    return value;
}

bool PreferenceStore::HasKey(std::string_view key) const {
    std::lock_guard lock(_mutex);
    bool found = false;
    Lookup(_db, _select.get(), key, [&](sqlite3_stmt*) { found = true; });
    return found;
}

void PreferenceStore::SetCommitTrace(const std::string& path, std::function<int64_t()> frameOf) {
    std::lock_guard lock(_mutex);
    _tracePath = path;
    _traceFrame = std::move(frameOf);
}

void PreferenceStore::Trace(std::string_view key, std::string value, bool deleted) {
    if (_tracePath.empty()) {
        return;
    }
    nlohmann::json line = {{"key", std::string(key)}, {"value", nullptr}};
    if (_traceFrame) {
        line["frame"] = _traceFrame();
    }
    if (!deleted) {
        line["value"] = std::move(value);
    }
    _traceBuffer += line.dump() + "\n";
}

void PreferenceStore::SetInt(std::string_view key, int64_t value) {
    std::lock_guard lock(_mutex);
    Trace(key, std::to_string(value));
    Write(fmt::format("set '{}'", key), _upsert, [&](StatementScope& upsert) {
        int result = upsert.Bind(1, key);
        return result == SQLITE_OK ? upsert.Bind(2, value) : result;
    });
}

void PreferenceStore::SetString(std::string_view key, std::string_view value) {
    std::lock_guard lock(_mutex);
    Trace(key, std::string(value));
    Write(fmt::format("set '{}'", key), _upsert, [&](StatementScope& upsert) {
        int result = upsert.Bind(1, key);
        return result == SQLITE_OK ? upsert.Bind(2, value) : result;
    });
}

void PreferenceStore::DeleteKey(std::string_view key) {
    std::lock_guard lock(_mutex);
    Trace(key, {}, true);
    Write(fmt::format("delete '{}'", key), _delete,
          [&](StatementScope& remove) { return remove.Bind(1, key); });
}

void PreferenceStore::DeleteAll() {
    std::lock_guard lock(_mutex);
    Write("delete all preferences", _deleteAll, [](StatementScope&) { return SQLITE_OK; });
}

void PreferenceStore::Flush() {
    std::lock_guard lock(_mutex);
    if (_commitGroups > 0) {
        _flushHeld = true;
        return;
    }
    FlushLocked();
}

int64_t PreferenceStore::CommitCount() const {
    std::lock_guard lock(_mutex);
    return _commits;
}

PreferenceStore::CommitGroup::CommitGroup(PreferenceStore& store) : _store(store) {
    std::lock_guard lock(_store._mutex);
    ++_store._commitGroups;
}

PreferenceStore::CommitGroup::~CommitGroup() {
    std::lock_guard lock(_store._mutex);
    if (--_store._commitGroups == 0 && _store._flushHeld) {
        _store._flushHeld = false;
        _store.FlushLocked();
    }
}

// Opens the pending transaction unless it is open already.
bool PreferenceStore::BeginWrite(std::string_view action) {
    if (_db == nullptr) {
        Log::Error(fmt::format("Preferences: could not {}: the store is not open", action));
        return false;
    }
    if (HasPendingChanges()) {
        return true;
    }
    int result = StatementScope(_begin.get()).Step();
    if (result != SQLITE_DONE) {
        LogSqliteError(_db, action, result);
        return false;
    }
    return true;
}

// Logs a failed write. SQLite may answer some failures (disk full, I/O errors) by rolling back
// the whole transaction, which takes earlier unflushed changes with it; that is logged too.
void PreferenceStore::EndWrite(int result, bool hadPendingChanges, std::string_view action) {
    if (result == SQLITE_DONE) {
        return;
    }
    LogSqliteError(_db, action, result);
    if (hadPendingChanges && !HasPendingChanges()) {
        Log::Error(fmt::format("Preferences: unflushed changes to '{}' were lost", _path));
    }
}

// Commits the pending transaction. A commit that fails (disk full, file locked) and leaves the
// transaction open is kept, so the next flush tries again.
void PreferenceStore::FlushLocked() {
    if (!HasPendingChanges()) {
        return;
    }
    int result = StatementScope(_commit.get()).Step();
    if (result != SQLITE_DONE) {
        LogSqliteError(_db, fmt::format("save preferences to '{}'", _path), result);
        if (!HasPendingChanges()) {
            _traceBuffer.clear();  // rolled back: those changes never reach the disk
        }
        return;
    }
    ++_commits;
    if (!_traceBuffer.empty()) {
        std::ofstream trace(_tracePath, std::ios::app);
        trace << _traceBuffer;
        trace.flush();
        _traceBuffer.clear();
    }
}

}  // namespace platform
