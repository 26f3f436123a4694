/*
 * Checks how scene objects are bound to entities and how physics contacts turn up as components on
 * those entities. The binding tests spawn a ViewElement straight into a local world and compare
 * the entity's components with the scene object. The physics tests use the world of an EcsStartup
 * host instead, step frames until a contact happens, and read the log that a recording system
 * copied from the short-lived event components. Their setup has a fixed order: register types,
 * initialise the app container, fill the host's provider list while it is inactive, then activate
 * it.
 */
#include <gtest/gtest.h>

#include "core/core_types.h"
#include "core/ecs_host/ecs_startup.h"
#include "core/physics_events/physics_events.h"
#include "core/view_binding/entity_ref.h"
#include "core/view_binding/scene_view.h"
#include "core/view_binding/view_element.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_body.h"
#include "support/runtime_fixture.h"

namespace Modules::Core {
namespace {

using platform::ecs::Entity;
using platform::ecs::World;

// Tells which view wrote last, because every MarkView bound to the same entity overwrites the same
// component.
struct Mark {
    std::string by;
};

// Writes a Mark with its name; records the order of calls.
class MarkView : public ViewComponent {
public:
    std::string name;
    std::vector<std::string>* order = nullptr;
    void EntityInit(Entity entity, World& world, bool parentOnScene) override {
        EXPECT_TRUE(parentOnScene);
        // GetOrAdd lets several views of one entity write here in turn; the last call decides the
        // value.
        world.GetOrAdd<Mark>(entity).by = name;
        if (order != nullptr) {
            order->push_back(name);
        }
    }
};

class BindingTest : public testing_support::RuntimeFixture {
protected:
    void SetUp() override {
        RuntimeFixture::SetUp();
        RegisterCoreTypes();
    }
    World world;
};

TEST_F(BindingTest, SpawnBindsOnceInListOrder) {
    platform::SceneObject& object = AddObject("Unit");
    auto& element = object.AddComponent<ViewElement>();
    std::vector<std::string> order;
    auto& second = object.AddComponent<MarkView>();
    second.name = "second";
    second.order = &order;
    auto& first = object.AddComponent<MarkView>();
    first.name = "first";
    first.order = &order;
    auto& unlisted = object.AddComponent<MarkView>();
    unlisted.name = "unlisted";
    unlisted.order = &order;
    // The list runs against the order in which the components were added, so following the
    // component order would give "second" first. The third view is left out to show that being on
    // the object is not enough to be called.
    element._components = {platform::Ref<ViewComponent>(&first),
                           platform::Ref<ViewComponent>(&second)};

    Entity entity = world.NewEntity();
    element.Spawn(entity, world);
    EXPECT_EQ(order, (std::vector<std::string>{"first", "second"}));
    // Both listed views wrote the same Mark, and "second" came last in the list.
    EXPECT_EQ(world.Get<Mark>(entity).by, "second");
    ASSERT_NE(object.GetComponent<EntityRef>(), nullptr);
    EXPECT_EQ(object.GetComponent<EntityRef>()->Entity, entity);
    EXPECT_EQ(world.Get<SceneView>(entity).SceneObject.Get(), &object);
    EXPECT_EQ(world.Get<SceneView>(entity).Transform, &object.GetTransform());
    // Looked up before any frame has passed, so the removal is visible as soon as Spawn returns.
    // The element reference must not be used from here on.
    EXPECT_EQ(object.GetComponent<ViewElement>(), nullptr) << "the element removes itself";
    // A frame gives any delayed destruction time to happen before the object is checked.
    Frame();
    EXPECT_FALSE(object.IsDestroyed()) << "the scene object stays";
}

TEST_F(BindingTest, NestedElementsBecomeTheirOwnEntities) {
    platform::SceneObject& outer = AddObject("Outer");
    platform::SceneObject& inner = outer.AddChild(std::make_unique<platform::SceneObject>("Inner"));
    auto& outerElement = outer.AddComponent<ViewElement>();
    auto& innerElement = inner.AddComponent<ViewElement>();
    auto& innerView = inner.AddComponent<MarkView>();
    innerView.name = "inner";
    innerElement._components = {platform::Ref<ViewComponent>(&innerView)};

    Entity outerEntity = world.NewEntity();
    Entity innerEntity = world.NewEntity();
    // The outer element has an empty list and is spawned first, so if it also took in the child's
    // views, a Mark would show up on its entity.
    outerElement.Spawn(outerEntity, world);
    innerElement.Spawn(innerEntity, world);
    EXPECT_FALSE(world.Has<Mark>(outerEntity)) << "an empty list still binds, and only its own";
    EXPECT_TRUE(world.Has<SceneView>(outerEntity));
    EXPECT_EQ(world.Get<Mark>(innerEntity).by, "inner");
    // The search begins at the object it is given: Inner has an entity of its own, so the one on
    // Outer is not reached.
    EXPECT_EQ(FindEntityInParents(&inner), innerEntity);
}

TEST_F(BindingTest, DroppingSceneViewDestroysTheSceneObjectInTheSameFrame) {
    struct Case {
        const char* name;
        void (*drop)(World&, Entity);
    };
    // The lambdas capture nothing, which lets them convert to the plain function pointers in Case.
    const Case cases[] = {
        {"entity destroyed", [](World& w, Entity e) { w.DelEntity(e); }},
        {"component removed", [](World& w, Entity e) { w.Del<SceneView>(e); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        platform::SceneObject& object = AddObject("Unit");
        // Taken before the drop, because the Ref can be asked whether its object is gone, while
        // the plain reference cannot.
        platform::Ref<platform::SceneObject> ref(&object);
        auto& element = object.AddComponent<ViewElement>();
        Entity entity = world.NewEntity();
        // A second component, so that the removal case does not take the last one off the entity.
        world.Add<Mark>(entity);
        element.Spawn(entity, world);
        c.drop(world, entity);
        EXPECT_FALSE(ref) << "seen at once";
        Frame();
        // Both cases use the name "Unit", so an object left over from the first case would make
        // the second one fail as well.
        EXPECT_EQ(ActiveScene().Find("Unit"), nullptr) << "gone by the end of the frame";
    }
}

TEST_F(BindingTest, DestroyingTheSceneObjectLeavesTheEntity) {
    platform::SceneObject& object = AddObject("Unit");
    auto& element = object.AddComponent<ViewElement>();
    Entity entity = world.NewEntity();
    element.Spawn(entity, world);
    // The opposite direction from the test above: here the scene object goes first, and the entity
    // keeps a SceneView whose reference now yields null.
    Run().Scenes().Destroy(object);
    Frame();
    EXPECT_TRUE(world.IsAlive(entity));
    EXPECT_EQ(world.Get<SceneView>(entity).SceneObject.Get(), nullptr);
}

// Counts Collidied and Triggered as the frame-update group sees them.
struct EventLog {
    std::vector<std::pair<Entity, Entity>> collisions;  // (self, other)
    std::vector<std::pair<Entity, Entity>> triggers;
    // Runs parallel to collisions: the entry at an index names the object of the collision at that
    // index, or is "none" if the collision carried no object.
    std::vector<std::string> colliders;
};

// Copies the events of each run into a log it does not own. The log has to outlive the system,
// since only a reference is held.
class EventRecorder : public platform::ecs::IRunSystem {
public:
    explicit EventRecorder(EventLog& log) : _log(log) {}
    void Resolve(platform::ecs::Resolver& resolver) override {
        // The filters are looked up once and kept by address; Run then walks whatever entities
        // match at that moment.
        _collided = &resolver.Filter<Collidied>().End();
        _triggered = &resolver.Filter<Triggered>().End();
        _world = &resolver.GetWorld();
    }
    void Run() override {
        for (Entity e : *_collided) {
            // The values are copied out during the run because the component is gone once the
            // group has finished.
            const Collidied& c = _world->Get<Collidied>(e);
            _log.collisions.push_back({e, c.Other});
            _log.colliders.push_back(c.Collision.object ? c.Collision.object->Name() : "none");
        }
        for (Entity e : *_triggered) {
            _log.triggers.push_back({e, _world->Get<Triggered>(e).Other});
        }
    }

private:
    EventLog& _log;
    platform::ecs::Filter* _collided = nullptr;
    platform::ecs::Filter* _triggered = nullptr;
    World* _world = nullptr;
};

// Keeps the log in the component rather than in the system, so a test can read it through the
// provider without reaching into the host's groups.
class RecorderProvider : public platform::SceneComponent, public ISystemsProvider {
public:
    EventLog log;
    std::unique_ptr<platform::ecs::Systems> GetSystems(World& world, platform::ecs::Systems&,
                                                       platform::ecs::Systems&) override {
        auto group = std::make_unique<platform::ecs::Systems>(world, "Recorder");
        group->Add<EventRecorder>(log);
        return group;
    }
};

class PhysicsEventsTest : public BindingTest {
protected:
    void SetUp() override {
        BindingTest::SetUp();
        // The host builds nothing when it is activated without an initialised app container, so
        // this has to come first.
        AddObject("App").AddComponent<AppContainer>().Init();
        platform::SceneObject& hostObject = AddObject("Host");
        // Activation is what makes the host build, so it stays inactive until its provider list is
        // complete.
        hostObject.SetActive(false);
        host = &hostObject.AddComponent<EcsStartup>();
        recorder = &hostObject.AddComponent<RecorderProvider>();
        events.SetName("PhysicsEvents");
        // The host keeps the list order in its update group, so the recorder's systems stand
        // behind whatever the events provider adds.
        host->_systemProviders = {platform::Ref<platform::Object>(&events),
                                  platform::Ref<platform::Object>(recorder)};
        hostObject.SetActive(true);
    }
    // The app container is reached through a static instance, which would otherwise carry over
    // into the next test.
    void TearDown() override { AppContainer::ResetInstance(); }

    // A bound unit with a dynamic body, a sphere and both listeners.
    Entity MakeUnit(const std::string& name, glm::vec3 position, bool trigger = false) {
        platform::SceneObject& object = AddObject(name);
        object.GetTransform().SetPosition(position);
        auto& element = object.AddComponent<ViewElement>();
        auto& body = object.AddComponent<platform::PhysicsBody>();
        auto& sphere = object.AddComponent<platform::SphereCollider>();
        sphere.isTrigger = trigger;
        auto& bodyRef = object.AddComponent<PhysicsBodyRef>();
        // Set before Spawn, because BodyOf later reads the body from the component that binding
        // puts on the entity.
        bodyRef._rb = platform::Ref<platform::PhysicsBody>(&body);
        auto& collisions = object.AddComponent<CollisionListener>();
        auto& triggers = object.AddComponent<TriggerListener>();
        element._components = {platform::Ref<ViewComponent>(&bodyRef),
                               platform::Ref<ViewComponent>(&collisions),
                               platform::Ref<ViewComponent>(&triggers)};
        // Uses the host's world, not the fixture's own member named world: the recorder watches
        // the host's world and would miss entities made elsewhere.
        Entity entity = host->GetWorld()->NewEntity();
        element.Spawn(entity, *host->GetWorld());
        return entity;
    }
    // Works for entities from MakeUnit, which have a PhysicsBodyComponent with a body set. There
    // is no check for other entities.
    platform::PhysicsBody& BodyOf(Entity entity) {
        return *host->GetWorld()->Get<PhysicsBodyComponent>(entity).Body;
    }

    PhysicsEventsProvider events;
    EcsStartup* host = nullptr;
    RecorderProvider* recorder = nullptr;
};

TEST_F(PhysicsEventsTest, AContactReachesBothEntitiesOnceWithTheOtherEntity) {
    Entity a = MakeUnit("A", {0, 0, 0});
    Entity b = MakeUnit("B", {3, 0, 0});
    BodyOf(a).SetVelocity({10, 0, 0});
    // Stops in the first frame that logs a contact. The limit turns a missing contact into a
    // failure instead of an endless loop: at 10 units a second, 30 frames of 1/60 s cover 5 units,
    // more than the 3 between the centres.
    for (int i = 0; i < 30 && recorder->log.collisions.empty(); ++i) {
        Frame();
    }
    ASSERT_EQ(recorder->log.collisions.size(), 2u);
    // One contact gives two entries, one for each side, with self and other swapped.
    EXPECT_EQ(recorder->log.collisions[0], std::make_pair(a, b));
    EXPECT_EQ(recorder->log.collisions[1], std::make_pair(b, a));
    EXPECT_FALSE(host->GetWorld()->Has<Collidied>(a)) << "gone after the group's run";
    // The units may still be touching in this frame; the log must not grow, since only the start
    // of the contact counts.
    Frame();
    EXPECT_EQ(recorder->log.collisions.size(), 2u) << "seen once";
}

TEST_F(PhysicsEventsTest, AContactWithAnUnboundObjectHasANullOther) {
    Entity a = MakeUnit("A", {0, 0, 0});
    platform::SceneObject& wall = AddObject("Wall");
    wall.GetTransform().SetPosition({2, 0, 0});
    // The wall gets a collider but no ViewElement, so it has no entity. It can neither be named as
    // the other side nor receive an event of its own, which is why one entry is expected below,
    // not two.
    wall.AddComponent<platform::BoxCollider>();
    BodyOf(a).SetVelocity({10, 0, 0});
    for (int i = 0; i < 30 && recorder->log.collisions.empty(); ++i) {
        Frame();
    }
    ASSERT_EQ(recorder->log.collisions.size(), 1u);
    EXPECT_EQ(recorder->log.collisions[0].second, platform::ecs::NullEntity);
    EXPECT_EQ(recorder->log.colliders[0], "Wall");
}

TEST_F(PhysicsEventsTest, TheOtherEntityIsFoundOnTheNearestAncestor) {
    Entity a = MakeUnit("A", {0, 0, 0});
    Entity carrier = host->GetWorld()->NewEntity();
    platform::SceneObject& parent = AddObject("Carrier");
    // Only the parent is bound to an entity, and it has no collider. The child made next has a
    // collider and no entity, so a hit on the child has to be resolved by walking up to the
    // parent.
    parent.AddComponent<ViewElement>().Spawn(carrier, *host->GetWorld());
    platform::SceneObject& shield =
        parent.AddChild(std::make_unique<platform::SceneObject>("Shield"));
    shield.GetTransform().SetPosition({2, 0, 0});
    shield.AddComponent<platform::SphereCollider>();
    BodyOf(a).SetVelocity({10, 0, 0});
    for (int i = 0; i < 30 && recorder->log.collisions.empty(); ++i) {
        Frame();
    }
    ASSERT_FALSE(recorder->log.collisions.empty());
    EXPECT_EQ(recorder->log.collisions[0].second, carrier);
}

TEST_F(PhysicsEventsTest, TwoContactsInOneFrameLeaveTheSecond) {
    Entity a = MakeUnit("A", {0, 0, 0});
    Entity left = MakeUnit("Left", {-1.2f, 0, 0});
    Entity right = MakeUnit("Right", {1.2f, 0, 0});
    (void)left;
    (void)right;
    // Left and Right start 1.2 from A on opposite sides and approach at the same speed, so both
    // contacts are due in the same frame.
    BodyOf(left).SetVelocity({5, 0, 0});
    BodyOf(right).SetVelocity({-5, 0, 0});
    for (int i = 0; i < 30 && recorder->log.collisions.empty(); ++i) {
        Frame();
    }
    // The loop stopped at the first frame with a contact, so the log covers that frame alone. Left
    // and Right have entries of their own, hence the filter on A.
    std::vector<Entity> othersOfA;
    for (auto [self, other] : recorder->log.collisions) {
        if (self == a) {
            othersOfA.push_back(other);
        }
    }
    ASSERT_EQ(othersOfA.size(), 1u) << "one Collidied per entity and frame";
    // Either neighbour is accepted, so the test does not depend on the order in which the physics
    // step reports the two contacts.
    EXPECT_TRUE(othersOfA[0] == left || othersOfA[0] == right);
}

TEST_F(PhysicsEventsTest, ATriggerEntryGivesTriggered) {
    // The zone is made before A, and its entry is also expected first in the log.
    Entity zone = MakeUnit("Zone", {2, 0, 0}, true);
    Entity a = MakeUnit("A", {0, 0, 0});
    BodyOf(zone).SetVelocity({0, 0, 0});
    BodyOf(a).SetVelocity({10, 0, 0});
    for (int i = 0; i < 30 && recorder->log.triggers.empty(); ++i) {
        Frame();
    }
    // Both units have a trigger listener, so a single overlap is logged from each side although
    // only the zone's collider is a trigger.
    ASSERT_EQ(recorder->log.triggers.size(), 2u);
    EXPECT_EQ(recorder->log.triggers[0], std::make_pair(zone, a));
    EXPECT_EQ(recorder->log.triggers[1], std::make_pair(a, zone));
    EXPECT_TRUE(recorder->log.collisions.empty()) << "triggers do not collide";
}

TEST_F(PhysicsEventsTest, AListenerWhoseEntityIsGoneDoesNothing) {
    Entity a = MakeUnit("A", {0, 0, 0});
    platform::SceneObject* object = ActiveScene().Find("A");
    // Fetched while the unit is still bound, because the listener is called by hand after its
    // entity is gone.
    auto* listener = object->GetComponent<CollisionListener>();
    host->GetWorld()->Del<SceneView>(a);  // keep the object alive, drop nothing else
    host->GetWorld()->DelEntity(a);
    platform::Collision collision;
    listener->OnCollisionEnter(collision);
    // The late callback must not bring an entity back, neither the old one nor a new one to hold
    // the event.
    EXPECT_EQ(host->GetWorld()->EntityCount(), 0u);
}

}  // namespace
}  // namespace Modules::Core
