// A zone's waiting line: order, positions, and how movement-target requests leave it.
#include "npc_fixture.h"

namespace arcade_tests {
namespace {

class WaitingLineTest : public NpcFixture {};

// No step runs in this test. The line is called directly, so the order and the positions come from
// the line alone.
TEST_F(WaitingLineTest, ClientsStandInArrivalOrderAndMoveUpWhenTheHeadLeaves) {
    StartNpcs();
    const Entity shelf = MakeShelf("shelf", {0.0f, 0.0f, 0.0f}, 0);
    const Entity a = MakeClient({0, 0, -5});
    const Entity b = MakeClient({0, 0, -6});
    const Entity c = MakeClient({0, 0, -7});
    WaitingLineComponent& line = LineOf(shelf);
    // Four calls make three entries: a comes twice but keeps its first place, which leaves b at
    // index 1 and c at index 2.
    for (Entity client : {a, b, a, c}) {
        line.AddToLine(client);  // a second AddToLine keeps one entry
    }
    ASSERT_EQ(line.Size(), 3);
    EXPECT_EQ(line.GetIndexInLine(c), 2);
    // The line starts at z = -1 with an offset of 1, so index 2 stands two places further back: -1
    // - 2 = -3.
    EXPECT_EQ(line.GetPositionInLine(c), glm::vec3(0.0f, 0.0f, -3.0f));

    line.Remove(a);
    // With a gone, b moves from index 1 to 0 and its place from z = -2 to z = -1.
    EXPECT_EQ(line.GetIndexInLine(b), 0);
    EXPECT_EQ(line.GetPositionInLine(b), glm::vec3(0.0f, 0.0f, -1.0f))
        << "the head stands at the start";
    EXPECT_EQ(line.GetIndexInLine(a), -1);
    EXPECT_EQ(line.GetPositionInLine(a), glm::vec3(0.0f)) << "not in line: the line's own place";
}

TEST_F(WaitingLineTest, ARequestLeavesEveryLineAndTakesOnlyALiveTarget) {
    StartNpcs();
    const Entity shelf = MakeShelf("shelf", {0, 0, 0}, 0);
    const Entity other = MakeShelf("other", {5, 0, 0}, 0);
    const Entity client = MakeClient({0, 0, -4});
    Target(client, shelf);
    Step();
    ASSERT_EQ(TargetOf(client), shelf);
    // The client is put in two lines by hand to show that a request clears every line, not only
    // that of the current target.
    LineOf(shelf).AddToLine(client);
    LineOf(other).AddToLine(client);

    const Entity gone = MakeShelf("gone", {9, 0, 0}, 0);
    // The entity is deleted before the request is made, so the request names a target that is
    // already dead.
    world.DelEntity(gone);
    Target(client, gone);
    Step();
    EXPECT_EQ(TargetOf(client), shelf) << "a dead target keeps the old one";
    // The lines are left even though the request's target was refused, so leaving them does not
    // depend on getting a new target.
    EXPECT_FALSE(LineOf(shelf).Has(client));
    EXPECT_FALSE(LineOf(other).Has(client));
}

TEST_F(WaitingLineTest, AStorageCountsTheClientsHeadingForIt) {
    StartNpcs();
    const Entity shelf = MakeShelf("shelf", {0, 0, 0}, 0);
    const Entity exit = MakeExit({0, 0, -9});
    const Entity a = MakeClient({0, 0, -4});
    const Entity b = MakeClient({1, 0, -4});
    for (Entity client : {a, b}) {
        Target(client, shelf);
    }
    // The count is set by hand to match the two requests above. The test then watches it fall from
    // 2 to 1, and the component disappear with the last client.
    world.Add<TargetedClients>(shelf).TargetedByClientsCount = 2;
    Step();
    Target(a, exit);
    Step();
    ASSERT_TRUE(world.Has<TargetedClients>(shelf));
    EXPECT_EQ(world.Get<TargetedClients>(shelf).TargetedByClientsCount, 1);
    Target(b, exit);
    Step();
    EXPECT_FALSE(world.Has<TargetedClients>(shelf));
}

TEST_F(WaitingLineTest, RequestsOutsidePlayAreDropped) {
    // Passing false leaves out the gameplay state, the one difference from the usual start.
    StartNpcs(false);
    const Entity shelf = MakeShelf("shelf", {0, 0, 0}, 0);
    const Entity client = MakeClient({0, 0, -4});
    Target(client, shelf);
    Step();
    EXPECT_FALSE(world.Has<MovementTarget>(client));
    // The signal does not outlast the frame, so a dropped request cannot take effect later when
    // play begins.
    EXPECT_FALSE(world.Has<SetMovementTargetSignal>(client)) << "removed at the frame's end";
}

// Nearest first: the nearest client reserves the free shelf, the others queue by distance; when
// the one at the shelf leaves, the head of the line takes the shelf and the rest move up.
TEST_F(WaitingLineTest, TheNearestReservesAndTheHeadOfTheLineMovesUpWhenTheZoneFrees) {
    // One crate per client, against a stock of 5, means there is enough for all three. The others
    // wait only because the shelf is reserved.
    clients->orderVariants = {CrateOrder(1, 5)};
    StartNpcs();
    MakeCrateSource();
    const Entity shelf = MakeShelf("shelf", {0, 0, 0}, 5);
    const Entity exit = MakeExit({0, 0, -20});
    // The clients are made in the order far, near, middle, which differs from their order by
    // distance, so creation order cannot produce the expected result.
    const Entity far = MakeClient({0, 0, -7});
    const Entity near = MakeClient({0, 0, -3});
    const Entity middle = MakeClient({0, 0, -5});
    Steps(2);
    for (Entity client : {far, near, middle}) {
        ASSERT_EQ(TargetOf(client), shelf);
    }
    // The distances to the shelf are 3, 5 and 7: the client at 3 reserves it, the one at 5 heads
    // the line and the one at 7 comes second.
    EXPECT_EQ(Occupant(shelf), near);
    EXPECT_EQ(LineOf(shelf).GetIndexInLine(middle), 0);
    EXPECT_EQ(LineOf(shelf).GetIndexInLine(far), 1);
    EXPECT_TRUE(world.Has<FirstInWaitingLineTag>(middle));
    EXPECT_TRUE(world.Has<IsInWaitingLine>(far));

    // The client at the shelf is done and heads for the exit.
    world.Del<ClientHasResourceGatherTarget>(near);
    world.Del<OngoingOrder>(near);
    world.Add<CompletedOrder>(near);
    world.Add<CompletedCashRegisterTag>(near);
    // Without this tag the client is free to get a new target. With its order and its payment both
    // marked complete, that target is the exit.
    world.Del<ClientHasTargetTag>(near);
    Steps(2);
    EXPECT_EQ(TargetOf(near), exit);
    // The client at the head takes the freed shelf and leaves the line, so the last one goes from
    // index 1 to 0 and receives the tag for the first place.
    EXPECT_EQ(Occupant(shelf), middle);
    EXPECT_FALSE(world.Has<IsInWaitingLine>(middle));
    EXPECT_EQ(LineOf(shelf).GetIndexInLine(far), 0);
    EXPECT_TRUE(world.Has<FirstInWaitingLineTag>(far));
}

}  // namespace
}  // namespace arcade_tests
