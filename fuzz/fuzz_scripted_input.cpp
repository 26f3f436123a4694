// The scripted pointer input reader (--input): any text is a script or a runtime_error naming
// the entry; a script's events are in time order and feed an input queue.
#include <stdexcept>

#include "app/scripted_input.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    app::ScriptedInput script;
    try {
        script = app::ScriptedInput::Parse(fuzz::Text(data, size), "fuzz.json");
    } catch (const std::runtime_error&) {
        return 0;
    }
    const auto& events = script.Events();
    for (size_t i = 1; i < events.size(); ++i) {
        fuzz::Require(!(events[i].time < events[i - 1].time), "events are in time order");
    }
    platform::Input input;
    for (double now : {0.0, 1.0, 1e9}) {
        script.Feed(input, now);
        input.BeginFrame();
    }
    return 0;
}
