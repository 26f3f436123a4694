// Recordings of a run's input: the object form --input reads, and what --record writes.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "app/input_recording.h"
#include "app/options.h"
#include "app/scripted_input.h"
#include "support/temp_dir.h"

namespace app {
namespace {

// Gives recordings the same coordinate limits as scripts: 5400 px across and 9600 px down, to
// either side of the origin.
constexpr glm::vec2 kScreen{540.0f, 960.0f};

// A valid recording for the tests to read or spoil. The seed is the largest unsigned 64-bit
// number, which would not survive a detour through a double or a signed integer, and the events
// are out of time order on purpose.
nlohmann::json Recording() {
    return {{"version", "0.1.0"},
            {"seed", 18446744073709551615ull},
            {"level", 2},
            {"consentAsked", true},
            {"events",
             {{{"t", 0.5}, {"type", "down"}, {"x", 10}, {"y", 20}},
              {{"t", 0.25}, {"type", "up"}, {"x", 10}, {"y", 20}}}}};
}

TEST(RecordingTest, TheObjectFormCarriesTheRunAndItsEvents) {
    const ScriptedInput script = ScriptedInput::Parse(Recording().dump(), "r.json", kScreen);
    EXPECT_EQ(script.Seed(), 18446744073709551615ull);
    EXPECT_EQ(script.Level(), 2);
    EXPECT_EQ(script.Version(), "0.1.0");
    EXPECT_TRUE(script.ConsentAsked());
    ASSERT_EQ(script.Events().size(), 2u);
    EXPECT_EQ(script.Events()[0].time, 0.25) << "in time order, as the array form";

    // Only the events are required, and the list may be empty. The other fields stay unset rather
    // than taking a default, except consentAsked, which reads as false.
    nlohmann::json eventsOnly = {{"events", nlohmann::json::array()}};
    const ScriptedInput bare = ScriptedInput::Parse(eventsOnly.dump(), "r.json", kScreen);
    EXPECT_FALSE(bare.Seed().has_value());
    EXPECT_FALSE(bare.Level().has_value());
    EXPECT_FALSE(bare.Version().has_value());
    EXPECT_FALSE(bare.ConsentAsked());
}

TEST(RecordingTest, BadFieldsOfARecordingAreNamedWithTheirPath) {
    // The value replaces the named field in an otherwise valid recording, and the refusal is a
    // fragment of the expected message.
    struct Case {
        const char* name;
        const char* field;
        nlohmann::json value;  // null: the field is removed
        const char* refusal;
    };
    const Case cases[] = {
        {"no events", "events", nullptr, "r.json: /events: expected the array"},
        {"events not a list", "events", {{"t", 0}}, "r.json: /events: expected the array"},
        {"a bad event",
         "events",
         {{{"t", -1}, {"type", "down"}, {"x", 0}, {"y", 0}}},
         "r.json: /events/0/t: "},
        {"an event out of reach",
         "events",
         {{{"t", 0}, {"type", "up"}, {"x", 1e39}, {"y", 0}}},
         "r.json: /events/0/x: "},
        {"a negative seed", "seed", -1, "r.json: /seed: expected a whole number"},
        {"a fractional seed", "seed", 1.5, "r.json: /seed: "},
        {"a seed as text", "seed", "7", "r.json: /seed: "},
        {"a level past the last", "level", 10000, "r.json: /level: expected the 0-based level"},
        {"a negative level", "level", -1, "r.json: /level: "},
        {"an empty version", "version", "", "r.json: /version: "},
        {"a version as number", "version", 3, "r.json: /version: "},
        {"a huge version", "version", std::string(5000, 'v'), "r.json: /version: "},
        {"asked as a number", "consentAsked", 1, "r.json: /consentAsked: expected true or false"},
        {"an unknown field", "speed", 2, "r.json: /speed: no such field"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        nlohmann::json recording = Recording();
        if (c.value.is_null()) {
            recording.erase(c.field);
        } else {
            // Overwrites a known field, or adds one that does not exist, as the "speed" row does.
            recording[c.field] = c.value;
        }
        try {
            ScriptedInput::Parse(recording.dump(), "r.json", kScreen);
            ADD_FAILURE() << "accepted";
        } catch (const std::runtime_error& error) {
            EXPECT_NE(std::string(error.what()).find(c.refusal), std::string::npos) << error.what();
            // Matters for the version of 5000 characters: quoting it whole in the message would go
            // far past this limit.
            EXPECT_LT(std::string(error.what()).size(), 600u) << "long content is cut";
        }
    }
}

// What is recorded reads back as the same events at the same times, with the run's seed, level
// and build; the file is complete or absent, never a temporary left beside it.
TEST(RecordingTest, ASavedRecordingReadsBackAsItsEvents) {
    testing_support::TempDir dir;
    const std::string path = (dir.Path() / "run.json").string();
    std::string error;
    std::unique_ptr<InputRecording> recording = InputRecording::Open(path, error);
    ASSERT_NE(recording, nullptr) << error;
    // The positions are chosen to stress the file format. -5399 and 9599 lie just inside the
    // limits that Load applies for this window, and 0.1 and 0.2 have no exact binary form, so too
    // few written digits would change them.
    recording->Record({platform::PointerEvent::Type::Down, {270.25f, 300.5f}});
    recording->Record({platform::PointerEvent::Type::Move, {-5399.0f, 9599.0f}});
    recording->Record({platform::PointerEvent::Type::Up, {0.1f, 0.2f}});
    ASSERT_TRUE(recording->Save(error)) << error;

    const ScriptedInput script = ScriptedInput::Load(path, kScreen);
    ASSERT_EQ(script.Events().size(), 3u);
    // Compares by index with the events still in memory. Should two of them share a time, sorting
    // on load must leave them in the order they were recorded.
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(script.Events()[i].event.type, recording->Events()[i].event.type);
        EXPECT_EQ(script.Events()[i].event.position, recording->Events()[i].event.position)
            << "coordinates round-trip exactly";
        EXPECT_EQ(script.Events()[i].time, recording->Events()[i].time);
    }
    EXPECT_EQ(script.Version(), InputRecording::BuildVersion());
    // Neither seed nor level was set on the recording, yet both are saved as 0 and read back as
    // present values, not as empty ones.
    EXPECT_EQ(script.Seed(), 0u);
    EXPECT_EQ(script.Level(), 0);
    // Counting is needed besides checking names, because the loop would pass without a single
    // check on an empty folder.
    size_t files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir.Path())) {
        ++files;
        EXPECT_EQ(entry.path().filename(), "run.json");
    }
    EXPECT_EQ(files, 1u);
}

// Without --consent the answer is Stored, a value of its own beside yes, no and ask.
TEST(RecordingTest, RecordAndConsentOptions) {
    EXPECT_EQ(ParseOptions({"--record", "r.json"}).recordFile, "r.json");
    EXPECT_EQ(ParseOptions({}).consent, ConsentAnswer::Stored);
    EXPECT_EQ(ParseOptions({"--consent", "yes"}).consent, ConsentAnswer::Yes);
    EXPECT_EQ(ParseOptions({"--consent", "no"}).consent, ConsentAnswer::No);
    EXPECT_EQ(ParseOptions({"--consent", "ask"}).consent, ConsentAnswer::Ask);
    // A missing value, an empty name and an unknown word are refused, and so are combinations:
    // --input with --record on the same file, and either new option with --check-assets. Only the
    // exception type is checked here, not the message.
    const std::vector<std::vector<std::string>> refused = {
        {"--record", ""},
        {"--record"},
        {"--consent", "maybe"},
        {"--consent"},
        {"--input", "a.json", "--record", "a.json"},
        {"--check-assets", "--record", "r.json"},
        {"--check-assets", "--consent", "yes"},
    };
    for (const auto& args : refused) {
        // Some rows hold a single argument, so the second is read only if it exists.
        SCOPED_TRACE(args.size() > 1 ? args[0] + " " + args[1] : args[0]);
        EXPECT_THROW(ParseOptions(args), UsageError);
    }
}

}  // namespace
}  // namespace app
