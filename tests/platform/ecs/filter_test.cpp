/*
 * Checks which entities a filter holds as components come and go, and what happens when they
 * change while a loop over the filter runs. Membership follows changes at once outside a loop;
 * inside one it is frozen, and joins and departures apply when the outermost loop ends. Dead
 * entities are skipped even so. The second half holds Each to the results of a plain loop with
 * Get, which serves as the reference, for pools whose storage is in the same order, in another
 * order, or reordered between and during loops.
 */
#include "platform/ecs/filter.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/ecs/world.h"

namespace platform::ecs {
namespace {

struct A {
    int value = 0;
};
struct B {};
struct C {};

// Collects the members in loop order. The loop has ended when the list is returned, so the filter
// is no longer frozen and the caller may change the world.
std::vector<Entity> Members(Filter& filter) {
    std::vector<Entity> result;
    for (Entity e : filter) {
        result.push_back(e);
    }
    return result;
}

class FilterTest : public ::testing::Test {
protected:
    // Makes an entity with the chosen tags. With all three false it has no component, yet it lives
    // until it is deleted.
    Entity Make(bool a, bool b, bool c) {
        Entity e = world.NewEntity();
        if (a)
            world.Add<A>(e);
        if (b)
            world.Add<B>(e);
        if (c)
            world.Add<C>(e);
        return e;
    }
    World world;
};

TEST_F(FilterTest, IncludeAndExcludeFollowEveryChange) {
    Filter& filter = world.Filter<A>().Inc<B>().Exc<C>().End();
    Entity e = Make(true, false, false);
    EXPECT_FALSE(filter.Contains(e));
    world.Add<B>(e);
    EXPECT_TRUE(filter.Contains(e));
    world.Add<C>(e);
    EXPECT_FALSE(filter.Contains(e)) << "gaining an excluded component leaves the filter";
    world.Del<C>(e);
    EXPECT_TRUE(filter.Contains(e)) << "losing it joins again";
    // B remains, so the entity leaves the filter without dying.
    world.Del<A>(e);
    EXPECT_FALSE(filter.Contains(e));
}

TEST_F(FilterTest, CreatedLateItFindsExistingEntities) {
    Entity match = Make(true, true, false);
    Make(true, false, false);
    Make(true, true, true);
    // Made after the entities, so End must search those already in the world: the second lacks B
    // and the third has the excluded C.
    Filter& filter = world.Filter<A>().Inc<B>().Exc<C>().End();
    EXPECT_EQ(Members(filter), std::vector<Entity>{match});
}

TEST_F(FilterTest, SameMaskGivesTheSameCachedFilter) {
    Filter& first = world.Filter<A>().Inc<B>().Exc<C>().End();
    // The same includes and excludes in another order must lead to the same object, so the lookup
    // cannot depend on the order of the calls.
    Filter& second = world.Filter<B>().Exc<C>().Inc<A>().End();
    EXPECT_EQ(&first, &second);
    EXPECT_NE(&first, &world.Filter<A>().Inc<B>().End());
    // One component both required and excluded could match nothing, and End reports it.
    EXPECT_THROW(world.Filter<A>().Exc<A>().End(), EcsError);
}

TEST_F(FilterTest, MembershipIsFrozenWhileALoopRuns) {
    Filter& filter = world.Filter<A>().End();
    Entity first = Make(true, false, false);
    Entity second = Make(true, false, false);
    // B keeps this one alive without A, so it can join in the middle of the loop.
    Entity outsider = Make(false, true, false);

    std::vector<Entity> visited;
    for (Entity e : filter) {
        visited.push_back(e);
        if (e == first) {
            world.Add<A>(outsider);  // joins: not visited by this loop
            world.Del<A>(second);    // leaves (and dies): skipped because it is dead
            EXPECT_FALSE(filter.Contains(outsider));
        }
    }
    EXPECT_EQ(visited, std::vector<Entity>{first});
    EXPECT_TRUE(filter.Contains(outsider)) << "changes apply when the loop ends";
    EXPECT_FALSE(filter.Contains(second));
}

TEST_F(FilterTest, AddingAnExcludedComponentDuringALoopTakesEffectAfterIt) {
    Filter& filter = world.Filter<A>().Exc<C>().End();
    Entity first = Make(true, false, false);
    Entity second = Make(true, false, false);
    Entity third = Make(true, true, false);
    std::vector<Entity> visited;
    for (Entity e : filter) {
        visited.push_back(e);
        if (e == first) {
            // Contrast with the next line: a member that no longer matches is still visited while
            // it lives, whereas a dead one is passed over.
            world.Add<C>(second);    // leaves, yet this loop still visits it
            world.DelEntity(third);  // destroyed: skipped
        }
    }
    EXPECT_EQ(visited, (std::vector<Entity>{first, second}));
    EXPECT_EQ(Members(filter), std::vector<Entity>{first});
}

TEST_F(FilterTest, EntityThatLosesTheComponentIsStillVisited) {
    Filter& filter = world.Filter<A>().End();
    Entity first = Make(true, true, false);
    Entity second = Make(true, true, false);
    std::vector<Entity> visited;
    for (Entity e : filter) {
        visited.push_back(e);
        // The first visit takes A from second, the second visit takes it from first. Both are
        // visited, and the filter is empty once the removals apply.
        world.Del<A>(e == first ? second : first);  // still alive through B
    }
    EXPECT_EQ(visited, (std::vector<Entity>{first, second}));
    EXPECT_TRUE(filter.Empty());
}

TEST_F(FilterTest, DestroyingEveryMemberDuringTheLoopIsSafe) {
    Filter& filter = world.Filter<A>().End();
    std::vector<Entity> all;
    for (int i = 0; i < 10; ++i) {
        all.push_back(Make(true, i % 2 == 0, false));
    }
    int visits = 0;
    for (Entity e : filter) {
        ++visits;
        // The first visit destroys all ten, the visited entity included, so the other nine are
        // dead when their turn comes.
        for (Entity other : all) {
            world.DelEntity(other);
        }
        EXPECT_TRUE(world.IsAlive(e) == false);
        // Slots freed during the loop may be reused by new members; they wait for the next loop.
        world.Add<A>(world.NewEntity());
    }
    EXPECT_EQ(visits, 1);
    // The ten departures and the one entity added during the single visit have now been applied.
    EXPECT_EQ(filter.Count(), 1u);
}

TEST_F(FilterTest, NestedLoopsOverOneFilterApplyChangesAfterTheOuterLoop) {
    Filter& filter = world.Filter<A>().End();
    Make(true, false, false);
    Make(true, false, false);
    int inner = 0;
    for (Entity outer : filter) {
        (void)outer;
        for (Entity e : filter) {
            (void)e;
            ++inner;
        }
        world.Add<A>(world.NewEntity());
        // The inner loop has ended, but the outer one still holds the filter, so the additions
        // stay pending.
        EXPECT_EQ(filter.Count(), 2u);
    }
    // Two outer visits times two inner ones. An entity is added in each outer pass, which takes
    // the count from two to four afterwards.
    EXPECT_EQ(inner, 4);
    EXPECT_EQ(filter.Count(), 4u);
}

TEST_F(FilterTest, BreakingOutOfALoopReleasesTheFilter) {
    Filter& filter = world.Filter<A>().End();
    Make(true, false, false);
    Make(true, false, false);
    for (Entity e : filter) {
        (void)e;
        break;
    }
    // Had the break left the filter frozen, this entity would stay pending and the check below
    // would fail.
    Entity late = Make(true, false, false);
    EXPECT_TRUE(filter.Contains(late));
}

TEST(FilterOrderTest, IterationOrderIsDeterministic) {
    // Builds a new world on each call and returns values, so the two runs share nothing but the
    // sequence of operations.
    auto run = [] {
        World world;
        Filter& filter = world.Filter<A>().Exc<C>().End();
        std::vector<Entity> made;
        for (int i = 0; i < 50; ++i) {
            Entity e = world.NewEntity();
            world.Add<A>(e).value = i;
            made.push_back(e);
        }
        // Destroys 17 of the 50, leaving free slots for the entities added below.
        for (int i = 0; i < 50; i += 3) {
            world.DelEntity(made[i]);
        }
        for (int i = 1; i < 50; i += 7) {
            // Of 1, 8, 15, 22, 29, 36 and 43, the entities 15 and 36 are already dead, and adding
            // to a dead handle raises an error. Five get C, so 28 of the first 50 remain and the
            // ten new ones make 38.
            if (world.IsAlive(made[i]))
                world.Add<C>(made[i]);
        }
        for (int i = 0; i < 10; ++i) {
            world.Add<A>(world.NewEntity()).value = 100 + i;
        }
        std::vector<int> order;
        for (Entity e : filter) {
            order.push_back(world.Get<A>(e).value);
        }
        return order;
    };
    EXPECT_EQ(run(), run());
}

// Filter::Each against the loop it stands for: for (e : filter) fn(e, Get<A>(e), Get<B>(e)).
struct Visit {
    Entity entity;
    int a;
    const void* aAt;  // where the component lives: Each must hand over the stored one
    const void* bAt;

    friend bool operator==(const Visit&, const Visit&) = default;
};

// The reference list. It records addresses as well as values, so it can be compared with Each only
// while the same world stays unchanged.
std::vector<Visit> VisitsByGet(World& world, Filter& filter) {
    std::vector<Visit> visits;
    for (Entity e : filter) {
        visits.push_back({e, world.Get<A>(e).value, &world.Get<A>(e), &world.Get<B>(e)});
    }
    return visits;
}

std::vector<Visit> VisitsByEach(Filter& filter) {
    std::vector<Visit> visits;
    // Takes the addresses of the references it is given: had Each passed copies, they would differ
    // from those Get returns.
    filter.Each<A, B>([&](Entity e, A& a, B& b) { visits.push_back({e, a.value, &a, &b}); });
    return visits;
}

TEST(FilterEachTest, VisitsWhatALoopWithGetVisitsInEveryLayoutOfThePools) {
    struct Case {
        const char* name;
        void (*build)(World& world);
    };
    // Each entity's A holds its number, so a component handed to the wrong entity shows.
    const Case cases[] = {
        {"given together, in the pools' order",
         [](World& world) {
             for (int i = 0; i < 20; ++i) {
                 const Entity e = world.NewEntity();
                 world.Add<A>(e).value = i;
                 world.Add<B>(e);
             }
         }},
        {"given in opposite orders",
         [](World& world) {
             std::vector<Entity> made;
             for (int i = 0; i < 20; ++i) {
                 made.push_back(world.NewEntity());
                 world.Add<A>(made.back()).value = i;
             }
             // B is given from the last entity to the first, so entity 0 has the first A and the
             // last B: one position cannot serve for both pools.
             for (auto it = made.rbegin(); it != made.rend(); ++it) {
                 world.Add<B>(*it);
             }
         }},
        {"some without B, some destroyed and their slots reused",
         [](World& world) {
             std::vector<Entity> made;
             for (int i = 0; i < 20; ++i) {
                 made.push_back(world.NewEntity());
                 world.Add<A>(made.back()).value = i;
                 // Entities 1, 5, 9, 13 and 17 have A alone and leave gaps between the members.
                 if (i % 4 != 1) {
                     world.Add<B>(made.back());
                 }
             }
             for (int i = 0; i < 20; i += 3) {
                 world.DelEntity(made[i]);
             }
             for (int i = 0; i < 5; ++i) {
                 const Entity e = world.NewEntity();
                 // B comes before A here, the reverse of the entities above, so these join the
                 // filter when they gain A. With nine members left from the first twenty, they
                 // make fourteen.
                 world.Add<B>(e);
                 world.Add<A>(e).value = 100 + i;
             }
         }},
        {"one member's B taken and given back (B moves to the end of its storage)",
         [](World& world) {
             std::vector<Entity> made;
             for (int i = 0; i < 20; ++i) {
                 made.push_back(world.NewEntity());
                 world.Add<A>(made.back()).value = i;
                 world.Add<B>(made.back());
             }
             world.Del<B>(made[2]);
             world.Add<B>(made[2]);
         }},
        {"no members", [](World&) {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        World world;
        // The filter exists before the entities, so its order comes from the changes themselves
        // and not from a search at creation.
        Filter& filter = world.Filter<A>().Inc<B>().End();
        c.build(world);
        const std::vector<Visit> expected = VisitsByGet(world, filter);
        EXPECT_EQ(VisitsByEach(filter), expected);
        EXPECT_EQ(VisitsByEach(filter), expected) << "a second pass, with the order known";
    }
}

// Eight members (A holds their number, B), then three entities with A only (50, 51, 52) and one
// with B only: the members are the first entities of both pools, in order. The entities are the
// same in every world built this way.
struct EachWorld {
    World world;
    // Must stay below world: members are initialised in the order of their declaration, and this
    // one uses the world.
    Filter& filter = world.Filter<A>().Inc<B>().End();
    std::vector<Entity> members;
    std::vector<Entity> loners;
    Entity outsider;

    EachWorld() {
        for (int i = 0; i < 8; ++i) {
            members.push_back(world.NewEntity());
            world.Add<A>(members.back()).value = i;
            world.Add<B>(members.back());
        }
        for (int i = 0; i < 3; ++i) {
            loners.push_back(world.NewEntity());
            world.Add<A>(loners.back()).value = 50 + i;
        }
        outsider = world.NewEntity();
        world.Add<B>(outsider);
    }
};

// A member a loop reached and its A's value.
struct Seen {
    Entity entity;
    int a;
    friend bool operator==(const Seen&, const Seen&) = default;
};

// Each case first loops, so that any order Each remembers is set, then changes the pools. When the
// second loner joins, for example, it is ninth in the filter while its A and B stand tenth in
// their storage, so a shared position that held for eight members no longer does.
TEST(FilterEachTest, AnOrderFoundByAnEarlierLoopIsCheckedAgainAfterAChange) {
    struct Case {
        const char* name;
        void (*change)(EachWorld& w);  // made between two loops
    };
    const Case cases[] = {
        {"a member's B taken and given back",
         [](EachWorld& w) {
             // The outsider's B, the last one, fills the gap at the front, and the member's new B
             // goes to the end.
             w.world.Del<B>(w.members[0]);
             w.world.Add<B>(w.members[0]);
         }},
        {"a member's A taken and given back",
         [](EachWorld& w) {
             w.world.Del<A>(w.members[0]);
             w.world.Add<A>(w.members[0]).value = 0;
         }},
        {"a member destroyed", [](EachWorld& w) { w.world.DelEntity(w.members[3]); }},
        {"a loner's A taken", [](EachWorld& w) { w.world.Del<A>(w.loners[0]); }},
        {"a loner joins", [](EachWorld& w) { w.world.Add<B>(w.loners[1]); }},
        {"more loners, after the members",
         [](EachWorld& w) {
             // The members keep their positions, but this much growth may move the storage, so
             // addresses remembered from the first loop could be stale.
             for (int i = 0; i < 100; ++i) {
                 w.world.Add<A>(w.world.NewEntity()).value = 60 + i;
             }
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EachWorld w;
        // An assertion that stops the test: without a correct first loop the comparison after the
        // change would say nothing.
        ASSERT_EQ(VisitsByEach(w.filter), VisitsByGet(w.world, w.filter));
        c.change(w);
        EXPECT_EQ(VisitsByEach(w.filter), VisitsByGet(w.world, w.filter));
    }
}

TEST(FilterEachTest, APoolTheFilterDoesNotWatchIsCheckedAgainAfterAChangeToo) {
    World world;
    Filter& filter = world.Filter<A>().End();
    std::vector<Entity> made;
    for (int i = 0; i < 4; ++i) {
        made.push_back(world.NewEntity());
        world.Add<A>(made.back()).value = i;
        world.Add<B>(made.back());
    }
    const auto nothing = [](Entity, A&, B&) {};
    // Lets Each see that A and B lie in the same order. The filter requires A alone, so removing a
    // B does not alter its membership and gives no hint that this order is broken.
    filter.Each<A, B>(nothing);
    world.Del<B>(made[1]);  // still a member, through A; the last B moves into its slot
    // The B of entity 3 now lies where that of entity 1 was. Trusting the old order would hand
    // entity 1 a component belonging to another.
    EXPECT_THROW((filter.Each<A, B>(nothing)), EcsError) << "it has no B, as Get would say";
}

TEST(FilterEachTest, ChangesMadeByACallAffectTheRestOfTheLoopAsInALoopWithGet) {
    struct Case {
        const char* name;
        void (*change)(EachWorld& w);  // made by the call for the second member
    };
    const Case cases[] = {
        {"A's storage reordered under later members",
         [](EachWorld& w) {
             // The loners go first so that member 7 has the last A. Otherwise a loner's A would
             // fill the gap made below and no later member would be moved.
             for (Entity loner : w.loners) {
                 w.world.Del<A>(loner);
             }
             w.world.DelEntity(w.members[0]);  // the last member's A moves into its slot
         }},
        {"loners' A taken from the end of the storage",
         [](EachWorld& w) {
             w.world.Del<A>(w.loners[0]);  // the last A, a loner's, moves into its slot
             w.world.Del<A>(w.loners[2]);
         }},
        {"A's storage grown and moved",
         [](EachWorld& w) {
             for (int i = 0; i < 100; ++i) {
                 // The value -1 matches no member, so a component read from the wrong place would
                 // show.
                 w.world.Add<A>(w.world.NewEntity()).value = -1;
             }
         }},
        {"both storages grown and moved by entities that join, nothing removed",
         [](EachWorld& w) {
             for (int i = 0; i < 100; ++i) {
                 const Entity joining = w.world.NewEntity();
                 w.world.Add<A>(joining).value = 200 + i;
                 w.world.Add<B>(joining);
             }
         }},
        {"an entity joins, then a later member is destroyed",
         [](EachWorld& w) {
             // The loner's new B is the last in its pool, so destroying member 5 moves it into
             // that place, while the A of another loner fills the matching place. Neither may be
             // visited as member 5.
             w.world.Add<B>(w.loners[0]);
             w.world.DelEntity(w.members[5]);
         }},
        {"later members destroyed",
         [](EachWorld& w) {
             w.world.DelEntity(w.members[2]);
             w.world.DelEntity(w.members[7]);
         }},
        {"an entity joins and one is destroyed and its slot reused by a joining one",
         [](EachWorld& w) {
             // The outsider now has the last A and the last B, and both move into the places of
             // member 4 when it is destroyed. The pair matches, yet belongs to an entity that must
             // wait for the next loop.
             w.world.Add<A>(w.outsider).value = 99;
             w.world.DelEntity(w.members[4]);
             // Takes over the index of member 4 with another generation, so the handle kept by the
             // loop must still count as dead.
             const Entity reused = w.world.NewEntity();
             w.world.Add<B>(reused);
             w.world.Add<A>(reused).value = 98;
         }},
        {"the visited member's own B taken and given back",
         [](EachWorld& w) {
             w.world.Del<B>(w.members[1]);
             w.world.Add<B>(w.members[1]);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The same change is made in two worlds built alike, one per kind of loop. Handles can be
        // compared between them but addresses cannot, which is why Seen holds none.
        EachWorld byGet;
        std::vector<Seen> expected;
        for (Entity e : byGet.filter) {
            expected.push_back({e, byGet.world.Get<A>(e).value});
            (void)byGet.world.Get<B>(e);
            if (e == byGet.members[1]) {
                c.change(byGet);
            }
        }
        EachWorld byEach;
        std::vector<Seen> seen;
        byEach.filter.Each<A, B>([&](Entity e, A& a, B& b) {
            // Compared before the change, which can move or remove the components and leave a and
            // b dangling.
            EXPECT_EQ(&a, &byEach.world.Get<A>(e));
            EXPECT_EQ(&b, &byEach.world.Get<B>(e));
            seen.push_back({e, a.value});
            if (e == byEach.members[1]) {
                c.change(byEach);
            }
        });
        EXPECT_EQ(seen, expected);
        // Checks order as well as membership, now that both loops have ended and their pending
        // changes have been applied.
        EXPECT_EQ(Members(byEach.filter), Members(byGet.filter)) << "changes applied after it";
    }
}

TEST(FilterEachTest, ALaterMemberThatLostAComponentRaisesAsGetDoesAndReleasesTheFilter) {
    EachWorld w;
    const auto takeALaterA = [&](Entity e, A&, B&) {
        if (e == w.members[0]) {
            w.world.Del<A>(w.members[3]);  // alive through B, so still visited
        }
    };
    // Members 0, 1 and 2 get their calls; the error comes at member 3, which is alive but has no A
    // to pass.
    EXPECT_THROW((w.filter.Each<A, B>(takeALaterA)), EcsError);
    const Entity late = w.world.NewEntity();
    w.world.Add<A>(late);
    w.world.Add<B>(late);
    // The exception must release the filter as a normal end does, or this entity would still be
    // pending. The removal made inside the loop has been applied too.
    EXPECT_TRUE(w.filter.Contains(late)) << "no longer frozen";
    EXPECT_FALSE(w.filter.Contains(w.members[3]));
}

}  // namespace
}  // namespace platform::ecs
