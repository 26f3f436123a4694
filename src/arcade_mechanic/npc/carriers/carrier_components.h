#pragma once

#include "platform/core/object.h"
#include "platform/reflect/fields.h"

namespace Modules::ArcadeIdleMechanic {

class CarrierSpawnerComponent;

// A carrier worker: moves resources between storages on its own, walking with a navigation
// agent on its scene object.
struct CarrierTag {};

// The carrier's task: gather this resource kind.
struct CarrierHasGatherTask {
    int ResourceTypeId = -1;

    template <class V>
    void Fields(V& v) {
        v("ResourceTypeId", ResourceTypeId);
    }
};

// The carrier's task: store this resource kind into a client storage.
struct CarrierHasStoringTask {
    int ResourceTypeId = -1;

    template <class V>
    void Fields(V& v) {
        v("ResourceTypeId", ResourceTypeId);
    }
};

// The carrier's task: empty what no client storage accepts into a garbage collector.
struct CarrierHasGarbageDumpingTask {};

// One-frame requests to pick a target for the carrier's current task.
struct CarrierSearchForGatherTargetSignal {};
struct CarrierSearchForStorageTargetSignal {};
struct CarrierSearchForGarbageDumpingTargetSignal {};

// A place that creates the carriers the player has hired.
struct CarrierSpawner {
    platform::Ref<CarrierSpawnerComponent> Spawner;

    template <class V>
    void Fields(V& v) {
        v("Spawner", Spawner);
    }
};

}  // namespace Modules::ArcadeIdleMechanic
