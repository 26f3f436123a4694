#pragma once

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/input/input.h"

namespace app {

// Pointer input from a file: a JSON array of {"t": seconds, "type": "down"|"move"|"up",
// "x": px, "y": px} in screen pixels with the origin at the bottom-left. Events reach the game
// in the first frame that starts at or after their time.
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

    // Queues every event due by `now` (unscaled seconds since start).
    void Feed(platform::Input& input, double now);
    bool Finished() const { return _next >= _events.size(); }
    const std::vector<TimedEvent>& Events() const { return _events; }

private:
    std::vector<TimedEvent> _events;
    size_t _next = 0;
};

}  // namespace app
