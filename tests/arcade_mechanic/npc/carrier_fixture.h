#pragma once

// Carriers, storages, sources and bins built in code on the mechanic's group, over a resources
// config with two more goods besides money and supplies. Agents stand off any navigation mesh and
// no zone interaction runs, so nothing walks or trades: the tests read tasks and targets.

#include <map>
#include <string>
#include <vector>

#include "arcade_mechanic/npc/carriers/carrier_components.h"
#include "npc_fixture.h"

namespace arcade_tests {

constexpr int kPlanks = 2;
constexpr int kBricks = 3;
constexpr ResourceType Planks = static_cast<ResourceType>(kPlanks);
constexpr ResourceType Bricks = static_cast<ResourceType>(kBricks);

// A storage of a test: its role decides the tag it gets.
struct StorageSetup {
    std::vector<ResourceType> kinds;
    int capacity = -1;
    std::map<int, int> stock{};
    glm::vec3 position{0.0f};
    bool locked = false;
    std::vector<ResourceLimit> limits{};
};

class CarrierFixture : public NpcFixture {
protected:
    // The group with a gameplay state (unless told otherwise), over the four goods.
    void StartCarriers(bool gameplay = true) {
        Run();
        for (auto [type, name] : {std::pair{Planks, "Planks"}, std::pair{Bricks, "Bricks"}}) {
            if (config->HasResource(static_cast<int>(type))) {
                continue;
            }
            ResourceParameters parameters;
            parameters.resourceTypeId = type;
            parameters.resourceName = name;
            config->resourceParameters.push_back(parameters);
        }
        StartNpcs(gameplay);
        // Every good is made somewhere, by sources nobody collects from directly (the searches
        // pass them over), so no gather task ends for want of its kind.
        for (ResourceType kind : {ResourceType::Supplies, Planks, Bricks}) {
            MakeSource(kind, {-50, 0, -50}, false);
        }
    }

    // A carrier at `position` with its agent off the mesh, holding `held`.
    Entity MakeCarrier(glm::vec3 position, int capacity,
                       std::vector<ResourceType> kinds = {Planks, Bricks},
                       const std::map<int, int>& held = {}) {
        const Entity carrier = MakeHolder({.id = "carrier" + std::to_string(++_carriers),
                                           .kinds = std::move(kinds),
                                           .capacity = capacity,
                                           .position = position});
        world.Add<CarrierTag>(carrier);
        world.Add<EmployeeZoneInteractorTag>(carrier);
        auto& agent = Inventory(carrier).GetObject().AddComponent<platform::NavigationAgent>();
        Navigation& navigation = world.Add<Navigation>(carrier);
        navigation.Agent = platform::Ref<platform::NavigationAgent>(&agent);
        navigation.StoppingDistance = 0.2f;
        Fill(carrier, held);
        return carrier;
    }

    Entity MakeClientStorage(const std::string& id, const StorageSetup& setup) {
        return MakeStorage<ResourceStorageForClientsTag>(id, setup);
    }
    Entity MakeEmployeeStorage(const std::string& id, const StorageSetup& setup) {
        return MakeStorage<ResourceStorageForEmployeesTag>(id, setup);
    }
    Entity MakeGarbageCollector(const std::string& id, glm::vec3 position, bool locked = false) {
        return MakeStorage<GarbageCollectorTag>(
            id, {.kinds = {ResourceType::Money, ResourceType::Supplies, Planks, Bricks},
                 .position = position,
                 .locked = locked});
    }

    // A source of `kind` at `position`; `direct`: carriers may collect from it by walking up.
    Entity MakeSource(ResourceType kind, glm::vec3 position, bool direct = true,
                      bool locked = false) {
        platform::SceneObject& object = Run().Scenes().ActiveScene()->AddRoot(
            std::make_unique<platform::SceneObject>("Source"));
        object.GetTransform().SetPosition(position);
        auto& element = object.AddComponent<Modules::Core::ViewElement>();
        const Entity source = world.NewEntity();
        element.Spawn(source, world);
        world.Add<ResourceSource>(source).SpawnedResourceTypeId = kind;
        if (direct) {
            world.Add<DirectCollectionSourceTag>(source);
        }
        if (locked) {
            world.Add<LockedTag>(source);
        }
        return source;
    }

    void Fill(Entity holder, const std::map<int, int>& amounts) {
        for (const auto& [typeId, amount] : amounts) {
            Inventory(holder).AddResource(typeId, amount);
        }
    }

    // The kind of the carrier's gather or storing task; -1 without that task.
    int GatherKind(Entity carrier) {
        return world.Has<CarrierHasGatherTask>(carrier)
                   ? world.Get<CarrierHasGatherTask>(carrier).ResourceTypeId
                   : -1;
    }
    int StoringKind(Entity carrier) {
        return world.Has<CarrierHasStoringTask>(carrier)
                   ? world.Get<CarrierHasStoringTask>(carrier).ResourceTypeId
                   : -1;
    }

private:
    template <class RoleTag>
    Entity MakeStorage(const std::string& id, const StorageSetup& setup) {
        const Entity storage = MakeHolder({.id = id,
                                           .kinds = setup.kinds,
                                           .capacity = setup.capacity,
                                           .limits = setup.limits,
                                           .position = setup.position});
        world.Add<RoleTag>(storage);
        if (setup.locked) {
            world.Add<LockedTag>(storage);
        }
        Fill(storage, setup.stock);
        return storage;
    }

    int _carriers = 0;
};

}  // namespace arcade_tests
