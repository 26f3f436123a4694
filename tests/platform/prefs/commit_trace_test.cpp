// The commit trace: what a run has committed to its store, in order.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "platform/prefs/preference_store.h"
#include "support/temp_dir.h"

namespace platform {
namespace {

// One JSON object per line; a malformed line throws. A file that does not exist gives an empty
// list, so the check before the first commit holds either way.
std::vector<nlohmann::json> ReadTrace(const std::filesystem::path& path) {
    std::vector<nlohmann::json> lines;
    std::ifstream file(path);
    for (std::string line; std::getline(file, line);) {
        lines.push_back(nlohmann::json::parse(line));
    }
    return lines;
}

TEST(CommitTrace, OnlyCommittedChangesAreTracedInTheirOrder) {
    testing_support::TempDir dir;
    const auto trace = dir.Path() / "trace.jsonl";
    {
        PreferenceStore store((dir.Path() / "prefs.db").string());
        store.SetCommitTrace(trace.string());
        store.SetInt("coins", 5);
        store.SetString("name", "a \"quoted\"\nline");
        EXPECT_TRUE(ReadTrace(trace).empty()) << "nothing before the commit";
        store.Flush();
        store.DeleteKey("name");
        store.Flush();
        store.SetInt("coins", 6);  // committed by the destructor's flush
    }
    const auto lines = ReadTrace(trace);
    // Two sets, the deletion and the closing set; flushes add no lines of their own.
    ASSERT_EQ(lines.size(), 4u);
    // Integers are traced as text, and without a frame source there is no frame field.
    EXPECT_EQ(lines[0], (nlohmann::json{{"key", "coins"}, {"value", "5"}}));
    EXPECT_EQ(lines[1]["value"], "a \"quoted\"\nline");
    // A deletion is traced as a null value.
    EXPECT_TRUE(lines[2]["value"].is_null());
    EXPECT_EQ(lines[3]["value"], "6");
}

TEST(CommitTrace, EachLineNamesTheFrameItsChangeWasMadeIn) {
    testing_support::TempDir dir;
    const auto trace = dir.Path() / "trace.jsonl";
    // Declared outside the store's block, because the store holds a callable that refers to it
    // until it is closed.
    int64_t frame = 7;
    {
        PreferenceStore store((dir.Path() / "prefs.db").string());
        store.SetCommitTrace(trace.string(), [&frame] { return frame; });
        store.SetInt("coins", 5);
        frame = 8;
        store.SetInt("coins", 6);
        store.Flush();  // committed in frame 8, yet the first change was made in frame 7
    }
    const auto lines = ReadTrace(trace);
    // Both writes to the same key are traced, the overwritten one too.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], (nlohmann::json{{"frame", 7}, {"key", "coins"}, {"value", "5"}}));
    EXPECT_EQ(lines[1]["frame"], 8);
}

}  // namespace
}  // namespace platform
