// Serving at the cash register: a client is charged once, only while a cashier stands there, and
// its payment lands in the register's money storage.
#include "../zones/zone_fixture.h"

#include "arcade_mechanic/npc/clients/client_targets.h"
#include "arcade_mechanic/npc/clients/clients_config.h"
#include "arcade_mechanic/npc/npc_components.h"
#include "platform/navigation/navigation_agent.h"

namespace arcade_tests {
namespace {

constexpr int kPrice = 3;  // units of money; one unit is 10 in the fixture's config

// SetUp fixes the price, Build places everybody, and the tests only step the group and read the
// result. The client is put straight into the state it has after shopping, so neither walking nor
// fetching plays a part here.
class CashRegisterTest : public ZoneFixture {
protected:
    void SetUp() override {
        ZoneFixture::SetUp();
        clients = std::make_shared<ClientsConfig>();
        // This is the only variant, so it has index 0, the OrderId that Build gives the client's
        // CompletedOrder. The price charged is therefore the one set here.
        OrderParameters order;
        order.orderSteps.push_back({kSupplies, 1, -1, 0});
        order.cashRegisterRewardResourceTypeId = kMoney;
        order.cashRegisterRewardResourceAmount = kPrice;
        clients->orderVariants = {order};
        clients->cashRegisterCashierPlaceRadius = 1.0f;
        provider.clientsConfig.asset = clients;
    }

    // A register and its till on one spot, a client done with its order standing at it, and a
    // cashier `cashierDistance` from the cashier place.
    void Build(float cashierDistance) {
        StartZones();
        cashRegister = MakeZone({.name = "Register", .radius = 1.5f, .canBeOccupied = true});
        platform::SceneObject& place =
            ObjectOf(cashRegister)
                .AddChild(std::make_unique<platform::SceneObject>("Cashier Place"));
        // The place is at z = 1 and Build puts the cashier at z = 1 too, shifted only along x. The
        // distance between them is then exactly cashierDistance.
        place.GetTransform().SetPosition({0.0f, 0.0f, 1.0f});
        world.Add<CashRegister>(cashRegister).CashierPlaceTransform =
            platform::Ref<platform::SceneObject>(&place);
        // The register knows its till only by this string, so it must equal the inventoryId of the
        // zone made next.
        world.Add<ReferenceToMoneyStorage>(cashRegister).MoneyStorageId = "till";
        till = MakeZone({.name = "Till",
                         .radius = 1.5f,
                         .inventory = true,
                         .inventoryId = "till",
                         .kinds = {ResourceType::Money}});
        world.Add<ResourceStorageForEmployeesTag>(till);

        // The client stands 0.8 from the origin, inside the 1.5 radius of the register and the
        // till.
        client = MakeInteractor({.who = Who::Client, .position = {0, 0, -0.8f}, .inventory = true});
        platform::SceneObject& body = ObjectOf(client);
        body.AddComponent<StackResourceStorage>().EntityInit(client, world, false);
        auto& agent = body.AddComponent<platform::NavigationAgent>();
        world.Add<Navigation>(client).Agent = platform::Ref<platform::NavigationAgent>(&agent);
        world.Add<ClientTag>(client);
        // Build puts no money in the client's inventory, so the payment does not come from a stock
        // given here.
        world.Add<HasInfiniteResourcesTag>(client);
        world.Add<CompletedOrder>(client).OrderId = 0;
        // These two tags and the MovementTarget below say the same thing, that the client is
        // already heading for this register. The first test checks that
        // ClientHasCashRegisterTargetTag goes once the client is served.
        world.Add<ClientHasTargetTag>(client);
        world.Add<ClientHasCashRegisterTargetTag>(client);
        world.Add<MovementTarget>(client).TargetEntity = cashRegister;

        cashier = MakeInteractor({.who = Who::Plain, .position = {cashierDistance, 0, 1.0f}});
        world.Add<CashierTag>(cashier);
    }

    std::shared_ptr<ClientsConfig> clients;
    Entity cashRegister, till, client, cashier;
};

TEST_F(CashRegisterTest, AClientIsChargedOnceAndOnlyWhileACashierStandsAtTheRegister) {
    struct Case {
        const char* name;
        float cashierDistance;  // from the cashier place
        bool served;
    };
    // The config's radius is 1.0, so 0.3 falls inside it and 1.4 outside. Nothing else differs
    // between the cases.
    const Case cases[] = {
        {"cashier at the place", 0.3f, true},
        {"cashier beyond the radius", 1.4f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Build(c.cashierDistance);
        // 480 steps are 8 seconds, or six full periods of 1.2 s. A client that was not marked as
        // served would be charged several times in that span.
        Steps(60 * 8);  // the client period is 1.2 s: several periods pass
        EXPECT_EQ(world.Get<CashRegister>(cashRegister).HasCashier, c.served);
        EXPECT_EQ(ActivationFrames(cashRegister, client).size(), c.served ? 1u : 0u);
        EXPECT_EQ(world.Has<VisitedCashierTag>(client), c.served);
        // A served client pays 3 units of 10, so the till holds 30. A second charge would make it
        // 60.
        EXPECT_EQ(Inventory(till).ResourceAmountOfType(kMoney), c.served ? kPrice * 10 : 0)
            << "the payment, exactly once";
        EXPECT_EQ(world.Has<CompletedCashRegisterTag>(client), c.served);
        EXPECT_EQ(world.Has<ClientHasCashRegisterTargetTag>(client), !c.served);
        // Build makes its entities anew, so the group has to be restarted before the next case or
        // the old register and client would still be there.
        Restart();
    }
}

TEST_F(CashRegisterTest, WithNoRoomInTheTillTheClientWaitsAtTheRegister) {
    Build(0.0f);
    // Set after Build has made the till but before the first step, so that no payment can land
    // under the larger capacity.
    Inventory(till).maxInventoryCapacityWithoutUpgrades = 2;  // less than the price
    // Three seconds hold two full periods of 1.2 s, hence the two activations expected below.
    Steps(60 * 3);
    EXPECT_GE(ActivationFrames(cashRegister, client).size(), 2u) << "served again and again";
    EXPECT_FALSE(world.Has<VisitedCashierTag>(client));
    // Nothing at all is paid in: the till does not take the part of the price that would fit.
    EXPECT_EQ(Inventory(till).ResourceAmountOfType(kMoney), 0);
}

}  // namespace
}  // namespace arcade_tests
