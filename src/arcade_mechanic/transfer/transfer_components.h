#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "platform/core/object.h"
#include "platform/ecs/entity.h"
#include "platform/scene/scene_object.h"

namespace Modules::ArcadeIdleMechanic {

// One unit of `ResourceTypeId` to move from the source holder to the target holder.
struct ResourceTransferData {
    platform::ecs::Entity SourceEntity;
    platform::ecs::Entity TargetEntity;
    int ResourceTypeId = 0;

    template <class V>
    void Fields(V& v) {
        v("SourceEntity", SourceEntity);
        v("TargetEntity", TargetEntity);
        v("ResourceTypeId", ResourceTypeId);
    }
};

// One-frame: transfer requests, handled in list order.
struct TransferResourceSignal {
    std::vector<ResourceTransferData> Transfers;

    template <class V>
    void Fields(V& v) {
        v("Transfers", Transfers);
    }
};

// A request to create one unit, on an entity of its own; removed when handled.
struct SpawnResourceSignal {
    int ResourceTypeId = 0;
    platform::Ref<platform::SceneObject> SpawnPosition;  // its transform gives the position
    platform::ecs::Entity SourceEntity;                  // charged for the unit when alive
    platform::ecs::Entity TargetEntity;                  // null: the unit stays where it appeared
    bool LoadedResource = false;  // re-creates saved stock: no flight, no count

    template <class V>
    void Fields(V& v) {
        v("ResourceTypeId", ResourceTypeId);
        v("SpawnPosition", SpawnPosition);
        v("SourceEntity", SourceEntity);
        v("TargetEntity", TargetEntity);
        v("LoadedResource", LoadedResource);
    }
};

// One-frame, on a unit: send it to the target holder.
struct StartResourceFlightToStorageSignal {
    platform::ecs::Entity TargetEntity;
    bool SendWithoutAnimation = false;

    template <class V>
    void Fields(V& v) {
        v("TargetEntity", TargetEntity);
        v("SendWithoutAnimation", SendWithoutAnimation);
    }
};

// On a unit from its departure until it is collected.
struct ResourceTargetReceiver {
    platform::ecs::Entity ReceiverEntity;
    platform::Ref<platform::SceneObject> Destination;  // a pile cell or the holder

    template <class V>
    void Fields(V& v) {
        v("ReceiverEntity", ReceiverEntity);
        v("Destination", Destination);
    }
};

// On a unit while it flies.
struct FlyingToDestination {
    float FlightTimeElapsed = 0.0f;
    platform::Ref<platform::SceneObject> Destination;  // a pile cell or the holder
    glm::vec3 StartPosition{0.0f};
    glm::vec3 StartEulerAngles{0.0f};

    template <class V>
    void Fields(V& v) {
        v("FlightTimeElapsed", FlightTimeElapsed);
        v("Destination", Destination);
        v("StartPosition", StartPosition);
        v("StartEulerAngles", StartEulerAngles);
    }
};

}  // namespace Modules::ArcadeIdleMechanic
