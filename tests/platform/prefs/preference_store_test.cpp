/*
 * Exercises the preference store in memory and on real SQLite files: values and kinds, keys,
 * deletion, flushing, unusable files, locks and crashes. A write shows at once in the store that
 * made it and reaches the file with a flush, at the end of a commit group that saw a flush, or on
 * closing, so the file tests open a further store to see what was committed. Damage, lock and
 * crash tests first prepare the file from outside, then check whether the store keeps it, moves it
 * aside or falls back to memory.
 */
#include "platform/prefs/preference_store.h"

#include <gtest/gtest.h>
#include <spawn.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <optional>
#include <random>
#include <regex>
#include <stdexcept>
#include <string>
#include <thread>
#include <variant>
#include <vector>

#include "platform/log/log.h"

// POSIX leaves this declaration to the program; RunHelper passes it on so the helper inherits the
// environment.
extern char** environ;

namespace platform {
namespace {

namespace fs = std::filesystem;

using Value = std::variant<int64_t, std::string>;

// A fresh directory per test, removed with everything in it afterwards.
class TempDir {
public:
    TempDir() {
        std::string pattern = (fs::temp_directory_path() / "prefs-test-XXXXXX").string();
        // mkdtemp writes the generated name over the X's, so it needs the string's own buffer, and
        // pattern holds the real path afterwards.
        if (mkdtemp(pattern.data()) == nullptr) {
            throw std::runtime_error("cannot create a temporary directory");
        }
        _path = pattern;
    }
    ~TempDir() {
        std::error_code error;
        // The error_code form reports a failed removal instead of throwing; an exception leaving a
        // destructor would end the whole test program.
        fs::remove_all(_path, error);
    }
    // A copy would remove the directory while the other still uses it.
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const fs::path& Path() const { return _path; }

private:
    fs::path _path;
};

// A missing file reads as empty, which the companion file test relies on when the new store has no
// log.
std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteFile(const fs::path& path, const std::string& bytes) {
    // The stream is a temporary, so the file is written and closed before the next statement opens
    // it.
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

std::string RandomBytes(size_t count) {
    // The fixed seed makes each call start the same sequence, so a damaged file is the same on
    // every run.
    std::mt19937 generator(20240611);
    std::uniform_int_distribution<int> byte(0, 255);
    std::string bytes(count, '\0');
    for (char& c : bytes) {
        c = static_cast<char>(byte(generator));
    }
    return bytes;
}

void Store(PreferenceStore& store, std::string_view key, const Value& value) {
    if (const int64_t* number = std::get_if<int64_t>(&value)) {
        store.SetInt(key, *number);
    } else {
        store.SetString(key, std::get<std::string>(value));
    }
}

// Checks that `key` reads back as `value` in its own kind and as the default in the other.
void ExpectHolds(const PreferenceStore& store, std::string_view key, const Value& value) {
    EXPECT_TRUE(store.HasKey(key));
    if (const int64_t* number = std::get_if<int64_t>(&value)) {
        // The defaults must differ from the stored values, or a failed read would look like a good
        // one.
        EXPECT_EQ(store.GetInt(key, 99), *number);
        EXPECT_EQ(store.GetString(key, "default"), "default");
    } else {
        EXPECT_EQ(store.GetString(key, "default"), std::get<std::string>(value));
        EXPECT_EQ(store.GetInt(key, 99), 99);
    }
}

int ErrorCount(const LogCapture& log) {
    return log.Count(LogLevel::Error, "");
}

// Base for tests that keep the store in a file of their own.
class PreferenceFileTest : public ::testing::Test {
protected:
    std::string DbPath() const { return (_dir.Path() / "prefs.db").string(); }
    const fs::path& Dir() const { return _dir.Path(); }

    // Names of the files the store moved aside, in name order.
    std::vector<std::string> AsideFiles() const {
        // The optional tail is the counter for a name already taken. The whole name has to match,
        // so the moved -wal and -shm companions are not listed.
        static const std::regex pattern(R"(prefs\.db\.corrupt-\d{8}-\d{6}(-\d+)?)");
        std::vector<std::string> names;
        for (const fs::directory_entry& entry : fs::directory_iterator(_dir.Path())) {
            std::string name = entry.path().filename().string();
            if (std::regex_match(name, pattern)) {
                names.push_back(name);
            }
        }
        std::sort(names.begin(), names.end());
        return names;
    }

private:
    // Outlives the stores inside a test body, so they close before their directory is removed.
    TempDir _dir;
};

// --- Values of both kinds come back exactly as written --------------------------------------

struct RoundTripCase {
    const char* name;
    // Distinct across the table, as AllCasesCoexistInOneStore puts all the cases into one store.
    std::string key;
    Value value;
};

// Covers the ends of the 64-bit range, a number that 32 bits would cut, and text that resembles
// numbers or SQL. The embedded NUL needs the explicit length 3; from the bare literal the string
// would end after the a.
const std::vector<RoundTripCase> RoundTripCases = {
    {"Zero", "zero", int64_t{0}},
    {"Negative", "negative", int64_t{-1}},
    {"Int64Max", "max", std::numeric_limits<int64_t>::max()},
    {"Int64Min", "min", std::numeric_limits<int64_t>::min()},
    {"Above32Bits", "big", int64_t{1} << 40},
    {"EmptyText", "empty", std::string()},
    {"PlainText", "player.name", std::string("Ada")},
    {"Unicode", "ключ.鍵.🎮", std::string("héllo wörld – 世界 🎮")},
    {"DigitsStayText", "digits", std::string("123")},
    {"EmbeddedNul", "nul", std::string("a\0b", 3)},
    {"QuotesInKeyAndValue", "it's \"quoted\"", std::string("O'Brien said \"hi\"")},
    {"SqlInKey", "'); DROP TABLE preferences; --", std::string("x' OR '1'='1")},
    {"EmptyKey", "", int64_t{7}},
    {"LargeText", "large", std::string(1 << 20, 'q')},
};

class PreferenceRoundTripTest : public PreferenceFileTest,
                                public ::testing::WithParamInterface<RoundTripCase> {};

TEST_P(PreferenceRoundTripTest, ReadsBackAtOnceAndAfterReopening) {
    const RoundTripCase& c = GetParam();
    LogCapture log;
    {
        PreferenceStore store(DbPath());
        ASSERT_TRUE(store.IsPersistent());
        Store(store, c.key, c.value);
        // Checked once before any flush and again below on a new store, which has to get the value
        // from the file.
        ExpectHolds(store, c.key, c.value);
        store.Flush();
    }
    PreferenceStore reopened(DbPath());
    ExpectHolds(reopened, c.key, c.value);
    EXPECT_EQ(ErrorCount(log), 0);
}

INSTANTIATE_TEST_SUITE_P(Values, PreferenceRoundTripTest, ::testing::ValuesIn(RoundTripCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PreferenceValueTest, AllCasesCoexistInOneStore) {
    PreferenceStore store{std::string(PreferenceStore::InMemoryPath)};
    // Write all before reading any, so that a value landing on another case's key is noticed.
    for (const RoundTripCase& c : RoundTripCases) {
        Store(store, c.key, c.value);
    }
    for (const RoundTripCase& c : RoundTripCases) {
        SCOPED_TRACE(c.name);
        ExpectHolds(store, c.key, c.value);
    }
}

TEST(PreferenceValueTest, EmptyViewWithoutDataIsStoredAsEmptyText) {
    PreferenceStore store{std::string(PreferenceStore::InMemoryPath)};
    // A default view has a null pointer rather than a pointer to no characters; SQLite binds a
    // null text pointer as NULL, which would not be empty text.
    store.SetString("k", std::string_view());
    EXPECT_TRUE(store.HasKey("k"));
    EXPECT_EQ(store.GetString("k", "default"), "");
}

// --- Defaults and kinds ---------------------------------------------------------------------

struct DefaultCase {
    const char* name;
    std::optional<Value> stored;
    int64_t expectedInt;
    std::string expectedString;
};

// The defaults -7 and fallback occur in no stored value, so each result shows whether it came from
// the store.
TEST(PreferenceDefaultTest, ReadsYieldTheDefaultUnlessTheKeyHoldsThatKind) {
    const std::vector<DefaultCase> cases = {
        {"missing key", std::nullopt, -7, "fallback"},
        {"int", int64_t{5}, 5, "fallback"},
        {"int zero is not absent", int64_t{0}, 0, "fallback"},
        {"text", std::string("text"), -7, "text"},
        {"numeric text is not an int", std::string("123"), -7, "123"},
        {"empty text is not absent", std::string(), -7, ""},
    };
    for (const DefaultCase& c : cases) {
        SCOPED_TRACE(c.name);
        PreferenceStore store{std::string(PreferenceStore::InMemoryPath)};
        if (c.stored) {
            Store(store, "k", *c.stored);
        }
        EXPECT_EQ(store.GetInt("k", -7), c.expectedInt);
        EXPECT_EQ(store.GetString("k", "fallback"), c.expectedString);
        EXPECT_EQ(store.HasKey("k"), c.stored.has_value());
    }
}

TEST(PreferenceDefaultTest, SettingTheOtherKindReplacesTheValue) {
    PreferenceStore store{std::string(PreferenceStore::InMemoryPath)};
    store.SetInt("k", 5);
    // A key holds one value of one kind, so the new kind replaces the old: GetInt then yields its
    // default.
    store.SetString("k", "five");
    ExpectHolds(store, "k", std::string("five"));
    store.SetInt("k", 6);
    ExpectHolds(store, "k", int64_t{6});
}

// --- Keys -----------------------------------------------------------------------------------

TEST(PreferenceKeyTest, SimilarKeysStayDistinct) {
    const std::vector<std::string> keys = {"volume",  "Volume", "VOLUME",  "volume ", " volume",
                                           "volume.", "vol",    "volumes", "volüme"};
    PreferenceStore store{std::string(PreferenceStore::InMemoryPath)};
    // Each key gets its own index, so a collision shows: if case were ignored, VOLUME would
    // overwrite volume and reading volume would give 2 instead of 0.
    for (size_t i = 0; i < keys.size(); ++i) {
        store.SetInt(keys[i], static_cast<int64_t>(i));
    }
    for (size_t i = 0; i < keys.size(); ++i) {
        EXPECT_EQ(store.GetInt(keys[i], -1), static_cast<int64_t>(i)) << "key '" << keys[i] << "'";
    }
}

TEST(PreferenceKeyTest, PatternAndSqlLookingKeysTouchOnlyThemselves) {
    const std::vector<std::string> keys = {
        "%", "_", "*", "keep.%", "keep._", "' OR '1'='1", "keep.a' --", "\"; DELETE FROM x; --"};
    LogCapture log;
    PreferenceStore store{std::string(PreferenceStore::InMemoryPath)};
    // Two bystanders. Used as a pattern, keep.% or keep._ would match both, so HasKey would be
    // true too early or DeleteKey would take them along.
    store.SetInt("keep.a", 1);
    store.SetString("keep.b", "b");
    for (const std::string& key : keys) {
        SCOPED_TRACE(key);
        EXPECT_FALSE(store.HasKey(key));
        store.SetInt(key, 42);
        EXPECT_EQ(store.GetInt(key), 42);
        store.DeleteKey(key);
        EXPECT_FALSE(store.HasKey(key));
        EXPECT_EQ(store.GetInt("keep.a"), 1);
        EXPECT_EQ(store.GetString("keep.b"), "b");
    }
    EXPECT_EQ(ErrorCount(log), 0);
}

// --- Presence and deletion ------------------------------------------------------------------

TEST(PreferenceDeleteTest, DeleteKeyRemovesOnlyThatKey) {
    LogCapture log;
    PreferenceStore store{std::string(PreferenceStore::InMemoryPath)};
    store.SetInt("a", 1);
    store.SetString("b", "two");
    store.DeleteKey("a");
    EXPECT_FALSE(store.HasKey("a"));
    EXPECT_EQ(store.GetInt("a", -1), -1);
    ExpectHolds(store, "b", std::string("two"));
    store.DeleteKey("never-set");
    EXPECT_EQ(ErrorCount(log), 0) << "deleting a missing key is not an error";
}

TEST(PreferenceDeleteTest, DeleteAllEmptiesTheStoreWhichStaysUsable) {
    PreferenceStore store{std::string(PreferenceStore::InMemoryPath)};
    store.SetInt("a", 1);
    store.SetString("b", "two");
    store.DeleteAll();
    EXPECT_FALSE(store.HasKey("a"));
    EXPECT_FALSE(store.HasKey("b"));
    store.SetInt("a", 3);
    EXPECT_EQ(store.GetInt("a"), 3);
}

TEST_F(PreferenceFileTest, DeletionsPersistAfterReopening) {
    {
        PreferenceStore store(DbPath());
        store.SetInt("a", 1);
        store.SetInt("b", 2);
        store.SetInt("c", 3);
        store.Flush();
        // Left to the closing store to commit, as is DeleteAll() below.
        store.DeleteKey("a");
    }
    {
        PreferenceStore store(DbPath());
        EXPECT_FALSE(store.HasKey("a"));
        EXPECT_EQ(store.GetInt("b"), 2);
        store.DeleteAll();
    }
    PreferenceStore store(DbPath());
    EXPECT_FALSE(store.HasKey("b"));
    EXPECT_FALSE(store.HasKey("c"));
}

// --- Flushing -------------------------------------------------------------------------------

TEST_F(PreferenceFileTest, ChangesReachTheFileOnlyOnFlush) {
    PreferenceStore writer(DbPath());
    writer.SetInt("kept", 1);
    writer.Flush();

    // A second store on the same file sees only what has been committed.
    PreferenceStore reader(DbPath());
    ASSERT_TRUE(reader.IsPersistent());
    // Neither change is flushed: the writer sees its own pending state, the reader still the last
    // commit.
    writer.SetInt("added", 2);
    writer.DeleteKey("kept");
    EXPECT_EQ(writer.GetInt("added"), 2);
    EXPECT_FALSE(writer.HasKey("kept"));
    EXPECT_FALSE(reader.HasKey("added"));
    EXPECT_EQ(reader.GetInt("kept"), 1);

    writer.Flush();
    EXPECT_EQ(reader.GetInt("added"), 2);
    EXPECT_FALSE(reader.HasKey("kept"));
}

TEST_F(PreferenceFileTest, WritesInACommitGroupReachTheFileTogetherWhenTheGroupEnds) {
    PreferenceStore writer(DbPath());
    PreferenceStore reader(DbPath());
    // Taken after opening, so any commits made by opening do not count.
    const int64_t before = writer.CommitCount();
    {
        PreferenceStore::CommitGroup outer(writer);
        writer.SetInt("wallet", 5);
        // Put off instead of dropped: the outermost group's end carries out the two flushes as one
        // commit.
        writer.Flush();  // held back
        {
            PreferenceStore::CommitGroup inner(writer);
            writer.SetString("costs", "AQUAAAA=");
            writer.Flush();
        }
        EXPECT_FALSE(reader.HasKey("wallet")) << "the inner group's end commits nothing yet";
        EXPECT_FALSE(reader.HasKey("costs"));
        EXPECT_EQ(writer.GetInt("wallet"), 5) << "reads see the writes at once";
    }
    EXPECT_EQ(reader.GetInt("wallet"), 5);
    EXPECT_EQ(reader.GetString("costs"), "AQUAAAA=");
    EXPECT_EQ(writer.CommitCount(), before + 1);

    { PreferenceStore::CommitGroup idle(writer); }
    EXPECT_EQ(writer.CommitCount(), before + 1) << "a group without a flush commits nothing";
}

// Commits only append to the log; the store's own thread moves the log into the file once it
// has grown, so the file fills while the game goes on writing.
TEST_F(PreferenceFileTest, TheLogIsMovedIntoTheFileWhileTheStoreIsOpen) {
    PreferenceStore store(DbPath());
    // 300 values of 3000 bytes make 900,000 bytes, and the database file can only reach that size
    // once the log has been moved into it.
    const std::string value(3000, 'x');
    for (int i = 0; i < 300; ++i) {
        store.SetString("key" + std::to_string(i), value);
        store.Flush();
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // The move happens on the store's own thread, so the test polls; the deadline turns a missing
    // checkpoint into a failure instead of a hang.
    while (fs::file_size(DbPath()) < 300 * 3000 && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // The store is still open here, so closing it cannot be what moved the log.
    EXPECT_GE(fs::file_size(DbPath()), 300u * 3000u) << "checkpointed into the database file";
    PreferenceStore reader(DbPath());
    EXPECT_EQ(reader.GetString("key299"), value);
}

TEST_F(PreferenceFileTest, ClosingTheStoreFlushes) {
    {
        PreferenceStore store(DbPath());
        store.SetString("name", "Ada");
    }
    PreferenceStore store(DbPath());
    EXPECT_EQ(store.GetString("name"), "Ada");
}

TEST_F(PreferenceFileTest, MissingParentDirectoriesAreCreated) {
    std::string path = (Dir() / "nested" / "deeper" / "prefs.db").string();
    {
        PreferenceStore store(path);
        EXPECT_TRUE(store.IsPersistent());
        store.SetInt("a", 1);
    }
    EXPECT_TRUE(fs::is_regular_file(path));
    PreferenceStore store(path);
    EXPECT_EQ(store.GetInt("a"), 1);
}

TEST_F(PreferenceFileTest, StoresAreSafeToShareBetweenThreads) {
    constexpr int ThreadCount = 4;
    constexpr int KeysPerThread = 200;
    PreferenceStore store(DbPath());
    std::vector<std::thread> threads;
    for (int t = 0; t < ThreadCount; ++t) {
        // t is copied because the loop changes it while threads run; store is shared by reference
        // and outlives them through the joins.
        threads.emplace_back([&store, t] {
            for (int i = 0; i < KeysPerThread; ++i) {
                std::string key = std::to_string(t) + "." + std::to_string(i);
                store.SetInt(key, i);
                store.GetInt(key);
                // Commits at i = 0, 50, 100 and 150 fall among the other threads' writes; the
                // flush after the joins takes what is still pending.
                if (i % 50 == 0) {
                    store.Flush();
                }
            }
        });
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
    store.Flush();
    PreferenceStore reopened(DbPath());
    for (int t = 0; t < ThreadCount; ++t) {
        for (int i = 0; i < KeysPerThread; ++i) {
            ASSERT_EQ(reopened.GetInt(std::to_string(t) + "." + std::to_string(i), -1), i);
        }
    }
}

// --- Files that cannot be used --------------------------------------------------------------

// Writes a healthy store with enough keys to span several pages and returns its bytes.
std::string HealthyStoreBytes(const std::string& path) {
    {
        // The block closes the store first: SQLite then moves the log into the main file, and the
        // bytes read back are the whole store. 400 values of 100 bytes fill about ten pages of
        // 4096.
        PreferenceStore store(path);
        for (int i = 0; i < 400; ++i) {
            store.SetString("key" + std::to_string(i), std::string(100, 'v'));
        }
    }
    return ReadFile(path);
}

struct DamageCase {
    const char* name;
    // Leaves an unusable file at the path.
    std::function<void(const std::string& path)> damage;
};

const std::vector<DamageCase> DamageCases = {
    {"RandomBytes", [](const std::string& path) { WriteFile(path, RandomBytes(64 * 1024)); }},
    {"DamagedPage",
     [](const std::string& path) {
         std::string bytes = HealthyStoreBytes(path);
         // Replaces bytes 4096 to 8191 only. The file header at the start stays intact, so the
         // file still looks like a database until that page is read.
         bytes.replace(4096, 4096, RandomBytes(4096));
         WriteFile(path, bytes);
     }},
    {"Truncated",
     [](const std::string& path) {
         std::string bytes = HealthyStoreBytes(path);
         // Half the file is gone while the header still describes the full length.
         WriteFile(path, bytes.substr(0, bytes.size() / 2));
     }},
    {"ForeignTableLayout",
     [](const std::string& path) {
         sqlite3* db = nullptr;
         sqlite3_open(path.c_str(), &db);
         // A valid database whose table has the store's table name but other columns, so SQLite
         // itself finds nothing wrong with it.
         sqlite3_exec(db, "CREATE TABLE preferences (name TEXT, amount REAL)", nullptr, nullptr,
                      nullptr);
         sqlite3_close(db);
     }},
};

class PreferenceDamageTest : public PreferenceFileTest,
                             public ::testing::WithParamInterface<DamageCase> {};

TEST_P(PreferenceDamageTest, FileIsMovedAsideAndAFreshStoreTakesItsPlace) {
    GetParam().damage(DbPath());
    // Read before the store opens the path, to compare the moved file byte for byte.
    std::string damagedBytes = ReadFile(DbPath());
    {
        LogCapture log;
        PreferenceStore store(DbPath());
        EXPECT_TRUE(store.IsPersistent());

        std::vector<std::string> aside = AsideFiles();
        ASSERT_EQ(aside.size(), 1u);
        std::string asidePath = (Dir() / aside[0]).string();
        EXPECT_EQ(ReadFile(asidePath), damagedBytes) << "the damaged file is kept as it was";
        bool reported = false;
        for (const LogEntry& entry : log.Entries()) {
            // The path with its closing quote is needed: the aside path begins with the store's
            // path, so without the quote it alone would satisfy both searches.
            reported |= entry.level == LogLevel::Error &&
                        entry.text.find(DbPath() + "'") != std::string::npos &&
                        entry.text.find(asidePath) != std::string::npos;
        }
        EXPECT_TRUE(reported) << "an error names both the store and where it went";

        // Two of the cases held key0 before the damage; nothing is carried over into the new
        // store.
        EXPECT_FALSE(store.HasKey("key0"));
        store.SetInt("fresh", 1);
    }
    LogCapture log;
    PreferenceStore reopened(DbPath());
    EXPECT_EQ(reopened.GetInt("fresh"), 1);
    EXPECT_EQ(ErrorCount(log), 0);
    // Opening the replacement moves nothing aside a second time.
    EXPECT_EQ(AsideFiles().size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Files, PreferenceDamageTest, ::testing::ValuesIn(DamageCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PreferenceFileTest, CompanionFilesMoveWithTheDamagedFile) {
    WriteFile(DbPath(), RandomBytes(8192));
    // SQLite looks for these names beside the database, so if they stayed they would be taken for
    // the new store's own log.
    WriteFile(DbPath() + "-wal", "stale log");
    WriteFile(DbPath() + "-shm", "stale index");
    PreferenceStore store(DbPath());

    std::vector<std::string> aside = AsideFiles();
    ASSERT_EQ(aside.size(), 1u);
    fs::path asidePath = Dir() / aside[0];
    EXPECT_EQ(ReadFile(asidePath.string() + "-wal"), "stale log");
    EXPECT_TRUE(fs::exists(asidePath.string() + "-shm"));
    // The new store may have a log of its own or none, so the content is compared instead of the
    // file's existence.
    EXPECT_NE(ReadFile(DbPath() + "-wal"), "stale log");
}

TEST_F(PreferenceFileTest, AsideNameGetsACounterWhenTheTimestampIsTaken) {
    // Occupy the names for the next few seconds, so whichever second the store picks is taken.
    std::vector<std::string> taken;
    std::time_t now = std::time(nullptr);
    // The names cover now to now + 4 seconds, so the store has to be opened within that time.
    for (int offset = 0; offset < 5; ++offset) {
        std::time_t when = now + offset;
        std::tm local{};
        localtime_r(&when, &local);
        char stamp[32];
        std::strftime(stamp, sizeof(stamp), "%Y%m%d-%H%M%S", &local);
        taken.push_back(std::string("prefs.db.corrupt-") + stamp);
        WriteFile(Dir() / taken.back(), "earlier");
    }
    std::string garbage = RandomBytes(8192);
    WriteFile(DbPath(), garbage);

    PreferenceStore store(DbPath());

    for (const std::string& name : taken) {
        EXPECT_EQ(ReadFile(Dir() / name), "earlier") << name << " was overwritten";
    }
    std::vector<std::string> moved;
    for (const std::string& name : AsideFiles()) {
        if (std::find(taken.begin(), taken.end(), name) == taken.end()) {
            moved.push_back(name);
        }
    }
    ASSERT_EQ(moved.size(), 1u);
    EXPECT_EQ(ReadFile(Dir() / moved[0]), garbage);
    // Cutting at the last dash removes a counter such as -1 and leaves a taken name. A name
    // without a counter would lose its time part instead and match none.
    std::string base = moved[0].substr(0, moved[0].rfind('-'));
    EXPECT_NE(std::find(taken.begin(), taken.end(), base), taken.end())
        << moved[0] << " is not a taken name plus a counter";
}

TEST_F(PreferenceFileTest, UnusableLocationFallsBackToMemoryAndTouchesNothing) {
    // A regular file where the store's directory should be.
    fs::path blocker = Dir() / "blocker";
    WriteFile(blocker, "not a directory");
    // The parent is a regular file, so neither the directory nor the database can be created.
    std::string path = (blocker / "prefs.db").string();
    LogCapture log;
    PreferenceStore store(path);

    EXPECT_FALSE(store.IsPersistent());
    EXPECT_GE(log.Count(LogLevel::Error, path), 1);
    // The store goes on working in memory, and Flush() must not write to the path.
    store.SetInt("a", 1);
    EXPECT_EQ(store.GetInt("a"), 1);
    store.Flush();
    EXPECT_EQ(ReadFile(blocker), "not a directory");
    EXPECT_TRUE(AsideFiles().empty());
}

TEST_F(PreferenceFileTest, FileLockedByAnotherProgramIsLeftInPlace) {
    {
        PreferenceStore store(DbPath());
        store.SetInt("a", 1);
    }
    // Another program holds the file exclusively, so it cannot even be read.
    sqlite3* other = nullptr;
    sqlite3_open(DbPath().c_str(), &other);
    // In exclusive locking mode the lock taken by BEGIN EXCLUSIVE outlives the COMMIT and is held
    // until the connection closes, so no transaction has to stay open.
    ASSERT_EQ(sqlite3_exec(other, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE; COMMIT", nullptr,
                           nullptr, nullptr),
              SQLITE_OK);
    {
        LogCapture log;
        PreferenceStore store(DbPath());
        EXPECT_FALSE(store.IsPersistent());
        EXPECT_GE(log.Count(LogLevel::Error, DbPath()), 1);
        EXPECT_TRUE(AsideFiles().empty()) << "a locked file is not a damaged one";
    }
    sqlite3_close(other);
    // With the lock gone the same file opens with its earlier content.
    PreferenceStore store(DbPath());
    EXPECT_EQ(store.GetInt("a"), 1);
}

// --- Failures while running -----------------------------------------------------------------

TEST_F(PreferenceFileTest, WriteBlockedByAnotherWriterIsLoggedAndDropped) {
    PreferenceStore first(DbPath());
    first.SetInt("a", 1);  // holds the write lock until flushed

    LogCapture log;
    PreferenceStore second(DbPath());
    ASSERT_TRUE(second.IsPersistent()) << "a locked file is not a damaged one";
    EXPECT_TRUE(AsideFiles().empty());
    // The write needs the lock that first holds, so it fails with an error naming the key and
    // leaves no value behind, not even for this store's own reads.
    second.SetInt("b", 2);
    EXPECT_GE(log.Count(LogLevel::Error, "'b'"), 1);
    EXPECT_FALSE(second.HasKey("b"));

    first.Flush();
    log.Clear();
    second.SetInt("b", 2);
    second.Flush();
    EXPECT_EQ(ErrorCount(log), 0);
    EXPECT_EQ(second.GetInt("a"), 1);
    EXPECT_EQ(first.GetInt("b"), 2);
}

// --- Crashes --------------------------------------------------------------------------------

// Runs the crash helper on `dbPath` with `commands` and returns its wait status.
int RunHelper(const std::string& dbPath, const std::vector<std::string>& commands) {
    std::vector<std::string> args = {PREFS_CRASH_HELPER_PATH, dbPath};
    args.insert(args.end(), commands.begin(), commands.end());
    std::vector<char*> argv;
    // The pointers lead into args, which must not grow from here on: moving a string would leave
    // them dangling.
    for (std::string& arg : args) {
        argv.push_back(arg.data());
    }
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) {
        ADD_FAILURE() << "cannot start " << argv[0];
        return -1;
    }
    int status = 0;
    waitpid(pid, &status, 0);
    // Raw wait status, to be read with the WIF macros; a failed start gives -1 along with a
    // recorded failure.
    return status;
}

struct CrashCase {
    const char* name;
    std::vector<std::string> commands;
    bool killed;  // true when the helper ends by SIGKILL, false when it exits cleanly
    // The state of the last flush, whatever was written after it.
    std::vector<std::pair<std::string, Value>> expected;
    std::vector<std::string> absent;
    // Minimum size of the log left behind, showing unflushed data had reached the disk.
    uintmax_t minWalBytes = 0;
};

// Each list is a command line in which a command is followed by its arguments. In
// SecondFlushIsDurable score is set to 1, 2 and 3 with the last flush after 2, so a restart has to
// read 2. DiskFullWhileWriting sets the limit to 262144 and then stores a value of 8388608, so
// that write is expected to fail.
const std::vector<CrashCase> CrashCases = {
    {"UnflushedOverwriteAndLargeValue",
     {"set-int", "score", "1", "set-string", "name", "first", "flush", "set-int", "score", "2",
      "set-string", "name", "second", "set-large", "big", "8388608", "kill"},
     true,
     {{"score", int64_t{1}}, {"name", std::string("first")}},
     {"big"},
     1 << 20},
    {"UnflushedDeletes",
     {"set-int", "score", "1", "set-string", "name", "first", "flush", "delete", "score",
      "delete-all", "kill"},
     true,
     {{"score", int64_t{1}}, {"name", std::string("first")}},
     {}},
    {"SecondFlushIsDurable",
     {"set-int", "score", "1", "flush", "set-int", "score", "2", "set-int", "extra", "5", "flush",
      "set-int", "score", "3", "kill"},
     true,
     {{"score", int64_t{2}}, {"extra", int64_t{5}}},
     {}},
    {"DiskFullWhileWriting",
     {"set-int", "score", "1", "set-string", "name", "first", "flush", "limit-file-size", "262144",
      "set-large", "big", "8388608", "expect-error", "expect-absent", "big"},
     false,
     {{"score", int64_t{1}}, {"name", std::string("first")}},
     {"big"}},
};

class PreferenceCrashTest : public PreferenceFileTest,
                            public ::testing::WithParamInterface<CrashCase> {};

TEST_P(PreferenceCrashTest, RestartFindsExactlyTheFlushedState) {
    const CrashCase& c = GetParam();
    int status = RunHelper(DbPath(), c.commands);
    if (c.killed) {
        // SIGKILL cannot be caught, so no destructor gets to flush. Another ending means that the
        // commands stopped before kill.
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
            << "the helper did not reach its kill (status " << status << ")";
    } else {
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
            << "the helper failed (status " << status << ")";
    }
    std::string wal = DbPath() + "-wal";
    // Measured before the store opens the file, since opening recovers the log. A log of 1 MiB or
    // more shows that unflushed pages were on disk and still had to be ignored.
    EXPECT_GE(fs::exists(wal) ? fs::file_size(wal) : 0, c.minWalBytes);

    LogCapture log;
    PreferenceStore store(DbPath());
    EXPECT_TRUE(store.IsPersistent());
    EXPECT_EQ(ErrorCount(log), 0);
    EXPECT_TRUE(AsideFiles().empty()) << "a crash must not damage the file";
    for (const auto& [key, value] : c.expected) {
        SCOPED_TRACE(key);
        ExpectHolds(store, key, value);
    }
    for (const std::string& key : c.absent) {
        EXPECT_FALSE(store.HasKey(key)) << key;
    }
}

INSTANTIATE_TEST_SUITE_P(Scenarios, PreferenceCrashTest, ::testing::ValuesIn(CrashCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace platform
