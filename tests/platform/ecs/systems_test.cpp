/*
 * Drives groups of systems through Init, Run and Destroy and checks the order of calls, the lookup
 * of injected objects and the removal of one-frame components. Systems get what they need in
 * Resolve and keep pointers to it, so those pointers must be set before their other methods use
 * them. Most results are gathered in a journal or a list that belongs to the test.
 */
#include "platform/ecs/systems.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace platform::ecs {
namespace {

using Journal = std::vector<std::string>;

// Writes every lifecycle call into the journal injected into its group.
class Recorder : public IInitSystem, public IRunSystem, public IDestroySystem {
public:
    explicit Recorder(std::string name) : _name(std::move(name)) {}
    // Keeps the address of the injected journal, not a copy, so the test sees the entries; the
    // journal must outlive the calls that write to it.
    void Resolve(Resolver& resolver) override { _journal = &resolver.Inject<Journal>(); }
    void Init() override { _journal->push_back("init " + _name); }
    void Run() override { _journal->push_back("run " + _name); }
    void Destroy() override { _journal->push_back("destroy " + _name); }

private:
    std::string _name;
    Journal* _journal = nullptr;
};

struct Ping {};

// Counts the entities holding Ping when it runs.
class PingCounter : public IRunSystem {
public:
    explicit PingCounter(std::vector<size_t>& seen) : _seen(seen) {}
    // The filter stays up to date by itself, so it is fetched once and merely counted in Run.
    void Resolve(Resolver& resolver) override { _pings = &resolver.Filter<Ping>().End(); }
    void Run() override { _seen.push_back(_pings->Count()); }

private:
    std::vector<size_t>& _seen;
    Filter* _pings = nullptr;
};

class PingSender : public IRunSystem {
public:
    void Resolve(Resolver& resolver) override { _world = &resolver.GetWorld(); }
    // Ping is the new entity's sole component, so removing it also ends the entity.
    void Run() override { _world->Add<Ping>(_world->NewEntity()); }

private:
    World* _world = nullptr;
};

TEST(SystemsTest, InitAndRunInInsertionOrderDestroyInReverse) {
    World world;
    Journal journal;
    Systems main(world, "Main");
    auto nested = std::make_unique<Systems>(world, "Nested");
    nested->Add<Recorder>("b1").Add<Recorder>("b2");
    main.Add<Recorder>("a").Add(std::move(nested)).Add<Recorder>("c");
    // Injected after the systems were added, so the lookup has to wait until the group starts.
    main.Inject(journal);

    main.Init();
    main.Run();
    main.Destroy();

    const Journal expected = {"init a",    "init b1",    "init b2",    "init c",
                              "run a",     "run b1",     "run b2",     "run c",
                              "destroy c", "destroy b2", "destroy b1", "destroy a"};
    EXPECT_EQ(journal, expected);
    // A nested group is listed by its own name, followed by its systems, at the place where it was
    // added.
    EXPECT_EQ(main.FlattenedLabels(),
              (std::vector<std::string>{"Recorder", "Nested", "Recorder", "Recorder", "Recorder"}));
}

TEST(SystemsTest, InjectionReachesNestedGroupsAddedLater) {
    World world;
    Journal journal;
    Systems main(world, "Main");
    // The journal is injected before either nested group is attached, and the system sits two
    // levels down, so the lookup must climb through both.
    main.Inject(journal);
    auto late = std::make_unique<Systems>(world, "Late");
    auto deeper = std::make_unique<Systems>(world, "Deeper");
    deeper->Add<Recorder>("deep");
    late->Add(std::move(deeper));
    main.Add(std::move(late));

    main.Init();
    EXPECT_EQ(journal, Journal{"init deep"});
}

TEST(SystemsTest, InnerInjectionShadowsOuterAndMissingOnesAreReported) {
    World world;
    Journal outer;
    Journal inner;
    Systems main(world, "Main");
    main.Inject(outer);
    auto nested = std::make_unique<Systems>(world, "Nested");
    // The nearest group wins: n finds this journal in its own group, while m finds the one in
    // Main.
    nested->Inject(inner);
    nested->Add<Recorder>("n");
    main.Add<Recorder>("m").Add(std::move(nested));
    main.Init();
    EXPECT_EQ(outer, Journal{"init m"});
    EXPECT_EQ(inner, Journal{"init n"});

    Systems bare(world, "Bare");
    bare.Add<Recorder>("x");
    try {
        bare.Init();
        // Reached if Init raises nothing. The message check below makes sure the error names the
        // group.
        FAIL() << "expected a missing injection to be reported";
    } catch (const EcsError& error) {
        EXPECT_NE(std::string(error.what()).find("is not injected into group Bare"),
                  std::string::npos);
    }
}

TEST(SystemsTest, OneFrameRemovalHappensAtItsPosition) {
    World world;
    std::vector<size_t> before;
    std::vector<size_t> after;
    Systems main(world, "Main");
    // In each run one Ping is sent, the first counter sees it, the removal takes it away and the
    // second counter sees none. The second run gives 1 again, not 2, because nothing is left over.
    main.Add<PingSender>()
        .Add<PingCounter>(before)
        .OneFrame<Ping>()
        .OneFrame<Ping>()  // a second registration finds nothing
        .Add<PingCounter>(after);
    main.Init();
    main.Run();
    main.Run();
    EXPECT_EQ(before, (std::vector<size_t>{1, 1}));
    EXPECT_EQ(after, (std::vector<size_t>{0, 0}));
    EXPECT_EQ(world.EntityCount(), 0u) << "request entities die with their last component";
}

TEST(SystemsTest, PingBetweenRunsIsSeenByTheNextRunOnly) {
    World world;
    std::vector<size_t> seen;
    Systems main(world, "Main");
    main.Add<PingCounter>(seen).OneFrame<Ping>();
    main.Init();
    // Added outside a run, so it waits for the next one; the removal stands after the counter,
    // which therefore sees it once.
    world.Add<Ping>(world.NewEntity());  // as a callback between group runs would
    main.Run();
    main.Run();
    EXPECT_EQ(seen, (std::vector<size_t>{1, 0}));
}

TEST(SystemsTest, GroupsAreOneShot) {
    World world;
    Journal journal;
    Systems main(world, "Main");
    main.Inject(journal).Add<Recorder>("a");
    main.Init();
    // A repeated Init does nothing, as does a repeated Destroy below, and so the journal has one
    // entry for each.
    main.Init();
    EXPECT_THROW(main.Add<Recorder>("late"), EcsError);
    main.Destroy();
    main.Destroy();
    // Running after Destroy is ignored, so no run entry appears.
    main.Run();
    EXPECT_EQ(journal, (Journal{"init a", "destroy a"}));
}

}  // namespace
}  // namespace platform::ecs
