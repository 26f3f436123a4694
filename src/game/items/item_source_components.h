#pragma once

#include "platform/core/object.h"
#include "platform/scene/scene_object.h"

namespace Modules::MV {
class ItemSourceComponent;
}

namespace Modules::MV::Items {

// An item source that can still be used: walking into it releases one unit of its kind.
struct ItemSource {
    platform::Ref<ItemSourceComponent> View;
    platform::Ref<platform::SceneObject> SpawnPosition;
    int SpawnedResourceTypeId = 0;

    template <class V>
    void Fields(V& v) {
        v("View", View);
        v("SpawnPosition", SpawnPosition);
        v("SpawnedResourceTypeId", SpawnedResourceTypeId);
    }
};

// The item source has nothing left to give.
struct ItemSourceEmptyTag {};

}  // namespace Modules::MV::Items
