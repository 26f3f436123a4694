/*
 * Puts a small economy together for tests: a runtime over a scratch folder, an ECS world whose
 * entities are bound to objects in the runtime's scene, and the mechanic's systems run over that
 * world. SetUp only writes the assets; the runtime starts at the first call that needs it, and
 * StartGroup then builds the systems. Step advances the engine first and the systems second. Tests
 * that look at inventories alone can skip StartGroup and call the components directly. The loaded
 * config is shared by the provider and the holders, and stopping the group also empties the world.
 */
#pragma once

// A small economy in-process: the mechanic's group from its provider on a world of holders
// built in code, over a scratch assets folder with two resource kinds.

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "arcade_mechanic/arcade_types.h"
#include "arcade_mechanic/composition/arcade_idle_mechanic_provider.h"
#include "arcade_mechanic/interactive_zones/zone_components.h"
#include "arcade_mechanic/persistence/idle_game_save_loader.h"
#include "arcade_mechanic/resources/debug_printer.h"
#include "arcade_mechanic/resources/inventory_component.h"
#include "arcade_mechanic/resources/pile_storage_visualization.h"
#include "arcade_mechanic/resources/resource_access.h"
#include "arcade_mechanic/resources/resource_storage.h"
#include "core/core_types.h"
#include "core/ecs_host/time_service.h"
#include "core/view_binding/scene_view.h"
#include "core/view_binding/view_element.h"
#include "platform/app/platform_types.h"
#include "platform/app/runtime.h"
#include "platform/ecs/systems.h"
#include "shared/currency/wallet.h"
#include "shared/shared_types.h"
#include "support/temp_dir.h"

namespace arcade_tests {

using namespace Modules::ArcadeIdleMechanic;
using platform::ecs::Entity;

// Signals and inventories carry kinds as plain ints, so the enum values are converted once here.
constexpr int kMoney = static_cast<int>(ResourceType::Money);
constexpr int kSupplies = static_cast<int>(ResourceType::Supplies);

// What a test holder is made of.
struct HolderSetup {
    // Left empty, the object is named "Holder" and the inventory gets an empty fixed id.
    std::string id;
    std::vector<ResourceType> kinds{ResourceType::Money, ResourceType::Supplies};
    // -1 means no capacity limit.
    int capacity = -1;
    std::vector<ResourceLimit> limits{};
    bool stack = true;
    // Used only when stack is true.
    int stackCapacity = -1;
    int piles = 0;  // 0: no pile layout
    // Used only when piles is above zero.
    float pileOffset = 0.5f;
    bool save = false;
    glm::vec3 position{0.0f};
};

// Records, before the end of the frame removes them, the gains each holder signalled.
class CollectedProbe final : public platform::ecs::IRunSystem {
public:
    explicit CollectedProbe(std::vector<std::pair<Entity, CollectedResourceSignal>>& record)
        : _record(record) {}
    // Keeps the world and the filter, so Run walks the same filter each frame without asking for
    // it again.
    void Resolve(platform::ecs::Resolver& resolver) override {
        _world = &resolver.GetWorld();
        _signals = &resolver.Filter<CollectedResourceSignal>().End();
    }
    void Run() override {
        for (Entity entity : *_signals) {
            // The signal is copied into the record, because the original goes when the
            // end-of-frame systems run.
            _record.emplace_back(entity, _world->Get<CollectedResourceSignal>(entity));
        }
    }

private:
    // Refers to the fixture's list, so the record can still be read once the system has been
    // destroyed with its group.
    std::vector<std::pair<Entity, CollectedResourceSignal>>& _record;
    platform::ecs::World* _world = nullptr;
    platform::ecs::Filter* _signals = nullptr;
};

class ArcadeFixture : public ::testing::Test {
protected:
    void SetUp() override {
        // Types are registered before anything is loaded, since the JSON written below names
        // configs and components by type.
        platform::RegisterPlatformTypes();
        Modules::Core::RegisterCoreTypes();
        Modules::Shared::RegisterSharedTypes();
        RegisterArcadeTypes();
        dir.Write("scenes/build.json", R"({"scenes": ["boot", "game"]})");
        dir.Write("scenes/boot.json", R"({"objects": []})");
        dir.Write("scenes/game.json", R"({"objects": []})");
        WriteResourcesConfig();
        dir.Write(
            "templates/money.json",
            R"({"name": "MoneyUnit", "components": [{"type": "ResourceUnitTemplate", "resourceTypeId": "Money"}]})");
        dir.Write(
            "templates/supply.json",
            R"({"name": "SupplyUnit", "components": [{"type": "ResourceUnitTemplate", "resourceTypeId": "Supplies"}]})");
        // The switch is static and outlives a test, so it is turned off both here and in TearDown;
        // a test that leaves it on does not affect the next.
        ArcadeIdleMechanicDebugPrinter::SetActive(false);
    }
    void TearDown() override {
        // The group and world go before the runtime, because the holders' entities refer to
        // objects in the runtime's scene.
        StopGroup();
        runtime.reset();
        ArcadeIdleMechanicDebugPrinter::SetActive(false);
    }

    // The resources config the fixture writes; tests may change the tuning before Start.
    virtual void WriteResourcesConfig(float flightTime = 0.5f, int firstLaunchMoney = 100) {
        // The numbers are joined in as text, so 0.5 is written as 0.500000. A later call replaces
        // the file but not a config already loaded, so it has to come before the runtime starts.
        dir.Write("configs/resources.json", R"({"type": "ResourcesConfig",
            "resourceParameters": [
              {"resourceTypeId": "Money", "resourceName": "Money", "resourceAmountInOneUnit": 10,
               "isMoney": true, "spawnedResourceTemplate": "templates/money"},
              {"resourceTypeId": "Supplies", "resourceName": "Supplies", "resourceAmountInOneUnit": 1,
               "isMoney": false, "spawnedResourceTemplate": "templates/supply"}],
            "resourceFlightTime": )" + std::to_string(flightTime) +
                                                R"(,
            "resourceFlightParabolaHeight": 1.0,
            "firstLaunchPlayerMoney": )" + std::to_string(firstLaunchMoney) +
                                                R"(,
            "isResourceSaveLoadEnabled": true})");
    }

    // Starts a run whose preferences live in the scratch folder (kept across StartRuntime calls,
    // as a restarted executable would find them).
    platform::Runtime& StartRuntime() {
        // The old group and runtime are gone before the new runtime is built. This also clears the
        // world, so holders made earlier must be made again after a restart.
        StopGroup();
        runtime.reset();
        platform::RuntimeSettings settings;
        settings.assetsDir = dir.Path();
        settings.dataDir = dir.Path() / "data";
        std::filesystem::create_directories(settings.dataDir);
        runtime = std::make_unique<platform::Runtime>(settings);
        runtime->Scenes().LoadSceneNow(1);
        // Loaded once per run and then handed to the provider and to each holder from MakeHolder,
        // so they work from the same tuning.
        config = runtime->GetAssets().LoadConfig<ResourcesConfig>("configs/resources");
        return *runtime;
    }
    // Starts the runtime on the first call and returns the running one afterwards, so helpers can
    // call it freely.
    platform::Runtime& Run() { return runtime ? *runtime : StartRuntime(); }

    // Builds the mechanic's group (after the holders of a test exist, so the init systems see
    // them as a level start would) and initialises it.
    void StartGroup() {
        // Makes sure the config is loaded before the provider is given it.
        Run();
        wallets = std::make_unique<Modules::Shared::WalletsFacade>(3, &world);
        provider.resourcesConfig.address = "configs/resources";
        provider.resourcesConfig.asset = config;
        root = std::make_unique<platform::ecs::Systems>(world, "root");
        auto endFrame = std::make_unique<platform::ecs::Systems>(world, "endFrame");
        // The provider gets endFrame by reference, so it can fill it before it is moved into root.
        // The order of the adds matters: the mechanic raises signals, the probe copies them, and
        // endFrame runs last; a probe added after endFrame would come too late.
        root->Add(provider.GetSystems(world, *endFrame, *root));
        root->Add(std::make_unique<CollectedProbe>(collected));
        root->Add(std::move(endFrame));
        // The clock and wallets are injected before Init, so they are in place when the systems
        // start.
        root->Inject(time).Inject(*wallets);
        root->Init();
    }
    // With no group running this only clears the world. Otherwise the systems are destroyed first,
    // while their entities still exist.
    void StopGroup() {
        if (root) {
            root->Destroy();
            root.reset();
        }
        world.Clear();
    }
    // One frame of the engine and of the group.
    void Step(float dt = 1.0f / 60.0f) {
        // The engine's frame comes first, and the time step is set before the group runs, so the
        // systems see this frame's step and not the last one's.
        Run().Frame(dt);
        time.DeltaTime = dt;
        root->Run();
    }
    // At the default step, 60 steps make one second.
    void Steps(int count, float dt = 1.0f / 60.0f) {
        for (int i = 0; i < count; ++i) {
            Step(dt);
        }
    }

    // Builds the scene object, fills in its components and lists them in the view element, then
    // binds them to a new entity with Spawn. Set-up has to be finished before Spawn, which is
    // handed the element as it then stands.
    Entity MakeHolder(const HolderSetup& setup) {
        platform::Scene& scene = *Run().Scenes().ActiveScene();
        platform::SceneObject& object = scene.AddRoot(
            std::make_unique<platform::SceneObject>(setup.id.empty() ? "Holder" : setup.id));
        object.GetTransform().SetPosition(setup.position);
        auto& inventory = object.AddComponent<InventoryComponent>();
        inventory.fixedInventoryId = setup.id;
        inventory.resourceTypeIdsOfWhatInventoryCanStore = setup.kinds;
        inventory.maxInventoryCapacityWithoutUpgrades = setup.capacity;
        inventory.resourceStorageLimitsByTypes = setup.limits;
        inventory.resourcesConfig.address = "configs/resources";
        inventory.resourcesConfig.asset = config;
        inventory.shouldSaveInventory = setup.save;
        auto& element = object.AddComponent<Modules::Core::ViewElement>();
        element._components.push_back(platform::Ref<Modules::Core::ViewComponent>(&inventory));
        if (setup.stack) {
            auto& stack = object.AddComponent<StackResourceStorage>();
            stack.maxStorageCapacity = setup.stackCapacity;
            element._components.push_back(platform::Ref<Modules::Core::ViewComponent>(&stack));
        }
        if (setup.piles > 0) {
            auto& pile = object.AddComponent<PileResourceStorageVisualizationComponent>();
            pile.itemsOnPileYOffset = setup.pileOffset;
            for (int i = 0; i < setup.piles; ++i) {
                // The bases are children of the holder, one unit apart along x, so three piles
                // stand at local x 0, 1 and 2 and move with it.
                platform::SceneObject& base = object.AddChild(
                    std::make_unique<platform::SceneObject>("pile" + std::to_string(i)));
                base.GetTransform().SetLocalPosition({static_cast<float>(i), 0.0f, 0.0f});
                pile.piles.push_back(platform::Ref<platform::SceneObject>(&base));
            }
            element._components.push_back(platform::Ref<Modules::Core::ViewComponent>(&pile));
        }
        const Entity entity = world.NewEntity();
        element.Spawn(entity, world);
        return entity;
    }

    // Dereferences without a check, so the entity must have a bound inventory.
    InventoryComponent& Inventory(Entity holder) { return *InventoryOf(world, holder); }
    // The cast gives null when the holder has another storage or none, so call this only for
    // holders made with stack set.
    StackResourceStorage& Stack(Entity holder) {
        return *dynamic_cast<StackResourceStorage*>(StorageOf(world, holder));
    }
    // Needs a holder made with at least one pile, for the same reason as Stack.
    PileResourceStorageVisualizationComponent& Pile(Entity holder) {
        return *dynamic_cast<PileResourceStorageVisualizationComponent*>(
            VisualizationOf(world, holder));
    }
    // Spawns `count` units into the holder without flight, as a level start with saved stock does.
    void Stock(Entity holder, int typeId, int count) {
        for (int i = 0; i < count; ++i) {
            RequestSpawn(world, typeId,
                         platform::Ref<platform::SceneObject>(&Inventory(holder).GetObject()),
                         platform::ecs::NullEntity, holder, false);
        }
    }
    void Activate(Entity zone, std::vector<Entity> by) {
        // Reuses a signal already on the zone, so two calls before a step join their activators in
        // one list instead of the second replacing the first.
        auto& signal = world.GetOrAdd<ActivateZoneSignal>(zone);
        signal.ActivatedBy.insert(signal.ActivatedBy.end(), by.begin(), by.end());
    }
    // Live unit entities, oldest (lowest GUID) first.
    std::vector<Entity> Units() {
        std::vector<Entity> units;
        for (Entity entity : world.AliveEntities()) {
            if (world.Has<ResourceUnit>(entity)) {
                units.push_back(entity);
            }
        }
        // Sorting by GUID makes the result independent of the order in which the world lists its
        // entities.
        std::sort(units.begin(), units.end(), [this](Entity a, Entity b) {
            return world.Get<ResourceUnit>(a).ResourceGUID <
                   world.Get<ResourceUnit>(b).ResourceGUID;
        });
        return units;
    }
    // The unit must already have its SceneView, so call this only after the group has spawned it.
    platform::SceneObject* UnitObject(Entity unit) {
        return world.Get<Modules::Core::SceneView>(unit).SceneObject.Get();
    }

    // Members are destroyed in reverse order, so the folder outlasts the runtime that reads from
    // it.
    testing_support::TempDir dir;
    std::unique_ptr<platform::Runtime> runtime;
    std::shared_ptr<ResourcesConfig> config;
    platform::ecs::World world{"arcade"};
    // Injected into the group by reference, so writing DeltaTime in Step is enough to reach the
    // systems.
    Modules::Core::TimeService time;
    std::unique_ptr<Modules::Shared::WalletsFacade> wallets;
    ArcadeIdleMechanicProvider provider;
    std::unique_ptr<platform::ecs::Systems> root;
    // Every CollectedResourceSignal seen at the end of a frame's group, oldest first.
    std::vector<std::pair<Entity, CollectedResourceSignal>> collected;
};

}  // namespace arcade_tests
