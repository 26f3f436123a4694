/*
 * Builds zones and interactors as scene objects with components, spawns them as entities into the
 * test's world and runs the mechanic's systems over them. A test makes its entities, calls
 * StartZones and then steps. The recorder runs between the mechanic's systems and the end-of-frame
 * group, adding one record per frame to `frames`, which the query helpers at the end of the
 * fixture read. Restart drops the group and the records together, so frame numbers begin at 0
 * again for the next case.
 */
#pragma once

// Zones and interactors built in code on the mechanic's group, with a recorder that keeps the
// zone signals of every frame before the end-of-frame removal clears them.

#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "../arcade_fixture.h"
#include "arcade_mechanic/interactive_zones/interactive_zone_template.h"
#include "arcade_mechanic/interactive_zones/zone_components.h"
#include "arcade_mechanic/player/moving_unit.h"
#include "arcade_mechanic/upgrades/upgrade_values.h"
#include "core/game_states/game_states.h"
#include "core/physics_events/physics_events.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_body.h"

namespace arcade_tests {

// The zone signals one zone carried at the end of one frame.
struct ZoneFrame {
    std::vector<Entity> started;
    std::vector<Entity> blocked;
    std::vector<Entity> activated;
    // The end signal names a single interactor, and an empty value means that no such signal was
    // on the zone.
    std::optional<Entity> ended;
};
using FrameRecord = std::unordered_map<Entity, ZoneFrame>;

// Copies the signals into plain records, since the components themselves are gone by the time a
// test can look at them.
class ZoneSignalRecorder final : public platform::ecs::IRunSystem {
public:
    // Only a reference is kept, so the vector has to outlive the group that owns this system.
    explicit ZoneSignalRecorder(std::vector<FrameRecord>& frames) : _frames(frames) {}
    // Fetches the world and the zone filter that Run depends on.
    void Resolve(platform::ecs::Resolver& resolver) override {
        _world = &resolver.GetWorld();
        _zones = &resolver.Filter<InteractiveZone>().End();
    }
    void Run() override {
        // A record is added even when there are no zones, which keeps the index in the vector
        // equal to the frame number.
        FrameRecord& frame = _frames.emplace_back();
        for (Entity zone : *_zones) {
            // Creates an entry for a zone without signals too, so an empty record means a quiet
            // frame and not an unknown zone.
            ZoneFrame& record = frame[zone];
            if (_world->Has<StartInteractionSignal>(zone)) {
                record.started = _world->Get<StartInteractionSignal>(zone).Interactors;
            }
            if (_world->Has<ZoneConditionsNotMetSignal>(zone)) {
                record.blocked = _world->Get<ZoneConditionsNotMetSignal>(zone).BlockInteractors;
            }
            if (_world->Has<ActivateZoneSignal>(zone)) {
                record.activated = _world->Get<ActivateZoneSignal>(zone).ActivatedBy;
            }
            if (_world->Has<EndInteractionSignal>(zone)) {
                record.ended = _world->Get<EndInteractionSignal>(zone).InteractorEntity;
            }
        }
    }

private:
    platform::ecs::World* _world = nullptr;
    platform::ecs::Filter* _zones = nullptr;
    std::vector<FrameRecord>& _frames;
};

// Chooses the role components in MakeInteractor; `Plain` gets none of them.
enum class Who { Player, Carrier, Client, Plain };

struct InteractorSetup {
    Who who = Who::Player;
    glm::vec3 position{0.0f};
    float radius = 0.25f;
    bool inventory = false;
    // The kinds and the capacity matter only when `inventory` is set.
    std::vector<ResourceType> kinds{ResourceType::Money, ResourceType::Supplies};
    int capacity = -1;
    // Adds a physics body, which a test needs to give the interactor a velocity.
    bool body = false;
};

struct ZoneSetup {
    std::string name = "Zone";
    int type = 1;
    glm::vec3 position{0.0f};
    // Applied to the object's transform, while `radius`, `box` and `colliderCenter` are set on the
    // collider unscaled.
    glm::vec3 scale{1.0f};
    float radius = 1.0f;
    std::optional<glm::vec3> box;  // a box zone of this size instead of a sphere
    glm::vec3 colliderCenter{0.0f};
    bool canBeOccupied = false;
    bool inventory = false;
    std::string inventoryId = "zone";
    std::vector<ResourceType> kinds{ResourceType::Money, ResourceType::Supplies};
    int capacity = -1;
};

// A stand-in for the upgrades store.
class StubUpgradeValues final : public IUpgradeValues {
public:
    // An upgrade without an entry counts as 0, so a test lists only the values it wants to change.
    float GetUpgradeValue(int upgradeId) const override {
        auto found = values.find(upgradeId);
        return found != values.end() ? found->second : 0.0f;
    }
    std::unordered_map<int, float> values;
};

class ZoneFixture : public ArcadeFixture {
protected:
    void SetUp() override {
        ArcadeFixture::SetUp();
        // A new config for each test, shared with the zones it makes, so a test can adjust the
        // periods without affecting another.
        zonesConfig = std::make_shared<InteractiveZonesConfig>();
        zonesConfig->SetName("zones");
        // Type 1: the periods used by most tests; type 2: a second entry of another type.
        zonesConfig->interactionParameters = {{1, 0.5f, 0.8f, 1.2f, 2.0f},
                                              {2, 9.0f, 9.0f, 9.0f, 9.0f}};
        // The source is set globally, although the stub belongs to this fixture.
        UpgradeValues::SetSource(&upgrades);
    }
    void TearDown() override {
        // Withdraws the pointer before the fixture and its stub are destroyed; otherwise it would
        // dangle into the next test.
        UpgradeValues::SetSource(nullptr);
        ArcadeFixture::TearDown();
    }

    // The mechanic's group with the recorder after it, then a gameplay state.
    void StartZones(bool gameplay = true) {
        Run();
        wallets = std::make_unique<Modules::Shared::WalletsFacade>(3, &world);
        provider.resourcesConfig.address = "configs/resources";
        provider.resourcesConfig.asset = config;
        root = std::make_unique<platform::ecs::Systems>(world, "root");
        // Created first because the mechanic fills it in GetSystems, but added to the root last.
        auto endFrame = std::make_unique<platform::ecs::Systems>(world, "endFrame");
        root->Add(provider.GetSystems(world, *endFrame, *root));
        // The position matters: after the mechanic's systems, so that the signals of this frame
        // exist, and before the end-of-frame group, which removes them.
        root->Add(std::make_unique<ZoneSignalRecorder>(frames));
        root->Add(std::move(endFrame));
        // The injected objects have to be registered before Init.
        root->Inject(time).Inject(*wallets);
        root->Init();
        if (gameplay) {
            // The state is created only once the group is initialised. Passing false leaves it
            // out, for tests of what happens outside gameplay.
            Modules::Core::StateFactory::CreateState<Modules::Core::GamePlayState>(world);
        }
    }
    // Drops the world, the group and the record, for the next case of a table.
    void Restart() {
        StopGroup();
        // Without this, the frames of the previous case would shift the numbers that
        // ActivationFrames reports.
        frames.clear();
    }

    // The active scene owns the object, and the caller gets a reference to it.
    platform::SceneObject& NewObject(const std::string& name, const glm::vec3& position) {
        platform::SceneObject& object =
            Run().Scenes().ActiveScene()->AddRoot(std::make_unique<platform::SceneObject>(name));
        object.GetTransform().SetPosition(position);
        return object;
    }
    InventoryComponent& AddInventory(platform::SceneObject& object, const std::string& id,
                                     const std::vector<ResourceType>& kinds, int capacity) {
        auto& inventory = object.AddComponent<InventoryComponent>();
        inventory.fixedInventoryId = id;
        inventory.resourceTypeIdsOfWhatInventoryCanStore = kinds;
        inventory.maxInventoryCapacityWithoutUpgrades = capacity;
        inventory.resourcesConfig.asset = config;
        return inventory;
    }
    // Registers a component with the view element. This has to happen before Spawn, and the list
    // holds a reference while the scene object keeps the component.
    template <class T>
    static void List(Modules::Core::ViewElement& element, T& component) {
        element._components.push_back(platform::Ref<Modules::Core::ViewComponent>(&component));
    }

    Entity MakeZone(const ZoneSetup& setup) {
        platform::SceneObject& object = NewObject(setup.name, setup.position);
        object.GetTransform().SetLocalScale(setup.scale);
        // Lets the trigger flag and the centre be set once for both shapes.
        platform::Collider* collider = nullptr;
        if (setup.box) {
            auto& box = object.AddComponent<platform::BoxCollider>();
            box.size = *setup.box;
            collider = &box;
        } else {
            auto& sphere = object.AddComponent<platform::SphereCollider>();
            sphere.radius = setup.radius;
            collider = &sphere;
        }
        // A zone detects interactors without pushing them away.
        collider->isTrigger = true;
        collider->center = setup.colliderCenter;
        auto& element = object.AddComponent<InteractiveZoneTemplate>();
        element.interactiveZoneType = setup.type;
        element.canBeOccupied = setup.canBeOccupied;
        element.interactiveZonesConfig.asset = zonesConfig;
        auto& colliderRef = object.AddComponent<ColliderRef>();
        List(element, colliderRef);
        if (setup.inventory) {
            List(element, AddInventory(object, setup.inventoryId, setup.kinds, setup.capacity));
        }
        const Entity zone = world.NewEntity();
        // Spawning comes last, when the collider and the optional inventory are already listed.
        element.Spawn(zone, world);
        return zone;
    }

    Entity MakeInteractor(const InteractorSetup& setup) {
        // Static, so names stay unique across tests. The name also serves as the inventory id
        // below, which keeps two interactors from sharing one.
        static int count = 0;
        platform::SceneObject& object =
            NewObject("interactor" + std::to_string(++count), setup.position);
        auto& sphere = object.AddComponent<platform::SphereCollider>();
        sphere.radius = setup.radius;
        auto& element = object.AddComponent<Modules::Core::ViewElement>();
        List(element, object.AddComponent<ZoneInteractorComponent>());
        List(element, object.AddComponent<ColliderRef>());
        if (setup.who == Who::Player) {
            List(element, object.AddComponent<PlayerInteractorComponent>());
        }
        // The player counts as an employee as well and so carries both role components, while a
        // carrier has only this one.
        if (setup.who == Who::Player || setup.who == Who::Carrier) {
            List(element, object.AddComponent<EmployeeZoneInteractorComponent>());
        }
        if (setup.who == Who::Client) {
            List(element, object.AddComponent<ClientZoneInteractorComponent>());
        }
        if (setup.inventory) {
            List(element, AddInventory(object, object.Name(), setup.kinds, setup.capacity));
        }
        if (setup.body) {
            auto& body = object.AddComponent<platform::PhysicsBody>();
            // A kinematic body moves by the velocity a test sets and is not driven by forces such
            // as gravity.
            body.bodyType = platform::BodyType::Kinematic;
            auto& bodyRef = object.AddComponent<Modules::Core::PhysicsBodyRef>();
            bodyRef._rb = platform::Ref<platform::PhysicsBody>(&body);
            List(element, bodyRef);
        }
        const Entity interactor = world.NewEntity();
        element.Spawn(interactor, world);
        return interactor;
    }

    platform::SceneObject& ObjectOf(Entity entity) {
        return *world.Get<Modules::Core::SceneView>(entity).SceneObject.Get();
    }
    // Moves the scene object directly, so the entity can enter or leave a zone between two steps.
    void MoveTo(Entity entity, const glm::vec3& position) {
        ObjectOf(entity).GetTransform().SetPosition(position);
    }
    const std::vector<Entity>& Interacting(Entity zone) {
        return world.Get<CurrentlyInteractingList>(zone).Interactors;
    }
    bool IsInteracting(Entity zone, Entity interactor) {
        const auto& list = Interacting(zone);
        return std::find(list.begin(), list.end(), interactor) != list.end();
    }

    // What the zone carried in the last frame.
    const ZoneFrame& Last(Entity zone) { return frames.back()[zone]; }
    static bool Lists(const std::vector<Entity>& list, Entity entity) {
        return std::find(list.begin(), list.end(), entity) != list.end();
    }
    // The frames (0-based, counted from the group's start) in which `by` activated the zone.
    std::vector<int> ActivationFrames(Entity zone, Entity by) {
        std::vector<int> result;
        for (size_t i = 0; i < frames.size(); ++i) {
            auto found = frames[i].find(zone);
            // Looks the zone up without inserting it, so the query leaves the records unchanged.
            if (found != frames[i].end() && Lists(found->second.activated, by)) {
                result.push_back(static_cast<int>(i));
            }
        }
        return result;
    }
    // Distances between neighbouring frame numbers: 7, 15, 23 gives 8, 8. Fewer than two numbers
    // give an empty list.
    static std::vector<int> Gaps(const std::vector<int>& frameNumbers) {
        std::vector<int> gaps;
        for (size_t i = 1; i < frameNumbers.size(); ++i) {
            gaps.push_back(frameNumbers[i] - frameNumbers[i - 1]);
        }
        return gaps;
    }

    std::shared_ptr<InteractiveZonesConfig> zonesConfig;
    StubUpgradeValues upgrades;
    // Filled by the recorder through its reference and read by Last and ActivationFrames.
    std::vector<FrameRecord> frames;
};

}  // namespace arcade_tests
