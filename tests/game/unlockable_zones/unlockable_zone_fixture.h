/*
 * Tests describe a level in plain values, run it frame by frame and read back what the zones
 * signalled. A test calls Unlockables first, because MakeZone and StartGame both copy the price
 * config it creates, then builds interactors and zones, starts the systems and steps. The makers
 * put components on scene objects, list them on a view element and spawn that element onto an
 * entity, which is where the systems meet them. On every run of the system group the recorder
 * appends one record to the fixture's frames, and Last and ActivationFrames answer from those
 * records, while Interacting reads the live world.
 */
#pragma once

// Unlockable zones built in code, run by the zones' systems after the arcade mechanic's group
// (which turns their payments into flights and saves), with a recorder that keeps the zone
// signals of every frame before the end-of-frame removal clears them.

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "arcade_mechanic/arcade_fixture.h"
#include "arcade_mechanic/interactive_zones/unlockables_config.h"
#include "arcade_mechanic/player/moving_unit.h"
#include "arcade_mechanic/upgrades/upgrade_values.h"
#include "core/game_states/game_states.h"
#include "core/physics_events/physics_events.h"
#include "core/view_binding/entity_ref.h"
#include "game/game_types.h"
#include "game/unlockable_zones/end_interaction_processing.h"
#include "game/unlockable_zones/interaction_timer_processing.h"
#include "game/unlockable_zones/light_component.h"
#include "game/unlockable_zones/safe_zone_unlock_processing.h"
#include "game/unlockable_zones/safe_zone_view_component.h"
#include "game/unlockable_zones/spend_resources_for_unlock_processing.h"
#include "game/unlockable_zones/start_interaction_processing.h"
#include "game/unlockable_zones/unlockable_zone_components.h"
#include "game/unlockable_zones/unlockable_zone_template.h"
#include "game/unlockable_zones/zone_interaction_processing.h"
#include "game/unlockable_zones/zone_unlock_progress_component.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_body.h"
#include "platform/render/particle_effect.h"
#include "platform/ui/graphic.h"

namespace unlockable_zone_tests {

using namespace Modules::MV::UnlockableZones;
using arcade_tests::kMoney;
using arcade_tests::kSupplies;
using Modules::ArcadeIdleMechanic::IdleGameSaveLoader;
using Modules::ArcadeIdleMechanic::LockedTag;
using Modules::ArcadeIdleMechanic::ResourceType;
using Modules::ArcadeIdleMechanic::UnlockableParameter;
using Modules::ArcadeIdleMechanic::UnlockedSignal;
using platform::ecs::Entity;

// Frames of an eighth of a second add up exactly, so waits end on known frames.
constexpr float kDt = 0.125f;

// An effect that counts how often it was played and stopped.
class CountingEffect final : public platform::ParticleEffect {
public:
    // With the automatic start off, plays counts explicit plays and not the effect's object merely
    // becoming active.
    CountingEffect() { playOnAwake = false; }
    int plays = 0;
    int stops = 0;

protected:
    void OnPlay() override { ++plays; }
    void OnStop() override { ++stops; }
};

// The zone signals and unlock requests of one frame.
struct ZoneFrame {
    // Empty both when the zone had no such signal and when the signal carried an empty list; the
    // optional below does tell an absent signal from a present one.
    std::vector<Entity> started;
    std::vector<Entity> activated;
    std::optional<Entity> ended;
};
struct FrameRecord {
    // Holds an entry for each interactive zone of that frame, even one with no signals, so a key
    // here does not mean that something happened.
    std::unordered_map<Entity, ZoneFrame> zones;
    // Entities asked to unlock, with UnlockedDuringGameplay.
    std::unordered_map<Entity, bool> unlocked;
    // Inventory refresh requests on entities of their own.
    int inventoryUpdates = 0;
};

// Copies values out of the signals and keeps no references to them, since the components are gone
// by the end of the frame. Each Run adds exactly one record, which makes a record's index the
// number of runs before it.
class ZoneSignalRecorder final : public platform::ecs::IRunSystem {
public:
    // The vector is borrowed and must outlive the last Run.
    explicit ZoneSignalRecorder(std::vector<FrameRecord>& frames) : _frames(frames) {}
    // Looks up the world and filters once; Run dereferences these pointers unchecked, so Resolve
    // has to come first.
    void Resolve(platform::ecs::Resolver& resolver) override {
        _world = &resolver.GetWorld();
        _zones = &resolver.Filter<InteractiveZone>().End();
        _unlocked = &resolver.Filter<UnlockedSignal>().End();
    }
    void Run() override {
        FrameRecord& frame = _frames.emplace_back();
        for (Entity zone : *_zones) {
            // The lookup creates the entry before any signal is checked, so quiet zones are
            // recorded too.
            ZoneFrame& record = frame.zones[zone];
            if (_world->Has<StartInteractionSignal>(zone)) {
                record.started = _world->Get<StartInteractionSignal>(zone).Interactors;
            }
            if (_world->Has<ActivateZoneSignal>(zone)) {
                record.activated = _world->Get<ActivateZoneSignal>(zone).ActivatedBy;
            }
            if (_world->Has<EndInteractionSignal>(zone)) {
                record.ended = _world->Get<EndInteractionSignal>(zone).InteractorEntity;
            }
        }
        // This filter is not limited to zones: a guarded object's entity that carries the signal
        // is recorded here as well.
        for (Entity entity : *_unlocked) {
            frame.unlocked[entity] = _world->Get<UnlockedSignal>(entity).UnlockedDuringGameplay;
        }
        // Refresh requests of their own, not a holder's signal of its change.
        for (Entity entity :
             _world->GetPool<Modules::ArcadeIdleMechanic::InventoryUpdateSignal>().Entities()) {
            // A count of 1 means the signal is the entity's only component. An inventory holder
            // that carries the signal has at least 2 components and adds 0.
            frame.inventoryUpdates += _world->ComponentCount(entity) == 1 ? 1 : 0;
        }
    }

private:
    platform::ecs::World* _world = nullptr;
    platform::ecs::Filter* _zones = nullptr;
    platform::ecs::Filter* _unlocked = nullptr;
    std::vector<FrameRecord>& _frames;
};

// A stand-in for the upgrades store.
class StubUpgradeValues final : public Modules::ArcadeIdleMechanic::IUpgradeValues {
public:
    // An id without a value reads as 0. The map is searched on each call, so a test may change a
    // value between frames.
    float GetUpgradeValue(int upgradeId) const override {
        auto found = values.find(upgradeId);
        return found != values.end() ? found->second : 0.0f;
    }
    std::unordered_map<int, float> values;
};

// Plain data for MakeZone, which reads it once; changing it afterwards does nothing to a zone
// already built.
struct ZoneSetup {
    int id = 0;
    std::string name = "Zone";
    glm::vec3 position{0.0f};
    // Ignored when box is set.
    float radius = 1.0f;
    std::optional<glm::vec3> box{};  // a box pad of this size instead of a sphere
    bool inventory = true;
    bool safe = false;  // a safe zone with a circle of light
    // Used only when safe is true.
    float lightRadius = 4.0f;
    std::vector<int> stages{};                       // stage percents, an object each
    std::vector<platform::SceneObject*> guarded{};   // bound objects locked with the zone
    std::vector<platform::SceneObject*> external{};  // objects shown once it opens
    // The zone's object starts inactive and binds when it becomes active, as a level binds a
    // gate that another gate reveals.
    bool waiting = false;
};

// A built zone and the pieces its view drives.
struct Zone {
    // Stays default constructed for a waiting zone, because MakeZone returns before any entity
    // exists. PayStep, Last and Interacting use this field, so they need a zone that was spawned
    // at once.
    Entity entity;
    // This and the pointers below are borrowed: the scene tree owns the objects and their
    // components. The light, mask and circleVfx pointers stay null unless the setup was safe.
    platform::SceneObject* object = nullptr;
    ZoneUnlockProgressComponent* progress = nullptr;
    platform::Text* text = nullptr;
    platform::Image* fill = nullptr;
    CountingEffect* unlockVfx = nullptr;
    platform::SceneObject* lockVisual = nullptr;
    platform::SceneObject* unlockVisual = nullptr;
    std::vector<platform::SceneObject*> stages;
    LightComponent* light = nullptr;
    platform::SceneObject* mask = nullptr;
    CountingEffect* circleVfx = nullptr;
};

class UnlockableZoneFixture : public arcade_tests::ArcadeFixture {
protected:
    using SpawnRequest = Modules::ArcadeIdleMechanic::SpawnResourceSignal;
    using TransferRequest = Modules::ArcadeIdleMechanic::TransferResourceSignal;

    // The upgrade source is global and gets the address of a member of this fixture, so TearDown
    // has to take it back.
    void SetUp() override {
        ArcadeFixture::SetUp();
        Modules::MV::RegisterGameTypes();
        Modules::ArcadeIdleMechanic::UpgradeValues::SetSource(&upgrades);
    }
    void TearDown() override {
        // Cleared while upgrades still exists; otherwise the global source would keep pointing at
        // a destroyed member.
        Modules::ArcadeIdleMechanic::UpgradeValues::SetSource(nullptr);
        ArcadeFixture::TearDown();
    }

    // The prices of the level's zones; the save holder is loaded as the mechanic's first start
    // would load it (a saved remaining cost, if any, stays), before any zone binds.
    void Unlockables(const std::map<int, UnlockableParameter>& parameters,
                     float interactionTime = 0.5f, float stepDuration = 0.25f) {
        Run();
        // Zones receive this pointer when they are built, so a second call does not hand the new
        // config to existing zones. With the default times and frames of kDt, 0.5 seconds is 4
        // frames and 0.25 seconds is 2.
        unlockables = std::make_shared<Modules::ArcadeIdleMechanic::UnlockablesConfig>();
        unlockables->SetName("unlockables");
        unlockables->_interactionTime = interactionTime;
        unlockables->_unlockStepDuration = stepDuration;
        for (const auto& [id, parameter] : parameters) {
            unlockables->_unlockableParameters[id] = parameter;
        }
        // The loader is one shared instance that outlives a single test, so it is reset before it
        // loads. Load gets a raw pointer, and the fixture's unlockables member keeps that config
        // alive.
        IdleGameSaveLoader::Instance().ResetForTests();
        IdleGameSaveLoader::Instance().Load(unlockables.get(), nullptr);
        IdleGameSaveLoader::Instance().IsFirstLaunch = false;
    }
    // Sets just these three fields; the rest of the parameter keeps its defaults.
    static UnlockableParameter Price(ResourceType kind, int cost, int steps) {
        UnlockableParameter parameter;
        parameter.resourceType = kind;
        parameter.unlockCost = cost;
        parameter.stepsToUnlock = steps;
        return parameter;
    }

    // The mechanic's group, the zones' systems in their order, the recorder, then the
    // end-of-frame removals; a gameplay state unless told otherwise.
    void StartGame(bool gameplay = true) {
        Run();
        wallets = std::make_unique<Modules::Shared::WalletsFacade>(3, &world);
        // The provider's configs are filled in before GetSystems is called, so Unlockables must
        // already have run or the unlockables asset would be null.
        provider.resourcesConfig.address = "configs/resources";
        provider.resourcesConfig.asset = config;
        provider.unlockablesConfig.address = "configs/unlockables";
        provider.unlockablesConfig.asset = unlockables;
        root = std::make_unique<platform::ecs::Systems>(world, "root");
        auto endFrame = std::make_unique<platform::ecs::Systems>(world, "endFrame");
        // The provider gets endFrame by reference, so this call must come before endFrame is moved
        // into root below.
        root->Add(provider.GetSystems(world, *endFrame, *root));
        auto zones = std::make_unique<platform::ecs::Systems>(world, "MVGame");
        zones->Add<ZoneInteractionProcessing>()
            .Add<StartInteractionProcessing>()
            .Add<InteractionTimerProcessing>()
            .Add<EndInteractionProcessing>()
            .Add<SpendResourcesForUnlockProcessing>()
            .Add<SafeZoneUnlockProcessing>();
        // Only the zones' own signals are listed here. They last until endFrame runs, so one added
        // before a step is visible to the whole frame.
        endFrame->OneFrame<StartInteractionSignal>()
            .OneFrame<EndInteractionSignal>()
            .OneFrame<ActivateZoneSignal>();
        root->Add(std::move(zones));
        // The place matters: ahead of the zones' systems the recorder would miss what they signal
        // in this frame, and after endFrame it would find the signals removed.
        root->Add(std::make_unique<ZoneSignalRecorder>(frames));
        root->Add(std::move(endFrame));
        // Injection comes before Init, so the systems have their dependencies when they start. The
        // wallets are passed by reference and must live as long as root is used.
        root->Inject(time).Inject(*wallets);
        root->Init();
        if (gameplay) {
            Modules::Core::StateFactory::CreateState<Modules::Core::GamePlayState>(world);
        }
    }

    // Without a parent the object becomes a root of the active scene. Ownership moves into the
    // tree, so the reference is taken from what the tree returns and not from the emptied pointer.
    platform::SceneObject& NewObject(const std::string& name, const glm::vec3& position = {},
                                     platform::SceneObject* parent = nullptr) {
        auto object = std::make_unique<platform::SceneObject>(name);
        platform::SceneObject& added =
            parent != nullptr ? parent->AddChild(std::move(object))
                              : Run().Scenes().ActiveScene()->AddRoot(std::move(object));
        added.GetTransform().SetPosition(position);
        return added;
    }
    // AddComponent puts a component on the scene object only; this also enters it in the element's
    // list. The makers finish that list before they spawn or bind the element.
    template <class T>
    static void List(Modules::Core::ViewElement& element, T& component) {
        element._components.push_back(platform::Ref<Modules::Core::ViewComponent>(&component));
    }
    Modules::ArcadeIdleMechanic::InventoryComponent& AddInventory(platform::SceneObject& object,
                                                                  const std::string& id) {
        auto& inventory = object.AddComponent<Modules::ArcadeIdleMechanic::InventoryComponent>();
        // The id is whatever name the caller passes, so two objects given the same name get the
        // same inventory id.
        inventory.fixedInventoryId = id;
        inventory.resourceTypeIdsOfWhatInventoryCanStore = {ResourceType::Money,
                                                            ResourceType::Supplies};
        inventory.resourcesConfig.address = "configs/resources";
        inventory.resourcesConfig.asset = config;
        return inventory;
    }

    // An object bound to an entity of its own, for a zone to guard.
    platform::SceneObject& MakeBound(const std::string& name) {
        platform::SceneObject& object = NewObject(name);
        object.AddComponent<Modules::Core::ViewElement>().Spawn(world.NewEntity(), world);
        return object;
    }
    // The object must already be bound, as MakeBound leaves it, because the reference component is
    // dereferenced without a check.
    static Entity EntityOf(const platform::SceneObject& object) {
        return object.GetComponent<Modules::Core::EntityRef>()->Entity;
    }

    // The player (or, with player = false, another interactor) as a point with a small sphere;
    // with `stack` it carries its units in a stack with one pile, as the game's player does.
    Entity MakeInteractor(const glm::vec3& position, bool player = true, bool inventory = true,
                          bool stack = false, platform::PhysicsBody** body = nullptr) {
        // The counter is shared by all calls in the process, so names never repeat: player1, then
        // carrier2. The inventory id is taken from the name and is unique too. The number depends
        // on what was created earlier, so a test should not spell the name out.
        static int count = 0;
        platform::SceneObject& object =
            NewObject((player ? "player" : "carrier") + std::to_string(++count), position);
        object.AddComponent<platform::SphereCollider>().radius = 0.25f;
        auto& element = object.AddComponent<Modules::Core::ViewElement>();
        List(element, object.AddComponent<Modules::ArcadeIdleMechanic::ZoneInteractorComponent>());
        List(element, object.AddComponent<Modules::ArcadeIdleMechanic::ColliderRef>());
        if (player) {
            List(element,
                 object.AddComponent<Modules::ArcadeIdleMechanic::PlayerInteractorComponent>());
        }
        if (inventory) {
            List(element, AddInventory(object, object.Name()));
        }
        if (stack) {
            List(element, object.AddComponent<Modules::ArcadeIdleMechanic::StackResourceStorage>());
            auto& pile = object.AddComponent<
                Modules::ArcadeIdleMechanic::PileResourceStorageVisualizationComponent>();
            // The pile hangs on a child object, so it moves along with its carrier.
            pile.piles.emplace_back(&NewObject("back", {}, &object));
            List(element, pile);
        }
        // The pointer is both switch and result: null means no physics body, otherwise the new
        // body is written through it. The object keeps ownership.
        if (body != nullptr) {
            *body = &object.AddComponent<platform::PhysicsBody>();
            (*body)->bodyType = platform::BodyType::Kinematic;
            auto& bodyRef = object.AddComponent<Modules::Core::PhysicsBodyRef>();
            bodyRef._rb = platform::Ref<platform::PhysicsBody>(*body);
            List(element, bodyRef);
        }
        // Spawning comes last, once all the optional components above are listed.
        const Entity interactor = world.NewEntity();
        element.Spawn(interactor, world);
        return interactor;
    }
    // The player with a kinematic physics body, as the game's player walks.
    Entity MakeWalkingPlayer(const glm::vec3& position, platform::PhysicsBody*& body) {
        return MakeInteractor(position, true, true, false, &body);
    }

    // Expects Unlockables to have been called, since the template and the progress component both
    // take the current config. Everything is attached and listed before the zone is spawned or
    // left waiting.
    Zone MakeZone(const ZoneSetup& setup) {
        Zone zone;
        platform::SceneObject& object = NewObject(setup.name, setup.position);
        zone.object = &object;
        if (setup.box) {
            object.AddComponent<platform::BoxCollider>().size = *setup.box;
        } else {
            object.AddComponent<platform::SphereCollider>().radius = setup.radius;
        }
        // The collider added just above is the only one on the object, so front() finds it whether
        // it is a box or a sphere.
        object.GetComponents<platform::Collider>().front()->isTrigger = true;
        auto& element = object.AddComponent<UnlockableZoneTemplate>();
        element._unlockablesConfig.asset = unlockables;
        List(element, object.AddComponent<Modules::ArcadeIdleMechanic::ColliderRef>());

        auto& progress = object.AddComponent<ZoneUnlockProgressComponent>();
        zone.progress = &progress;
        progress._unlockablesConfig.asset = unlockables;
        progress._unlockableId = setup.id;
        zone.text = &NewObject("Cost", {}, &object).AddComponent<platform::Text>();
        progress._remainingCostText = zone.text;
        zone.fill = &NewObject("Fill", {}, &object).AddComponent<platform::Image>();
        // Starts empty, so any fill a test sees was put there by the zone's code.
        zone.fill->fillAmount = 0.0f;
        progress._progressFill = zone.fill;
        zone.unlockVfx = &NewObject("UnlockVfx", {}, &object).AddComponent<CountingEffect>();
        progress._unlockVfx = zone.unlockVfx;
        zone.lockVisual = &NewObject("Locked", {}, &object);
        zone.unlockVisual = &NewObject("Opened", {}, &object);
        progress._lockVisual = {zone.lockVisual};
        progress._unlockVisual = {zone.unlockVisual};
        // Objects are made in the order of setup.stages, so zone.stages[i] belongs to
        // setup.stages[i]: percents 30 and 100 give Stage30 and Stage100.
        for (int percent : setup.stages) {
            platform::SceneObject& stage =
                NewObject("Stage" + std::to_string(percent), {}, &object);
            zone.stages.push_back(&stage);
            progress._stady.push_back({percent, &stage});
        }
        // Guarded objects go in the list for objects with entity references, so they should be
        // bound first, for example by MakeBound. The external ones below are plain scene objects.
        for (platform::SceneObject* guarded : setup.guarded) {
            progress._externalEntityRefObjectsToUnlock.emplace_back(guarded);
        }
        for (platform::SceneObject* external : setup.external) {
            progress._externalObjectsToUnlock.emplace_back(external);
        }
        List(element, progress);

        if (setup.inventory) {
            // The zone's name doubles as its inventory id. Two zones left with the default name
            // would share the id "Zone", so give zones with inventories distinct names.
            List(element, AddInventory(object, setup.name));
        }
        if (setup.safe) {
            List(element, object.AddComponent<SafeZoneViewComponent>());
            auto& light = object.AddComponent<LightComponent>();
            zone.light = &light;
            light._radius = setup.lightRadius;
            zone.mask = &NewObject("CircleMask", {}, &object);
            light._circleMask = zone.mask;
            zone.circleVfx = &NewObject("CircleVfx", {}, &object).AddComponent<CountingEffect>();
            light._circleVfx = zone.circleVfx;
            List(element, light);
        }
        if (setup.waiting) {
            // Deactivated before the binding is requested, as an object still active at that point
            // would not have to wait.
            object.SetActive(false);
            element.BindWhenActive(world);
            return zone;
        }
        zone.entity = world.NewEntity();
        element.Spawn(zone.entity, world);
        return zone;
    }

    // Steps for `seconds` of frames of kDt.
    void StepFor(float seconds) {
        // The half frame taken off the limit rounds to the nearest frame instead of up. For 0.5
        // seconds the limit is 0.4375, so t runs 0, 0.125, 0.25, 0.375: 4 frames. For 0.3 seconds
        // it is 0.2375, which gives 2 frames, where a plain t < seconds would give 3.
        for (float t = 0.0f; t < seconds - kDt * 0.5f; t += kDt) {
            Step(kDt);
        }
    }
    // One frame in which the zone's countdown ran out for `by`.
    void PayStep(const Zone& zone, Entity by) {
        // Adds the signal by hand, without waiting for a countdown. If the zone already carries
        // one, the entity joins its list, so several interactors can pay in the same frame.
        world.GetOrAdd<ActivateZoneSignal>(zone.entity).ActivatedBy.push_back(by);
        Step(kDt);
    }

    // Needs at least one recorded frame. Indexing inserts an empty entry for a zone that was not
    // recorded, so such a zone reads as quiet. Do not keep the reference across a step, because
    // the growing vector may relocate its records.
    const ZoneFrame& Last(const Zone& zone) { return frames.back().zones[zone.entity]; }
    // The frames (0-based, counted from the group's start) in which `by` activated the zone.
    std::vector<int> ActivationFrames(const Zone& zone, Entity by) {
        std::vector<int> result;
        // An index appears once even if the entity is listed twice in that frame. When all steps
        // are kDt, index i ends at (i + 1) * 0.125 seconds, so index 3 is the frame that completes
        // 0.5 seconds.
        for (size_t i = 0; i < frames.size(); ++i) {
            auto found = frames[i].zones.find(zone.entity);
            if (found != frames[i].zones.end() &&
                std::find(found->second.activated.begin(), found->second.activated.end(), by) !=
                    found->second.activated.end()) {
                result.push_back(static_cast<int>(i));
            }
        }
        return result;
    }
    // Gives the state as it is now, not a recorded one, and the zone must have the list component.
    // Copy the result to compare it across steps.
    const std::vector<Entity>& Interacting(const Zone& zone) {
        return world.Get<CurrentlyInteractingList>(zone.entity).Interactors;
    }
    // Sets the transform directly, even for a player with a physics body. The entity needs a scene
    // view, so it must have been spawned from an object.
    void MoveTo(Entity entity, const glm::vec3& position) {
        world.Get<Modules::Core::SceneView>(entity).SceneObject->GetTransform().SetPosition(
            position);
    }
    // Shared with the provider and the zones, and null until Unlockables is called.
    std::shared_ptr<Modules::ArcadeIdleMechanic::UnlockablesConfig> unlockables;
    StubUpgradeValues upgrades;
    // Never cleared here, so indexes keep counting from the first run of the group.
    std::vector<FrameRecord> frames;
};

}  // namespace unlockable_zone_tests
