// Every shipped level has its upgrades store where a player finds it: in the camp's light, its
// pad clear of every other pad, the screen it opens listed in the screens collection.
#include <gtest/gtest.h>

#include <glm/glm.hpp>

#include "app/runner.h"
#include "arcade_mechanic/interactive_zones/interactive_zone_template.h"
#include "arcade_mechanic/upgrades/upgrade_button_component.h"
#include "arcade_mechanic/upgrades/upgrade_components.h"
#include "game/unlockable_zones/unlockable_zone_template.h"
#include "platform/assets/assets.h"
#include "platform/assets/object_template.h"
#include "platform/physics/collider.h"
#include "platform/render/lit_circle.h"
#include "platform/scene/scene_object.h"
#include "ui_screens/screens_collection.h"

namespace {

// Addresses handed to LoadTemplate. A new level is checked here once its address is added to this
// list.
const char* const kLevels[] = {"levels/level_1", "levels/level_2", "levels/level_3"};

// Drops the height, so distances between pads are measured flat on the ground. The y of the result
// holds the z of the position.
glm::vec2 Ground(const platform::SceneObject& object) {
    const glm::vec3 position = object.GetTransform().Position();
    return {position.x, position.z};
}

// The radius is scaled by the x axis alone, so the result fits pads scaled alike on x and z:
// radius 0.5 under scale 3 gives 1.5. An object with no sphere collider of its own gives 0 and
// counts as a point in the clearance check.
float PadRadius(const platform::SceneObject& object) {
    const auto* sphere = object.GetComponent<platform::SphereCollider>();
    return sphere != nullptr ? sphere->radius * object.GetTransform().LossyScale().x : 0.0f;
}

class UpgradesStoreContent : public ::testing::Test {
protected:
    // The assets member is constructed before this runs, but nothing is loaded until the test
    // body, when the types are already registered.
    void SetUp() override { app::RegisterAllTypes(); }
    platform::Assets assets{GAME_SOURCE_ASSETS_DIR};
};

TEST_F(UpgradesStoreContent, EachLevelHasOneStoreInItsCampsLightClearOfEveryOtherPad) {
    using namespace Modules::ArcadeIdleMechanic;
    for (const char* address : kLevels) {
        SCOPED_TRACE(address);
        const auto level = assets.LoadTemplate(address);
        const platform::SceneObject& root = level->Prototype();
        std::vector<const platform::SceneObject*> stores;
        for (auto* store : root.GetComponentsInChildren<UpgradesStoreComponent>(true)) {
            stores.push_back(&store->GetObject());
        }
        // An ASSERT leaves the whole test, so a failure here also skips the levels after this one.
        // The EXPECT checks further down let the loop go on.
        ASSERT_EQ(stores.size(), 1u);
        const platform::SceneObject& store = *stores[0];
        ASSERT_NE(store.GetComponent<InteractiveZoneTemplate>(), nullptr);
        const glm::vec2 at = Ground(store);
        const float radius = PadRadius(store);
        ASSERT_GT(radius, 0.0f);

        const platform::SceneObject* camp = root.Find("Camp Light");
        ASSERT_NE(camp, nullptr);
        const float light = camp->GetTransform().LossyScale().x;
        // The whole pad has to fit, not just its centre. With a light scale of 6 and a pad radius
        // of 1.5, the centre must be less than 4.5 from the camp.
        EXPECT_LT(glm::distance(at, Ground(*camp)) + radius, light) << "inside the camp's light";

        std::vector<const platform::SceneObject*> pads;
        for (auto* zone : root.GetComponentsInChildren<InteractiveZoneTemplate>(true)) {
            pads.push_back(&zone->GetObject());
        }
        // Gates carry a different component from interactive zones and need their own search. An
        // object with both lands in the list twice, which only repeats its check.
        for (auto* gate :
             root.GetComponentsInChildren<Modules::MV::UnlockableZones::UnlockableZoneTemplate>(
                 true)) {
            pads.push_back(&gate->GetObject());
        }
        for (const platform::SceneObject* pad : pads) {
            // The store has an InteractiveZoneTemplate itself, so it is in the list too. Compared
            // with itself, its distance of 0 would fail.
            if (pad == &store) {
                continue;
            }
            SCOPED_TRACE(pad->Name());
            // Leaves more than half a unit between the two edges: radii of 1.5 and 1 need centres
            // more than 3 apart.
            EXPECT_GT(glm::distance(at, Ground(*pad)), radius + PadRadius(*pad) + 0.5f);
        }
    }
}

TEST_F(UpgradesStoreContent, TheStoresScreenIsScreenZeroOfLayerOneAndEachButtonNamesAnUpgrade) {
    using namespace Modules::ArcadeIdleMechanic;
    auto screens = assets.LoadConfig<Modules::UI::ScreensCollection>("ui/screens");
    const platform::ObjectTemplate* screen = screens->GetScreen(0, 1);
    ASSERT_NE(screen, nullptr);
    auto upgrades = assets.LoadConfig<UpgradesConfig>("configs/upgrades");
    const auto buttons = screen->Prototype().GetComponentsInChildren<UpgradeButtonComponent>(true);
    // With no buttons the loop below would pass without checking anything.
    ASSERT_FALSE(buttons.empty());
    for (const UpgradeButtonComponent* button : buttons) {
        SCOPED_TRACE(button->upgradeId);
        // The id is used as an index into the upgrades list, so with 3 upgrades the ids 0 to 2
        // pass and 3 fails.
        ASSERT_GE(button->upgradeId, 0);
        ASSERT_LT(button->upgradeId, static_cast<int>(upgrades->upgrades.size()));
        EXPECT_NE(button->priceText.Get(), nullptr);
        EXPECT_NE(button->button.Get(), nullptr);
    }
}

}  // namespace
