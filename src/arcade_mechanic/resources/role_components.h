#pragma once

#include <string>

#include "arcade_mechanic/resources/resource_components.h"
#include "core/view_binding/marker_component.h"

namespace Modules::ArcadeIdleMechanic {

// A storage that clients take goods from and carriers fill.
class ResourceStorageForClientsComponent final
    : public Core::MarkerComponent<ResourceStorageForClientsTag> {};
// A storage that the player and carriers take from and clients pay into.
class ResourceStorageForEmployeesComponent final
    : public Core::MarkerComponent<ResourceStorageForEmployeesTag> {};
// A bin: whatever reaches it is destroyed.
class GarbageCollectorComponent final : public Core::MarkerComponent<GarbageCollectorTag> {};
// The holder can give resources without holding them.
class InfiniteResourcesComponent final : public Core::MarkerComponent<HasInfiniteResourcesTag> {};

// Where a client should store the payment for goods taken from this storage.
class ReferenceToMoneyStorageComponent final : public Core::ViewComponent {
public:
    std::string moneyStorageId;

    template <class V>
    void Fields(V& v) {
        v("moneyStorageId", moneyStorageId);
    }
    void EntityInit(platform::ecs::Entity entity, platform::ecs::World& world, bool) override {
        world.GetOrAdd<ReferenceToMoneyStorage>(entity).MoneyStorageId = moneyStorageId;
    }
};

// Where a resource source should store the units it spawns.
class ReferenceToResourceStorageComponent final : public Core::ViewComponent {
public:
    std::string storageId;

    template <class V>
    void Fields(V& v) {
        v("storageId", storageId);
    }
    void EntityInit(platform::ecs::Entity entity, platform::ecs::World& world, bool) override {
        world.GetOrAdd<ReferenceToResourceStorage>(entity).StorageId = storageId;
    }
};

// How a storage hands out goods.
class ResourceTakingParametersComponent final : public Core::ViewComponent {
public:
    bool ifClientTakeAllInOneInteraction = false;
    bool takeResourcesWithoutAnimation = false;

    template <class V>
    void Fields(V& v) {
        v("ifClientTakeAllInOneInteraction", ifClientTakeAllInOneInteraction);
        v("takeResourcesWithoutAnimation", takeResourcesWithoutAnimation);
    }
    void EntityInit(platform::ecs::Entity entity, platform::ecs::World& world, bool) override {
        auto& parameters = world.GetOrAdd<ResourceTakingParameters>(entity);
        parameters.IfClientTakeAllInOneInteraction = ifClientTakeAllInOneInteraction;
        parameters.TakeResourcesWithoutAnimation = takeResourcesWithoutAnimation;
    }
};

}  // namespace Modules::ArcadeIdleMechanic
