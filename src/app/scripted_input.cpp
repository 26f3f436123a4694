/*
 * Reads pointer events from a JSON file and feeds them to the game's input as their times come.
 * Load reads the file and Parse takes the text; a bare array goes straight to ReadEvents, an
 * object through ReadRecording, which checks the run's settings first. Each event is checked
 * before it is stored, and a failure throws std::runtime_error naming the source. Parse then sorts
 * the events by time, which Feed depends on, since it stops at the first event that is not due.
 * ToJson writes an event with the fields ReadEvents expects.
 */
#include "app/scripted_input.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include <limits>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "core/level_loading/progression_info.h"
#include "platform/core/message_text.h"

namespace app {
namespace {

const char* const kExpected = "--input expects a JSON array of pointer events or a recording";
// A build's version is short; a longer text is not one.
constexpr size_t kMaxVersionLength = 200;

// The number under `key` of an entry already known to hold one, checked against [low, high].
double Checked(const nlohmann::json& entry, const char* key, double low, double high,
               const std::string& where, const char* rule) {
    // The failure message reads "type" and "t" as well, so ReadEvents must have checked all four
    // fields before calling this. isfinite is tested apart from the range because a NaN compares
    // false with both limits.
    const double value = entry[key].get<double>();
    if (!std::isfinite(value) || value < low || value > high) {
        throw std::runtime_error(fmt::format("{}/{}: the \"{}\" at t = {:g} has {} = {:g}; {}",
                                             where, key, entry["type"].get<std::string>(),
                                             entry["t"].get<double>(), key, value, rule));
    }
    return value;
}

}  // namespace

ScriptedInput ScriptedInput::Load(const std::string& path, glm::vec2 screenSize) {
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(path, error);
    if (status.type() == std::filesystem::file_type::not_found) {
        throw std::runtime_error(path + " does not exist: " + kExpected);
    }
    // Opening a folder as a stream can succeed on some platforms, so it is recognised by its type.
    // Any other problem with the status is left for the open below to report.
    if (status.type() == std::filesystem::file_type::directory) {
        throw std::runtime_error(path + " is a folder, not an input file: " + kExpected);
    }
    // Cleared so that a stale value from an earlier call is not reported as the reason; a stream
    // that fails without setting errno gets the plain text instead.
    errno = 0;
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        const std::string reason = errno != 0 ? std::strerror(errno) : "cannot open it";
        throw std::runtime_error("Cannot read input file " + path + ": " + reason);
    }
    std::ostringstream text;
    text << file.rdbuf();
    if (file.bad()) {
        throw std::runtime_error("Cannot read input file " + path);
    }
    if (text.str().find_first_not_of(" \t\r\n") == std::string::npos) {
        throw std::runtime_error(path + " is empty: " + kExpected);
    }
    return Parse(text.str(), path, screenSize);
}

ScriptedInput ScriptedInput::Parse(const std::string& text, const std::string& source,
                                   glm::vec2 screenSize) {
    nlohmann::json json;
    try {
        json = nlohmann::json::parse(text);
    } catch (const nlohmann::json::exception& error) {
        throw std::runtime_error(source + ": malformed JSON: " + error.what());
    }
    ScriptedInput script;
    if (json.is_object()) {
        script.ReadRecording(json, source, screenSize);
    } else if (json.is_array()) {
        script.ReadEvents(json, source + ": ", screenSize);
    } else {
        throw std::runtime_error(
            source +
            ": expected a JSON array of pointer events, or a recording "
            "{\"version\", \"seed\", \"level\", \"consentAsked\", \"events\"}");
    }
    // The sort is stable because events at equal times depend on their order in the file: a down
    // and an up both at t = 1 must not swap.
    std::stable_sort(script._events.begin(), script._events.end(),
                     [](const TimedEvent& a, const TimedEvent& b) { return a.time < b.time; });
    return script;
}

void ScriptedInput::ReadRecording(const nlohmann::json& recording, const std::string& source,
                                  glm::vec2 screenSize) {
    // Unknown names are refused rather than ignored, so a misspelt "sed" cannot silently drop the
    // seed. Only "events" is required; another field left out keeps the member's earlier value.
    for (const auto& [key, value] : recording.items()) {
        if (key != "version" && key != "seed" && key != "level" && key != "consentAsked" &&
            key != "events") {
            throw std::runtime_error(fmt::format(
                "{}: /{}: no such field; a recording holds \"version\", \"seed\", \"level\", "
                "\"consentAsked\" and \"events\"",
                source, platform::ShortForMessage(key)));
        }
    }
    if (!recording.contains("events") || !recording["events"].is_array()) {
        throw std::runtime_error(source + ": /events: expected the array of pointer events");
    }
    if (recording.contains("seed")) {
        const nlohmann::json& seed = recording["seed"];
        // The unsigned test comes first because a seed above the int64_t range would turn negative
        // in the second one. A negative number and a fraction are refused, and so is 1e3, which
        // the JSON parser stores as a floating-point number.
        if (!seed.is_number_unsigned() && !(seed.is_number_integer() && seed.get<int64_t>() >= 0)) {
            throw std::runtime_error(source + ": /seed: expected a whole number from 0 to " +
                                     std::to_string(std::numeric_limits<uint64_t>::max()));
        }
        _seed = seed.get<uint64_t>();
    }
    if (recording.contains("level")) {
        const nlohmann::json& level = recording["level"];
        const int64_t most = Modules::Core::ProgressionInfo::kMaxLevel;
        // Compared as int64_t before the conversion to int, so that 4294967296 is judged whole
        // instead of being cut to 0.
        if (!level.is_number_integer() || level.get<int64_t>() < 0 || level.get<int64_t>() > most) {
            throw std::runtime_error(fmt::format(
                "{}: /level: expected the 0-based level number, a whole number from 0 to {}",
                source, most));
        }
        _level = level.get<int>();
    }
    if (recording.contains("version")) {
        const nlohmann::json& version = recording["version"];
        if (!version.is_string() || version.get<std::string>().empty() ||
            version.get<std::string>().size() > kMaxVersionLength) {
            throw std::runtime_error(
                fmt::format("{}: /version: expected the build's version, a text of 1 to {} bytes",
                            source, kMaxVersionLength));
        }
        _version = version.get<std::string>();
    }
    if (recording.contains("consentAsked")) {
        if (!recording["consentAsked"].is_boolean()) {
            throw std::runtime_error(source + ": /consentAsked: expected true or false");
        }
        _consentAsked = recording["consentAsked"].get<bool>();
    }
    ReadEvents(recording["events"], source + ": /events", screenSize);
}

// `where` leads every path of an entry: "file: " for the array form, "file: /events" for a
// recording.
void ScriptedInput::ReadEvents(const nlohmann::json& events, const std::string& where,
                               glm::vec2 screenSize) {
    // Coordinates may lie outside the window, on either side of its edges, up to kReach window
    // sizes. With a kReach of 10, a window 540 px wide allows x from -5400 to 5400.
    const double width = kReach * screenSize.x;
    const double height = kReach * screenSize.y;
    const std::string xRule = fmt::format(
        "x must lie between {:g} and {:g} px ({:g} window widths either side of the "
        "left edge)",
        -width, width, kReach);
    const std::string yRule = fmt::format(
        "y must lie between {:g} and {:g} px ({:g} window heights either side of the "
        "bottom edge)",
        -height, height, kReach);
    for (size_t i = 0; i < events.size(); ++i) {
        const nlohmann::json& entry = events[i];
        const std::string path = where + "/" + std::to_string(i);
        // The order matters: contains runs before each operator[], because on a const JSON object
        // operator[] requires the key to exist.
        if (!entry.is_object() || !entry.contains("t") || !entry["t"].is_number() ||
            !entry.contains("type") || !entry["type"].is_string() || !entry.contains("x") ||
            !entry["x"].is_number() || !entry.contains("y") || !entry["y"].is_number()) {
            throw std::runtime_error(path + ": expected {\"t\", \"type\", \"x\", \"y\"}");
        }
        const std::string type = entry["type"].get<std::string>();
        platform::PointerEvent event;
        if (type == "down") {
            event.type = platform::PointerEvent::Type::Down;
        } else if (type == "move") {
            event.type = platform::PointerEvent::Type::Move;
        } else if (type == "up") {
            event.type = platform::PointerEvent::Type::Up;
        } else {
            throw std::runtime_error(path + "/type: expected \"down\", \"move\" or \"up\"");
        }
        const double time = Checked(entry, "t", 0.0, HUGE_VAL, path,
                                    "t counts seconds from the start: finite, 0 or more");
        event.position = {
            static_cast<float>(Checked(entry, "x", -width, width, path, xRule.c_str())),
            static_cast<float>(Checked(entry, "y", -height, height, path, yRule.c_str()))};
        _events.push_back({time, event});
    }
}

// The counterpart of ReadEvents, with the same four names, so a change to one needs the other.
// Positions widen from float to double here and come back unchanged when ReadEvents narrows them.
nlohmann::json ScriptedInput::ToJson(const TimedEvent& event) {
    const char* type = event.event.type == platform::PointerEvent::Type::Down ? "down"
                       : event.event.type == platform::PointerEvent::Type::Up ? "up"
                                                                              : "move";
    return {{"t", event.time},
            {"type", type},
            {"x", event.event.position.x},
            {"y", event.event.position.y}};
}

void ScriptedInput::Feed(platform::Input& input, double now) {
    // Several events can enter in one call: with times 0, 0.5 and 0.5, a call at 0.5 after one at
    // 0 queues the last two. The 1e-9 s of slack keeps an event in its frame when rounding puts
    // now a hair below its time. _next stays past what was queued, so the next call resumes there.
    while (_next < _events.size() && _events[_next].time <= now + 1e-9) {
        input.Queue(_events[_next].event);
        ++_next;
    }
}

}  // namespace app
