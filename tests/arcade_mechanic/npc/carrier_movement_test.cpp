// Carriers walk to their target's carrier stand point, faster by the carrier interaction-speed
// upgrade while they have a target, and by the speed upgrade once it is bought.
#include "arcade_mechanic/upgrades/upgrade_components.h"
#include "arcade_mechanic/upgrades/upgrades_data.h"
#include "carrier_work_fixture.h"

namespace arcade_tests {
namespace {

// Checks where a carrier ends up standing, which way it turns and what speed its agent gets under
// the upgrades. The tests place a shelf with separate points for shoppers and carriers, set the
// carrier's MovementTarget by hand and step the group. The carrier must be one that no task
// redirects, or the hand-made target would not last until the checks.
class CarrierMovementTest : public CarrierWorkFixture {
protected:
    // A storage for clients with its stand points: shoppers in front, carriers at the side.
    Entity MakeShelfWithStands(glm::vec3 position) {
        const Entity shelf = MakeShelf("shelf", position, 0);
        platform::SceneObject& object = Inventory(shelf).GetObject();
        platform::SceneObject& client =
            object.AddChild(std::make_unique<platform::SceneObject>("Client Spot"));
        client.GetTransform().SetPosition(position + glm::vec3(0, 0, -1));
        platform::SceneObject& carrier =
            object.AddChild(std::make_unique<platform::SceneObject>("Carrier Spot"));
        // For the shelf at x = 6 this is x = 7.5, beyond the shelf as seen from a carrier starting
        // at x = -4.
        carrier.GetTransform().SetPosition(position + glm::vec3(1.5f, 0, 0));
        MovementTargetsForNPC& stands = world.Add<MovementTargetsForNPC>(shelf);
        stands.ClientTargetTransform = platform::Ref<platform::SceneObject>(&client);
        stands.CarrierTargetTransform = platform::Ref<platform::SceneObject>(&carrier);
        return shelf;
    }
    glm::vec3 PositionOf(Entity entity) {
        return Inventory(entity).GetObject().GetTransform().Position();
    }
    // A carrier that only holds money: no storage wants any, so no task moves it elsewhere and
    // it keeps the target the test gives it.
    Entity MakeIdleCarrier(glm::vec3 position) {
        return MakeCarrier(position, 4, {ResourceType::Money});
    }
    void CompleteUpgrade(int upgradeId) {
        world.Add<UpgradeCompletedSignal>(world.NewEntity()) = {upgradeId, 1};
    }
};

TEST_F(CarrierMovementTest, ACarrierWalksToItsStandPointAndFacesTheZone) {
    MakeGround();
    StartNpcs();
    const Entity shelf = MakeShelfWithStands({6, 0, 0});
    const Entity carrier = MakeIdleCarrier({-4, 0, 0});
    world.Add<MovementTarget>(carrier).TargetEntity = shelf;
    // The way from x = -4 to 7.5 is 11.5 units, a little under 4 seconds at speed 3, and the steps
    // have to cover it along with the final turn.
    Steps(300);
    const glm::vec3 stand(7.5f, 0, 0);
    // The shoppers' point (6, 0, -1) is about 1.8 away from the stand, so the 0.5 limit tells the
    // two apart while leaving room for the stopping distance of 0.2.
    EXPECT_LT(glm::distance(PositionOf(carrier), stand), 0.5f) << "the carrier's point, not the "
                                                                  "shoppers'";
    EXPECT_FLOAT_EQ(AgentOf(carrier).stoppingDistance, 0.2f);
    const glm::vec3 forward = Inventory(carrier).GetObject().GetTransform().Forward();
    // From the stand the shelf lies towards negative x, against the overall direction of the walk,
    // so merely keeping the arrival heading would fail here.
    EXPECT_LT(forward.x, -0.9f) << "turned towards the shelf once there";
}

TEST_F(CarrierMovementTest, TheSpeedUpgradesSetTheAgentsSpeedFromItsConfigSpeed) {
    enum class Bought { Nothing, InteractionSpeed, Speed };
    struct Case {
        const char* name;
        bool hasTarget;
        bool onMesh;
        Bought bought;
        float speed;
    };
    // The bonuses are percentages of the config speed 3: 20 gives 3 * 1.2 = 3.6 and 50 gives 3 *
    // 1.5 = 4.5. They do not add up or multiply, as the third case has both values set and still
    // expects 3.6.
    const Case cases[] = {
        {"walking, no upgrade", true, true, Bought::Nothing, 3.0f},
        {"walking: the interaction-speed bonus", true, true, Bought::InteractionSpeed, 3.6f},
        {"walking: the interaction-speed bonus wins over the speed upgrade", true, true,
         Bought::Speed, 3.6f},
        {"standing without target: the speed upgrade", false, true, Bought::Speed, 4.5f},
        {"off the mesh the walk leaves the speed alone", true, false, Bought::InteractionSpeed,
         3.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.onMesh) {
            MakeGround();
        }
        StartNpcs();
        upgrades.values = {{UpgradesData::CarrierInteractionSpeedUpgradeId, 20.0f},
                           {UpgradesData::CarrierSpeedUpgradeId, 50.0f}};
        const Entity shelf = MakeShelfWithStands({6, 0, 0});
        const Entity carrier = MakeIdleCarrier({-4, 0, 0});
        if (c.hasTarget) {
            world.Add<MovementTarget>(carrier).TargetEntity = shelf;
        }
        // Both values are present at this point and each branch narrows them: none left, only the
        // interaction-speed value, or both together with the completion signal of the speed
        // upgrade.
        if (c.bought == Bought::Nothing) {
            upgrades.values.clear();
        } else if (c.bought == Bought::InteractionSpeed) {
            upgrades.values.erase(UpgradesData::CarrierSpeedUpgradeId);
        } else {
            CompleteUpgrade(UpgradesData::CarrierSpeedUpgradeId);
        }
        Step();
        Step();
        EXPECT_FLOAT_EQ(AgentOf(carrier).speed, c.speed);
        // The group stops before the runtime goes away. Dropping the runtime gives every case a
        // scene of its own, which the last case relies on: ground left from an earlier one would
        // put its carrier on a mesh.
        StopGroup();
        runtime.reset();
    }
}

}  // namespace
}  // namespace arcade_tests
