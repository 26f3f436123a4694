// Every shipped level can hire carriers: a spawner in the camp's light with an id no other level
// uses, whose carrier template binds as a carrier that walks, carries a saved stack on its back
// and works the zones as an employee; the store's screen sells the carrier upgrades.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include <glm/glm.hpp>

#include "app/runner.h"
#include "arcade_mechanic/interactive_zones/zone_components.h"
#include "arcade_mechanic/npc/carriers/carrier_component.h"
#include "arcade_mechanic/npc/carriers/carrier_spawner_component.h"
#include "arcade_mechanic/npc/navigation_component.h"
#include "arcade_mechanic/npc/navigation_config.h"
#include "arcade_mechanic/npc/npc_scene_components.h"
#include "arcade_mechanic/resources/inventory_component.h"
#include "arcade_mechanic/resources/pile_storage_visualization.h"
#include "arcade_mechanic/resources/role_components.h"
#include "arcade_mechanic/upgrades/upgrade_button_component.h"
#include "arcade_mechanic/upgrades/upgrades_data.h"
#include "core/view_binding/view_element.h"
#include "platform/assets/assets.h"
#include "platform/assets/object_template.h"
#include "platform/physics/collider.h"
#include "platform/scene/scene_object.h"
#include "ui_screens/screens_collection.h"

namespace {

using namespace Modules::ArcadeIdleMechanic;

// The spawner test goes through this list, so a new level is checked only once it is added here.
const char* const kLevels[] = {"levels/level_1", "levels/level_2", "levels/level_3"};

// Drops the height, so that distances between two objects are measured on the ground plane.
glm::vec2 Ground(const platform::SceneObject& object) {
    const glm::vec3 position = object.GetTransform().Position();
    return {position.x, position.z};
}

template <class T>
bool Listed(const platform::SceneObject& root) {
    // Having the component on the object is not enough: it must be in the view element's list, the
    // one read here. An object without a view element lists nothing.
    const auto* element = root.GetComponent<Modules::Core::ViewElement>();
    if (element == nullptr) {
        return false;
    }
    for (const auto& listed : element->_components) {
        // The cast gives null for an empty reference as well as for another type, so unset entries
        // are simply passed over.
        if (dynamic_cast<const T*>(listed.Get()) != nullptr) {
            return true;
        }
    }
    return false;
}

class CarrierContent : public ::testing::Test {
protected:
    // The component types are registered before a test body loads its first template.
    void SetUp() override { app::RegisterAllTypes(); }
    platform::Assets assets{GAME_SOURCE_ASSETS_DIR};
};

TEST_F(CarrierContent, EachLevelHasOneSpawnerInItsCampsLightWithAnIdOfItsOwn) {
    // Kept outside the loop so that ids are compared across levels; inserting an id for the second
    // time reports false.
    std::set<std::string> ids;
    for (const char* address : kLevels) {
        SCOPED_TRACE(address);
        // The handle stays alive for the whole pass because the references below point into the
        // template's prototype.
        const auto level = assets.LoadTemplate(address);
        const platform::SceneObject& root = level->Prototype();
        const auto spawners = root.GetComponentsInChildren<CarrierSpawnerComponent>(true);
        // The first spawner is taken below without a further check, so a level with none ends the
        // test here.
        ASSERT_EQ(spawners.size(), 1u);
        const CarrierSpawnerComponent& spawner = *spawners[0];
        EXPECT_TRUE(Listed<CarrierSpawnerComponent>(spawner.GetObject())) << "bound to an entity";
        EXPECT_FALSE(spawner.spawnerId.empty());
        EXPECT_TRUE(ids.insert(spawner.spawnerId).second) << "id used by another level";
        EXPECT_NE(spawner.carrierTemplate.Get(), nullptr);

        // The x scale of the light serves as its radius. With a scale of 5, a spawner 3.5 away
        // passes (4.5 < 5), while one 4 away fails, because the comparison is strict.
        const platform::SceneObject* camp = root.Find("Camp Light");
        ASSERT_NE(camp, nullptr);
        // Carriers appear within one unit of the spawner: all of them in the light.
        EXPECT_LT(glm::distance(Ground(spawner.GetObject()), Ground(*camp)) + 1.0f,
                  camp->GetTransform().LossyScale().x);
    }
}

TEST_F(CarrierContent, TheCarrierBindsAsAWalkingEmployeeWithASavedStackOnItsBack) {
    const auto carrier = assets.LoadTemplate("templates/characters/carrier");
    const platform::SceneObject& root = carrier->Prototype();
    EXPECT_TRUE(Listed<CarrierComponent>(root));
    EXPECT_TRUE(Listed<NavigationComponent>(root));
    EXPECT_TRUE(Listed<EmployeeZoneInteractorComponent>(root));
    EXPECT_TRUE(Listed<ZoneInteractorComponent>(root));
    EXPECT_TRUE(Listed<InventoryComponent>(root));
    // Being listed says nothing about the settings, so the component is fetched again to check its
    // fields.
    const auto* inventory = root.GetComponent<InventoryComponent>();
    ASSERT_NE(inventory, nullptr);
    EXPECT_TRUE(inventory->isCarrier) << "its id comes from the spawner";
    EXPECT_TRUE(inventory->shouldSaveInventory);
    EXPECT_GT(inventory->maxInventoryCapacityWithoutUpgrades, 0);
    const auto* pile = root.GetComponent<PileResourceStorageVisualizationComponent>();
    ASSERT_NE(pile, nullptr);
    // Exactly one pile is expected, and its reference must be set before its position can be read.
    ASSERT_EQ(pile->piles.size(), 1u);
    ASSERT_NE(pile->piles[0].Get(), nullptr);
    // The z is compared with zero and not with the root's own z, so it means "behind" only while
    // the template's root stands at the origin and faces +z.
    EXPECT_LT(pile->piles[0].Get()->GetTransform().Position().z, 0.0f) << "behind it";
}

// A carrier stops up to its stopping distance short of its stand point; standing there it must
// still be on the shelf's pad, or it waits beside the shelf for ever with its crates.
TEST_F(CarrierContent, ACarrierStandingAtAShelfForShoppersIsOnItsPad) {
    const auto walk = assets.LoadConfig<NavigationConfig>("configs/carrier_navigation");
    // Counts the shelves actually checked. Without the final comparison the test would pass with
    // nothing tested if no zone matched the filter.
    int shelves = 0;
    for (const char* address :
         {"templates/markets/level_1", "templates/markets/level_2", "templates/markets/level_3"}) {
        SCOPED_TRACE(address);
        const auto market = assets.LoadTemplate(address);
        for (const auto* stands :
             market->Prototype().GetComponentsInChildren<MovementTargetsForNPCComponent>(true)) {
            const platform::SceneObject& zone = stands->GetObject();
            // Other zones may have stand points for NPCs too; those that do not store goods for
            // clients are skipped.
            if (zone.GetComponent<ResourceStorageForClientsComponent>() == nullptr) {
                continue;
            }
            SCOPED_TRACE(zone.Name());
            ++shelves;
            const auto* pad = zone.GetComponent<platform::SphereCollider>();
            ASSERT_NE(pad, nullptr);
            ASSERT_NE(stands->carrierTargetTransform.Get(), nullptr);
            // Just the x scale is applied, so the pad is taken to be scaled evenly. The worst case
            // is a carrier stopping on the far side of its stand point: with a radius of 1.5
            // scaled by 2, a stand point 2 from the centre and a stopping distance of 0.5, it is
            // 2.5 away and within 3. The 10% margin for leaving does not help here, since the
            // carrier must first enter.
            const float radius = pad->radius * zone.GetTransform().LossyScale().x;
            EXPECT_LT(glm::distance(Ground(*stands->carrierTargetTransform.Get()), Ground(zone)) +
                          walk->stoppingDistance,
                      radius);
        }
    }
    EXPECT_GT(shelves, 0);
}

TEST_F(CarrierContent, TheStoresScreenSellsEveryCarrierUpgrade) {
    auto screens = assets.LoadConfig<Modules::UI::ScreensCollection>("ui/screens");
    const platform::ObjectTemplate* screen = screens->GetScreen(0, 1);
    ASSERT_NE(screen, nullptr);
    // Collecting the ids in a set lets the screen hold other upgrades, or several buttons for one;
    // what counts is that the four carrier upgrades are among them.
    std::set<int> sold;
    for (const auto* button :
         screen->Prototype().GetComponentsInChildren<UpgradeButtonComponent>(true)) {
        sold.insert(button->upgradeId);
    }
    for (int id :
         {UpgradesData::AddCarrierUpgradeId, UpgradesData::CarrierCapacityUpgradeId,
          UpgradesData::CarrierInteractionSpeedUpgradeId, UpgradesData::CarrierSpeedUpgradeId}) {
        EXPECT_TRUE(sold.count(id)) << id;
    }
}

}  // namespace
