#pragma once

#include <nlohmann/json.hpp>

#include "platform/app/runtime.h"

namespace app {

// The state of a run as JSON: {"frame", "time", "entities": [{"world", "id", "components"}],
// "objects": [scene-object trees with names, active flags, world positions, component types and,
// in "fields", each component's declared fields in the same order]}.
nlohmann::json DumpWorld(platform::Runtime& runtime);

// One scene object and its descendants.
nlohmann::json DumpObject(const platform::SceneObject& object);

}  // namespace app
