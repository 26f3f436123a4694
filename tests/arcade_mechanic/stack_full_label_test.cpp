// The "MAX" label over a carrier whose inventory is at its limit.
#include "arcade_mechanic/view/stack_full_label.h"

#include "arcade_fixture.h"

namespace arcade_tests {
namespace {

class StackFullLabelTest : public ArcadeFixture {
protected:
    // A carrier of `capacity` with its label, shown by the component on it.
    Entity MakeCarrier(int capacity) {
        HolderSetup setup;
        setup.id = "carrier";
        setup.capacity = capacity;
        const Entity carrier = MakeHolder(setup);
        platform::SceneObject& object = Inventory(carrier).GetObject();
        label = &object.AddChild(std::make_unique<platform::SceneObject>("MAX"));
        full = &object.AddComponent<StackFullLabel>();
        full->_inventory = platform::Ref<InventoryComponent>(&Inventory(carrier));
        full->_label = platform::Ref<platform::SceneObject>(label);
        return carrier;
    }

    platform::SceneObject* label = nullptr;
    StackFullLabel* full = nullptr;
};

struct FillCase {
    const char* name;
    int capacity;
    int held;
    bool shown;
};

TEST_F(StackFullLabelTest, TheLabelShowsExactlyWhileTheInventoryIsAtItsLimit) {
    // A limit of -1 means no limit, so even 50 held units leave the label hidden. With a limit of
    // 0 and nothing held the two numbers are equal, yet the label must stay hidden, so comparing
    // held with capacity alone is not enough.
    const FillCase cases[] = {{"empty", 3, 0, false},
                              {"one short", 3, 2, false},
                              {"full", 3, 3, true},
                              {"no limit", -1, 50, false},
                              {"zero limit", 0, 0, false}};
    for (const FillCase& row : cases) {
        SCOPED_TRACE(row.name);
        // Each row starts from a stopped group, so its carrier exists before StartGroup runs.
        StopGroup();
        const Entity carrier = MakeCarrier(row.capacity);
        StartGroup();
        Step();
        EXPECT_FALSE(label->ActiveSelf()) << "hidden from the start";
        if (row.held > 0) {
            Inventory(carrier).AddResource(kSupplies, row.held);
        }
        Step();
        EXPECT_EQ(label->ActiveSelf(), row.shown);
        EXPECT_EQ(full->IsFull(), row.shown);
    }
}

TEST_F(StackFullLabelTest, ItPopsInWhenFilledAndGoesWhenOneIsTakenOff) {
    const Entity carrier = MakeCarrier(3);
    StartGroup();
    Step();
    Inventory(carrier).AddResource(kSupplies, 3);
    Step();
    ASSERT_TRUE(label->ActiveSelf());
    EXPECT_GT(label->GetTransform().LocalScale().x, 1.05f) << "starts larger";
    Steps(30);
    EXPECT_NEAR(label->GetTransform().LocalScale().x, 1.0f, 1e-3f) << "settles at its size";

    // A negative amount takes units off: 3 - 1 = 2 is below the limit, and adding one back reaches
    // 3 again.
    Inventory(carrier).AddResource(kSupplies, -1);
    Step();
    EXPECT_FALSE(label->ActiveSelf());
    Inventory(carrier).AddResource(kSupplies, 1);
    Step();
    EXPECT_TRUE(label->ActiveSelf()) << "full again";
}

}  // namespace
}  // namespace arcade_tests
