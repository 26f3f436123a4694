#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include <glm/glm.hpp>

#include "platform/input/input.h"

namespace app {

// Pointer input from a file: a JSON array of {"t": seconds, "type": "down"|"move"|"up",
// "x": px, "y": px} in screen pixels with the origin at the bottom-left, or a recording of a run
// (--record): {"version": build, "seed": N, "level": L, "consentAsked": bool, "events": [that
// array]}, where every field but "events" may be left out. Events reach the game in the first frame
// that starts at or after their time.
class ScriptedInput {
public:
    struct TimedEvent {
        double time;
        platform::PointerEvent event;
    };

    // How far from the origin a coordinate may lie, in screen sizes: generous for drags that
    // leave the screen, small enough that no system downstream meets a number it cannot
    // square.
    static constexpr double kReach = 10.0;

    // Raises std::runtime_error naming the file and the offending entry. `screenSize` (pixels)
    // bounds the coordinates: x within ±kReach widths, y within ±kReach heights; t is finite
    // and 0 or more.
    static ScriptedInput Load(const std::string& path, glm::vec2 screenSize);
    static ScriptedInput Parse(const std::string& text, const std::string& source,
                               glm::vec2 screenSize);

    // Of a recording: the run's seed, the level it started on and the build that made it.
    const std::optional<uint64_t>& Seed() const { return _seed; }
    const std::optional<int>& Level() const { return _level; }
    const std::optional<std::string>& Version() const { return _version; }
    // Whether the recorded run began with the analytics question on screen (its first taps
    // answer it).
    bool ConsentAsked() const { return _consentAsked; }

    // One event as the file holds it.
    static nlohmann::json ToJson(const TimedEvent& event);

    // Queues every event due by `now` (unscaled seconds since start).
    void Feed(platform::Input& input, double now);
    bool Finished() const { return _next >= _events.size(); }
    const std::vector<TimedEvent>& Events() const { return _events; }

private:
    void ReadEvents(const nlohmann::json& events, const std::string& where, glm::vec2 screenSize);
    void ReadRecording(const nlohmann::json& recording, const std::string& source,
                       glm::vec2 screenSize);

    std::vector<TimedEvent> _events;
    std::optional<uint64_t> _seed;
    std::optional<int> _level;
    std::optional<std::string> _version;
    bool _consentAsked = false;
    size_t _next = 0;
};

}  // namespace app
