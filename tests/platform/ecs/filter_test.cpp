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

std::vector<Entity> Members(Filter& filter) {
    std::vector<Entity> result;
    for (Entity e : filter) {
        result.push_back(e);
    }
    return result;
}

class FilterTest : public ::testing::Test {
protected:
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
    world.Del<A>(e);
    EXPECT_FALSE(filter.Contains(e));
}

TEST_F(FilterTest, CreatedLateItFindsExistingEntities) {
    Entity match = Make(true, true, false);
    Make(true, false, false);
    Make(true, true, true);
    Filter& filter = world.Filter<A>().Inc<B>().Exc<C>().End();
    EXPECT_EQ(Members(filter), std::vector<Entity>{match});
}

TEST_F(FilterTest, SameMaskGivesTheSameCachedFilter) {
    Filter& first = world.Filter<A>().Inc<B>().Exc<C>().End();
    Filter& second = world.Filter<B>().Exc<C>().Inc<A>().End();
    EXPECT_EQ(&first, &second);
    EXPECT_NE(&first, &world.Filter<A>().Inc<B>().End());
    EXPECT_THROW(world.Filter<A>().Exc<A>().End(), EcsError);
}

TEST_F(FilterTest, MembershipIsFrozenWhileALoopRuns) {
    Filter& filter = world.Filter<A>().End();
    Entity first = Make(true, false, false);
    Entity second = Make(true, false, false);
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
        for (Entity other : all) {
            world.DelEntity(other);
        }
        EXPECT_TRUE(world.IsAlive(e) == false);
        // Slots freed during the loop may be reused by new members; they wait for the next loop.
        world.Add<A>(world.NewEntity());
    }
    EXPECT_EQ(visits, 1);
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
        EXPECT_EQ(filter.Count(), 2u);
    }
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
    Entity late = Make(true, false, false);
    EXPECT_TRUE(filter.Contains(late));
}

TEST(FilterOrderTest, IterationOrderIsDeterministic) {
    auto run = [] {
        World world;
        Filter& filter = world.Filter<A>().Exc<C>().End();
        std::vector<Entity> made;
        for (int i = 0; i < 50; ++i) {
            Entity e = world.NewEntity();
            world.Add<A>(e).value = i;
            made.push_back(e);
        }
        for (int i = 0; i < 50; i += 3) {
            world.DelEntity(made[i]);
        }
        for (int i = 1; i < 50; i += 7) {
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

}  // namespace
}  // namespace platform::ecs
