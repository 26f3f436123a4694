#pragma once

#include "platform/core/object.h"
#include "platform/navigation/navigation_settings.h"

namespace platform {

// The config asset "configs/navigation" (type "NavigationSettings"), read when a run starts if
// it exists: the settings' fields at its top level.
class NavigationSettingsAsset : public Object {
public:
    NavigationSettings settings;

    template <class V>
    void Fields(V& v) {
        settings.Fields(v);
    }
};

}  // namespace platform
