// The scripted pointer input reader (--input): any text is a script or a runtime_error naming
// the entry; a script's events are in time order and feed an input queue.
#include <cmath>
#include <stdexcept>

#include "app/scripted_input.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const glm::vec2 screen(540.0f, 960.0f);
    app::ScriptedInput script;
    try {
        script = app::ScriptedInput::Parse(fuzz::Text(data, size), "fuzz.json", screen);
    } catch (const std::runtime_error&) {
        return 0;
    }
    const auto& events = script.Events();
    for (size_t i = 1; i < events.size(); ++i) {
        fuzz::Require(!(events[i].time < events[i - 1].time), "events are in time order");
    }
    // What is let through is a finite point the physics and the UI can take.
    const glm::vec2 reach = screen * static_cast<float>(app::ScriptedInput::kReach);
    for (const auto& event : events) {
        const glm::vec2 at = event.event.position;
        fuzz::Require(std::isfinite(event.time) && event.time >= 0.0, "times are finite");
        fuzz::Require(std::abs(at.x) <= reach.x && std::abs(at.y) <= reach.y, "points in reach");
    }
    platform::Input input;
    for (double now : {0.0, 1.0, 1e9}) {
        script.Feed(input, now);
        input.BeginFrame();
    }
    return 0;
}
