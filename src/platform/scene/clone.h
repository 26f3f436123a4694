#pragma once

#include <memory>

#include "platform/reflect/cloner.h"
#include "platform/scene/scene_object.h"

namespace platform {

// Copies a scene object with its hierarchy and the designer fields of its components; the
// copy is detached (no scene, no lifecycle calls yet). References that pointed into the source
// tree point into the copy; references outside it are kept. `table`, when given, receives the
// source-to-copy map. Raises std::logic_error for a component class that is not registered.
std::unique_ptr<SceneObject> CloneTree(const SceneObject& source,
                                       reflect::RemapTable* table = nullptr);

}  // namespace platform
