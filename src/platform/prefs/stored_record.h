#pragma once

#include <string>

#include "platform/log/log.h"
#include "platform/prefs/preference_store.h"
#include "platform/reflect/record_json.h"

namespace platform {

// The key under which an unreadable stored text is kept, so a damaged save is never lost.
inline std::string UnreadableCopyKey(const std::string& key) {
    return key + ".unreadable";
}

// A reader's problem line without the leading "<key>: " it starts with.
inline std::string ProblemWithoutKey(const std::string& key, const std::string& problem) {
    const std::string prefix = key + ": ";
    return problem.rfind(prefix, 0) == 0 ? problem.substr(prefix.size()) : problem;
}

// Reads a record stored as JSON text under `key` (`text` is what the store holds there). A record
// with damaged fields keeps every field that can be read, and one error line names the key and the
// damaged fields. A text that is no record at all is reported, copied to UnreadableCopyKey(key)
// unless an earlier copy is there, and read as the default record.
template <reflect::HasFields T>
T ReadStoredRecord(PreferenceStore& prefs, const std::string& key, const std::string& text) {
    reflect::RecordRead<T> read = reflect::ReadRecordJsonKeeping<T>(text, key);
    if (!read.parsed) {
        const std::string copyKey = UnreadableCopyKey(key);
        if (!prefs.HasKey(copyKey)) {
            prefs.SetString(copyKey, text);
        }
        Log::Error("Unreadable save " + key + ", started from defaults (its text is kept under " +
                   copyKey + "): " + ProblemWithoutKey(key, read.problems.front()));
        return T{};
    }
    if (!read.problems.empty()) {
        std::string message = "Damaged save " + key + ", kept every field that could be read: " +
                              ProblemWithoutKey(key, read.problems.front());
        if (read.problems.size() > 1) {
            message += " (and " + std::to_string(read.problems.size() - 1) + " more)";
        }
        Log::Error(message);
    }
    return std::move(read.record);
}

}  // namespace platform
