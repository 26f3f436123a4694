/*
 * Exercises the entity and component store: handles that go stale, pools that add and remove
 * components, hooks that reset them, reserved room and the JSON dump. A handle pairs an index with
 * a generation, so a reused slot does not revive old handles. An entity ends when it is deleted or
 * when its last component is removed. The reserve tests replay one fixed run of operations in
 * several worlds and compare all that it leaves behind.
 */
#include "platform/ecs/world.h"

#include <gtest/gtest.h>

#include <vector>

namespace platform::ecs {
namespace {

struct Position {
    float x = 0;
};
struct Velocity {
    float x = 0;
};
struct Frozen {};

// A component with a reset hook that counts its calls and clears itself.
struct Hooked {
    int value = 0;
};
// Shared by the tests in this program, so a test must zero it just before the step it measures.
int g_resetCalls = 0;
void ResetComponent(Hooked& hooked) {
    ++g_resetCalls;
    hooked.value = 0;
}

// Destroys another entity when reset, as a binding to an outside object may.
struct Linked {
    World* world = nullptr;
    Entity other;
};
void ResetComponent(Linked& link) {
    // The hook also runs on a fresh slot, before anyone has set the world, so null must be
    // expected here.
    if (link.world != nullptr) {
        link.world->DelEntity(link.other);
    }
    // Clears the link, so a later reset of the same slot does not destroy the other entity again.
    link = Linked{};
}

TEST(EntityTest, DestroyedHandleStaysDeadAfterSlotReuse) {
    World world;
    Entity first = world.NewEntity();
    world.Add<Position>(first);
    EXPECT_TRUE(world.IsAlive(first));

    world.DelEntity(first);
    EXPECT_FALSE(world.IsAlive(first));

    Entity second = world.NewEntity();
    EXPECT_EQ(second.index, first.index) << "the free slot is reused";
    // The index is the same, so the generation is all that tells the two handles apart.
    EXPECT_NE(second.generation, first.generation);
    EXPECT_TRUE(world.IsAlive(second));
    EXPECT_FALSE(world.IsAlive(first));
    EXPECT_FALSE(world.IsAlive(NullEntity));
    world.DelEntity(first);  // a dead handle is ignored
    EXPECT_TRUE(world.IsAlive(second));
}

TEST(EntityTest, StaleHandleCannotTouchTheNewOwnerOfItsSlot) {
    World world;
    Entity old = world.NewEntity();
    world.Add<Position>(old);
    world.DelEntity(old);
    Entity fresh = world.NewEntity();
    world.Add<Position>(fresh).x = 7;

    // Removing through a stale handle is ignored without an error, whereas adding through one
    // raises it.
    world.Del<Position>(old);
    EXPECT_TRUE(world.Has<Position>(fresh));
    EXPECT_THROW(world.Add<Velocity>(old), EcsError);
}

TEST(EntityTest, EntityCeasesWhenItsLastComponentIsRemoved) {
    World world;
    Entity e = world.NewEntity();
    world.Add<Position>(e);
    world.Add<Velocity>(e);
    world.Del<Position>(e);
    EXPECT_TRUE(world.IsAlive(e));
    EXPECT_EQ(world.ComponentCount(e), 1);
    world.Del<Velocity>(e);
    EXPECT_FALSE(world.IsAlive(e));
    EXPECT_EQ(world.EntityCount(), 0u);
}

// Having no components ends an entity only when the last one is removed; one that never had any
// stays.
TEST(EntityTest, NewEntityWithoutComponentsLivesUntilDeleted) {
    World world;
    Entity e = world.NewEntity();
    EXPECT_TRUE(world.IsAlive(e));
    world.DelEntity(e);
    EXPECT_FALSE(world.IsAlive(e));
}

TEST(PoolTest, AddGetHasDelAndGetOrAdd) {
    World world;
    Entity e = world.NewEntity();
    Pool<Position>& positions = world.GetPool<Position>();
    EXPECT_FALSE(positions.Has(e));
    positions.Add(e).x = 2;
    EXPECT_TRUE(positions.Has(e));
    EXPECT_EQ(positions.Get(e).x, 2);
    EXPECT_EQ(positions.GetOrAdd(e).x, 2) << "get-or-add returns the existing component";
    // The component is absent here, so this call adds it. It also keeps the entity alive when
    // Position is removed below.
    world.GetOrAdd<Velocity>(e).x = 5;
    EXPECT_EQ(world.Get<Velocity>(e).x, 5);
    positions.Del(e);
    EXPECT_FALSE(positions.Has(e));
    positions.Del(e);  // removing an absent component does nothing
    EXPECT_TRUE(world.IsAlive(e));
}

TEST(PoolTest, MisuseIsReported) {
    World world;
    Entity e = world.NewEntity();
    world.Add<Position>(e);
    EXPECT_THROW(world.Add<Position>(e), EcsError);
    // The entity is alive but has no Velocity: Get raises an error and does not create one.
    EXPECT_THROW(world.Get<Velocity>(e), EcsError);
    Entity dead = world.NewEntity();
    world.DelEntity(dead);
    EXPECT_THROW(world.Add<Position>(dead), EcsError);
}

TEST(PoolTest, RemovalKeepsOtherEntitiesComponents) {
    World world;
    std::vector<Entity> entities;
    for (int i = 0; i < 5; ++i) {
        entities.push_back(world.NewEntity());
        world.Add<Position>(entities.back()).x = static_cast<float>(i);
    }
    // Two ways of taking a component out of the middle of the pool: directly, and by destroying
    // its owner. Entities 0, 2 and 4 must still find their own values, 0, 2 and 4.
    world.Del<Position>(entities[1]);
    world.DelEntity(entities[3]);
    EXPECT_EQ(world.Get<Position>(entities[0]).x, 0);
    EXPECT_EQ(world.Get<Position>(entities[2]).x, 2);
    EXPECT_EQ(world.Get<Position>(entities[4]).x, 4);
    EXPECT_EQ(world.GetPool<Position>().Count(), 3u);
}

TEST(ResetHookTest, RunsOnFreshSlotRemovalAndEntityDestruction) {
    struct Case {
        const char* name;
        void (*act)(World&, Entity);
        int expectedCalls;  // after the add
    };
    const Case cases[] = {
        {"remove", [](World& w, Entity e) { w.Del<Hooked>(e); }, 1},
        {"destroy entity", [](World& w, Entity e) { w.DelEntity(e); }, 1},
        {"remove all", [](World& w, Entity) { w.GetPool<Hooked>().RemoveAll(); }, 1},
        {"world cleared", [](World& w, Entity) { w.Clear(); }, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        World world;
        Entity e = world.NewEntity();
        // Keeps the entity alive in the case that removes Hooked alone.
        world.Add<Position>(e);
        g_resetCalls = 0;
        world.Add<Hooked>(e).value = 9;
        EXPECT_EQ(g_resetCalls, 1) << "a fresh slot is reset before use";
        // Zeroed again so that the reset made by Add is not counted with the one made by the
        // removal.
        g_resetCalls = 0;
        c.act(world, e);
        EXPECT_EQ(g_resetCalls, c.expectedCalls);
    }
}

TEST(ResetHookTest, ReaddedComponentStartsFromDefaults) {
    World world;
    Entity e = world.NewEntity();
    world.Add<Position>(e);
    world.Add<Hooked>(e).value = 9;
    world.Del<Hooked>(e);
    // The slot held 9 before; the hook sets it to 0, so no old value leaks into the new component.
    EXPECT_EQ(world.Add<Hooked>(e).value, 0);
}

TEST(ResetHookTest, HookMayDestroyOtherEntities) {
    World world;
    Entity owner = world.NewEntity();
    Entity other = world.NewEntity();
    world.Add<Position>(other);
    Linked& link = world.Add<Linked>(owner);
    // Filled in after Add, because the reset of the fresh slot would have found nothing to destroy
    // and then cleared the link.
    link.world = &world;
    link.other = other;
    world.Add<Position>(owner);

    // The hook of Linked calls DelEntity for the other entity while this call is still at work, so
    // destruction must cope with being entered again.
    world.DelEntity(owner);
    EXPECT_FALSE(world.IsAlive(owner));
    EXPECT_FALSE(world.IsAlive(other));
    EXPECT_EQ(world.EntityCount(), 0u);
}

// What a run of operations leaves behind, to compare a world that reserved room with one that
// grew as it went.
struct Outcome {
    std::vector<Entity> created;  // every handle NewEntity gave, in order
    std::vector<Entity> alive;
    std::vector<Entity> moving;  // members of Position + Velocity - Frozen, in loop order
    std::vector<float> positions;

    // Compares handles with their generations and keeps the order of each list, so a change in
    // recycling or loop order shows as well as a lost entity.
    friend bool operator==(const Outcome&, const Outcome&) = default;
};

// Creates, tags, destroys (so slots are recycled) and creates again, with one filter made
// before the entities and one after.
Outcome RunOperations(World& world) {
    Outcome outcome;
    Filter& early = world.Filter<Position>().Inc<Velocity>().Exc<Frozen>().End();
    // Multiples of three get Velocity and multiples of five get Frozen. Entity 15 gets both, and
    // so leaves the early filter the moment it is frozen.
    auto create = [&](int i) {
        const Entity e = world.NewEntity();
        outcome.created.push_back(e);
        world.Add<Position>(e).x = static_cast<float>(i);
        if (i % 3 == 0) {
            world.Add<Velocity>(e);
        }
        if (i % 5 == 0) {
            world.Add<Frozen>(e);
        }
    };
    for (int i = 0; i < 200; ++i) {
        create(i);
    }
    // Destroys 50 of the 200, so the 60 created later can reuse slots; 210 are alive at the end.
    for (size_t i = 0; i < outcome.created.size(); i += 4) {
        world.DelEntity(outcome.created[i]);
    }
    // Entity 3 has Velocity and is not frozen. It stays alive and leaves the early filter, but the
    // late one, which does not ask for Position, still finds it.
    world.Del<Position>(outcome.created[3]);
    for (int i = 200; i < 260; ++i) {
        create(i);
    }
    Filter& late = world.Filter<Velocity>().Exc<Frozen>().End();
    outcome.alive = world.AliveEntities();
    for (Entity e : early) {
        outcome.moving.push_back(e);
    }
    for (Entity e : late) {
        // The -1 stands for a member without Position, here entity 3, as Get would raise an error
        // for it.
        outcome.positions.push_back(world.Has<Position>(e) ? world.Get<Position>(e).x : -1.0f);
    }
    return outcome;
}

TEST(ReserveTest, ReservingRoomChangesNoIdRecyclingOrFilterMembership) {
    struct Case {
        const char* name;
        size_t entities;   // World::Reserve; 0: not called
        size_t positions;  // Pool<Position>::Reserve; 0: not called
        bool afterFirstEntity;
    };
    const Case cases[] = {
        {"fewer than are made", 50, 0, false},
        {"as many as are made", 260, 260, false},
        {"many more", 10'000, 10'000, false},
        {"the pool only", 0, 300, false},
        {"in a world that has entities", 1'000, 1'000, true},
    };
    World grown;
    // The reference result, from a world that reserved nothing.
    const Outcome expected = RunOperations(grown);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        World reserved;
        if (c.afterFirstEntity) {
            // Leaves one used and freed slot behind, so Reserve meets a world that is no longer
            // new.
            reserved.DelEntity(reserved.NewEntity());
        }
        if (c.entities > 0) {
            reserved.Reserve(c.entities);
        }
        if (c.positions > 0) {
            reserved.GetPool<Position>().Reserve(c.positions);
        }
        Outcome outcome = RunOperations(reserved);
        if (c.afterFirstEntity) {
            // The first entity's slot was used and freed once before the run.
            World used;
            // The freed slot changes the generation of a handle in the run, so the result is
            // compared with a world that had the same start, not with the common reference.
            used.DelEntity(used.NewEntity());
            EXPECT_EQ(outcome, RunOperations(used));
        } else {
            EXPECT_EQ(outcome, expected);
        }
    }
}

TEST(ReserveTest, AddingWithinTheReservedRoomMovesNoComponent) {
    constexpr int kCount = 1'000;
    World world;
    // Room for entities and room for components are reserved separately; the pool needs its own
    // call below for the address check to hold.
    world.Reserve(kCount);
    Pool<Position>& positions = world.GetPool<Position>();
    positions.Reserve(kCount);
    const Entity first = world.NewEntity();
    // Remembers where the first component lies. If one of the 999 additions that follow made the
    // pool move its storage, the address would no longer match.
    const Position* stored = &positions.Add(first);
    for (int i = 1; i < kCount; ++i) {
        positions.Add(world.NewEntity()).x = static_cast<float>(i);
    }
    EXPECT_EQ(&positions.Get(first), stored);
    EXPECT_EQ(world.EntityCount(), static_cast<size_t>(kCount));
}

}  // namespace
}  // namespace platform::ecs

namespace platform::ecs {
namespace {

struct Described {
    int hits = 0;
    Entity target;
    std::vector<float> samples;
    template <class V>
    void Fields(V& v) {
        // The names given here become the keys of the component in the dump.
        v("hits", hits);
        v("target", target);
        v.State("samples", samples);
    }
};
// Has no Fields, so the dump lists the component with an empty object and its value stays out.
struct Undescribed {
    int hidden = 5;
};

TEST(WorldDumpTest, ShowsDeclaredFieldsOfEveryLiveEntity) {
    World world("Dumped");
    Entity first = world.NewEntity();
    Entity second = world.NewEntity();
    Described& described = world.Add<Described>(first);
    described.hits = 3;
    described.target = second;
    // 0.5 is exact as a float and as a double, so the JSON value can be compared without a
    // tolerance.
    described.samples = {0.5f};
    world.Add<Undescribed>(second);
    // Created and destroyed before the dump, which must therefore list two entities, not three.
    Entity dead = world.NewEntity();
    world.Add<Undescribed>(dead);
    world.DelEntity(dead);

    nlohmann::json dump = world.Dump();
    ASSERT_EQ(dump.size(), 2u);
    // An id is written as index and generation, so the first entity in a new world reads 0:1. A
    // field that holds an entity takes the same form, as target shows with 1:1.
    EXPECT_EQ(dump[0]["id"], "0:1");
    const nlohmann::json& fields =
        dump[0]["components"]["platform::ecs::(anonymous namespace)::Described"];
    EXPECT_EQ(fields["hits"], 3);
    EXPECT_EQ(fields["target"], "1:1");
    EXPECT_EQ(fields["samples"], nlohmann::json::array({0.5}));
    EXPECT_EQ(dump[1]["components"]["platform::ecs::(anonymous namespace)::Undescribed"],
              nlohmann::json::object());
}

}  // namespace
}  // namespace platform::ecs
