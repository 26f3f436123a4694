#include "app/scripted_input.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include <nlohmann/json.hpp>

namespace app {

ScriptedInput ScriptedInput::Load(const std::string& path) {
    std::ifstream file(path);
    if (!file) {
        throw std::runtime_error("Cannot read input script " + path);
    }
    std::ostringstream text;
    text << file.rdbuf();
    return Parse(text.str(), path);
}

ScriptedInput ScriptedInput::Parse(const std::string& text, const std::string& source) {
    nlohmann::json json;
    try {
        json = nlohmann::json::parse(text);
    } catch (const nlohmann::json::exception& error) {
        throw std::runtime_error(source + ": malformed JSON: " + error.what());
    }
    if (!json.is_array()) {
        throw std::runtime_error(source + ": expected a JSON array of pointer events");
    }
    ScriptedInput script;
    for (size_t i = 0; i < json.size(); ++i) {
        const nlohmann::json& entry = json[i];
        const std::string where = source + ": /" + std::to_string(i);
        if (!entry.is_object() || !entry.contains("t") || !entry["t"].is_number() ||
            !entry.contains("type") || !entry["type"].is_string() || !entry.contains("x") ||
            !entry["x"].is_number() || !entry.contains("y") || !entry["y"].is_number()) {
            throw std::runtime_error(where + ": expected {\"t\", \"type\", \"x\", \"y\"}");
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
            throw std::runtime_error(where + "/type: expected \"down\", \"move\" or \"up\"");
        }
        event.position = {entry["x"].get<float>(), entry["y"].get<float>()};
        script._events.push_back({entry["t"].get<double>(), event});
    }
    std::stable_sort(script._events.begin(), script._events.end(),
                     [](const TimedEvent& a, const TimedEvent& b) { return a.time < b.time; });
    return script;
}

void ScriptedInput::Feed(platform::Input& input, double now) {
    while (_next < _events.size() && _events[_next].time <= now + 1e-9) {
        input.Queue(_events[_next].event);
        ++_next;
    }
}

}  // namespace app
