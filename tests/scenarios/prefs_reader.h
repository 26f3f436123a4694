/*
 * Lets scenario tests seed the game's SQLite preference store before a run and check it
 * afterwards, and reads the trace of changes a run committed. Each read or write opens its own
 * connection and closes it before returning, so no state is kept between calls. Readers give an
 * empty optional and writers give false on failure, without saying why. The int array functions
 * are each other's inverse and work on text only, so they are combined with the string reader and
 * writer. The trace is a plain file of JSON lines and does not touch the database.
 */
#pragma once

#include <sqlite3.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace scenarios {

// Reads one integer from a game's preference store after the game has exited.
inline std::optional<long long> ReadStoredInt(const std::string& databasePath,
                                              const std::string& key) {
    sqlite3* db = nullptr;
    // Opened read-only, so a wrong path gives no result instead of leaving a new, empty database
    // behind.
    if (sqlite3_open_v2(databasePath.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        // SQLite can hand out a handle even when opening fails, and it must still be closed.
        // Closing a null handle does nothing.
        sqlite3_close(db);
        return std::nullopt;
    }
    std::optional<long long> result;
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT value FROM preferences WHERE key = ?", -1, &statement,
                           nullptr) == SQLITE_OK) {
        // SQLite counts parameters from 1 but result columns from 0.
        sqlite3_bind_text(statement, 1, key.c_str(), -1, SQLITE_TRANSIENT);
        // The type is checked because SQLite would otherwise convert: a text value would come back
        // as some number instead of as no result.
        if (sqlite3_step(statement) == SQLITE_ROW &&
            sqlite3_column_type(statement, 0) == SQLITE_INTEGER) {
            result = sqlite3_column_int64(statement, 0);
        }
    }
    // Finalizing a null statement is allowed, so a failed prepare takes this path too. It must
    // precede the close, which SQLite refuses while a statement is open.
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return result;
}

// Reads one text value from a game's preference store after the game has exited.
inline std::optional<std::string> ReadStoredString(const std::string& databasePath,
                                                   const std::string& key) {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(databasePath.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        return std::nullopt;
    }
    std::optional<std::string> result;
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT value FROM preferences WHERE key = ?", -1, &statement,
                           nullptr) == SQLITE_OK) {
        sqlite3_bind_text(statement, 1, key.c_str(), -1, SQLITE_TRANSIENT);
        if (sqlite3_step(statement) == SQLITE_ROW &&
            sqlite3_column_type(statement, 0) == SQLITE_TEXT) {
            // The text belongs to the statement, so it is copied into the result before the
            // finalize below. The copy ends at the first zero byte.
            result = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
        }
    }
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return result;
}

}  // namespace scenarios

namespace scenarios {

// Writes one value into a store the game is not running on; `bind` binds parameter 2.
template <class Bind>
inline bool WriteStored(const std::string& databasePath, const std::string& key, Bind bind) {
    sqlite3* db = nullptr;
    // This call creates a missing file but no table, so on a store the game has not set up yet the
    // prepare below fails and the result is false.
    if (sqlite3_open(databasePath.c_str(), &db) != SQLITE_OK) {
        sqlite3_close(db);
        return false;
    }
    sqlite3_stmt* statement = nullptr;
    bool ok =
        sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO preferences (key, value) VALUES (?, ?)", -1,
                           &statement, nullptr) == SQLITE_OK;
    if (ok) {
        sqlite3_bind_text(statement, 1, key.c_str(), -1, SQLITE_TRANSIENT);
        // The value has to be bound after the prepare and before the step, which is why the
        // callers pass a function and not a value.
        bind(statement);
        // An insert returns no rows, so success is SQLITE_DONE and not SQLITE_ROW.
        ok = sqlite3_step(statement) == SQLITE_DONE;
    }
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return ok;
}

inline bool WriteStoredInt(const std::string& databasePath, const std::string& key,
                           long long value) {
    return WriteStored(databasePath, key, [value](sqlite3_stmt* statement) {
        sqlite3_bind_int64(statement, 2, value);
    });
}

inline bool WriteStoredString(const std::string& databasePath, const std::string& key,
                              const std::string& value) {
    // Capturing by reference is fine, as WriteStored calls the function before it returns and does
    // not keep it.
    return WriteStored(databasePath, key, [&value](sqlite3_stmt* statement) {
        sqlite3_bind_text(statement, 2, value.c_str(), -1, SQLITE_TRANSIENT);
    });
}

// A stored int array: Base64 of a type byte 1 followed by little-endian 32-bit ints. Nothing
// for text in any other form.
inline std::optional<std::vector<int>> DecodeIntArray(const std::string& text) {
    static const std::string alphabet =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::vector<uint8_t> bytes;
    uint32_t bits = 0;
    int count = 0;
    for (char c : text) {
        if (c == '=') {
            break;
        }
        const size_t value = alphabet.find(c);
        if (value == std::string::npos) {
            return std::nullopt;
        }
        // Each character adds 6 bits, and a byte is taken as soon as 8 are waiting. For
        // "AQUAAAA=", A and Q give 12 bits, so byte 1 comes out and 4 bits stay; U makes 10, and
        // byte 5 comes out. Used bits are not cleared: they drop off the top of the unsigned
        // value, and the cast to 8 bits ignores them.
        bits = (bits << 6) | static_cast<uint32_t>(value);
        count += 6;
        if (count >= 8) {
            count -= 8;
            bytes.push_back(static_cast<uint8_t>(bits >> count));
        }
    }
    // The type byte alone, "AQ==", is valid and gives an empty array, which differs from no
    // result.
    if (bytes.empty() || bytes[0] != 1 || (bytes.size() - 1) % 4 != 0) {
        return std::nullopt;
    }
    std::vector<int> values;
    for (size_t i = 1; i < bytes.size(); i += 4) {
        // The top byte is made unsigned before the shift, since 128 or more shifted by 24 does not
        // fit a signed int. Four bytes of 255 give -1.
        values.push_back(static_cast<int32_t>(bytes[i] | bytes[i + 1] << 8 | bytes[i + 2] << 16 |
                                              static_cast<uint32_t>(bytes[i + 3]) << 24));
    }
    return values;
}

// The stored form of an int array, as the game writes it (for seeding a store).
inline std::string EncodeIntArray(const std::vector<int>& values) {
    static const char* alphabet =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::vector<uint8_t> bytes = {1};
    for (int value : values) {
        // Unsigned, so that negative values shift out as their plain bit pattern, lowest byte
        // first.
        const auto bits = static_cast<uint32_t>(value);
        for (int shift = 0; shift < 32; shift += 8) {
            bytes.push_back(static_cast<uint8_t>(bits >> shift));
        }
    }
    std::string text;
    for (size_t i = 0; i < bytes.size(); i += 3) {
        const size_t count = std::min<size_t>(3, bytes.size() - i);
        uint32_t group = 0;
        for (size_t k = 0; k < 3; ++k) {
            // Missing bytes of the last group count as zero, so the group is always 24 bits wide.
            // The array {5} is the bytes 1, 5, 0, 0, 0, and its second group has only two of them.
            group = (group << 8) | (k < count ? bytes[i + k] : 0);
        }
        for (size_t k = 0; k < 4; ++k) {
            // A group of n real bytes needs n + 1 characters, and '=' fills the rest. The two
            // bytes left over from {5} give "AAA=", so the whole text is "AQUAAAA=".
            text += k <= count ? alphabet[(group >> (18 - 6 * k)) & 63] : '=';
        }
    }
    return text;
}

// The changes a run committed, in order, from its --prefs-trace file: (key, value) with a
// deleted key's value empty.
inline std::vector<std::pair<std::string, std::string>> ReadTrace(const std::string& path) {
    std::vector<std::pair<std::string, std::string>> changes;
    std::ifstream file(path);
    for (std::string line; std::getline(file, line);) {
        // Throws on a line that is not valid JSON, a blank one included, which fails the calling
        // test.
        const nlohmann::json change = nlohmann::json::parse(line);
        // Strings come without their quotes and other values as their JSON text, so the number 5
        // and the string "5" look the same to the caller.
        changes.emplace_back(change["key"].get<std::string>(),
                             change["value"].is_string() ? change["value"].get<std::string>()
                                                         : change["value"].dump());
    }
    return changes;
}

}  // namespace scenarios
