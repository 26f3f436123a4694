// Binding a zone from designer data, a zone type without parameters, and the progress bar.
#include "zone_fixture.h"

#include "arcade_mechanic/interactive_zones/interactive_zones_config.h"
#include "arcade_mechanic/interactive_zones/progress_bar.h"
#include "platform/log/log.h"
#include "platform/ui/graphic.h"

namespace arcade_tests {
namespace {

class ZoneTemplateTest : public ZoneFixture {};

TEST_F(ZoneTemplateTest, AZoneBuiltFromDesignerDataTakesThePeriodsOfTheFirstEntryOfItsType) {
    // The entry of another type comes first and the second entry of type 3 has different numbers,
    // so picking by position or taking the last match would show up as 9 or 7.
    dir.Write("configs/zones.json", R"({"type": "InteractiveZonesConfig",
        "interactionParameters": [
          {"interactiveZoneType": 1, "playerInteractionTime": 9, "carrierInteractionTime": 9,
           "clientInteractionTime": 9, "autoResourceSpawnTime": 9},
          {"interactiveZoneType": 3, "playerInteractionTime": 0.25, "carrierInteractionTime": 0.5,
           "clientInteractionTime": 0.75, "autoResourceSpawnTime": 4},
          {"interactiveZoneType": 3, "playerInteractionTime": 7, "carrierInteractionTime": 7,
           "clientInteractionTime": 7, "autoResourceSpawnTime": 7}]})");
    // The path "." points at the collider reference on the shelf itself, while the progress bar
    // finds its image on the child named "Bar".
    dir.Write("templates/shelf.json", R"({"name": "Shelf", "components": [
        {"type": "SphereCollider", "radius": 1.5, "isTrigger": true},
        {"type": "ColliderRef"},
        {"type": "InteractiveZoneTemplate", "interactiveZoneType": 3, "canBeOccupied": true,
         "interactiveZonesConfig": "configs/zones",
         "_components": [{"path": ".", "component": "ColliderRef"}]},
        {"type": "ProgressBar", "progressBar": {"path": "Bar", "component": "Image"}}],
      "children": [{"name": "Bar", "components": [{"type": "Image"}]}]})");
    Run();
    auto shelfTemplate = runtime->GetAssets().LoadTemplate("templates/shelf");
    platform::SceneObject& shelf = runtime->Scenes().Instantiate(*shelfTemplate);
    const Entity zone = world.NewEntity();
    // No frame runs between this call and the checks, so everything they find on the entity was
    // put there by the binding itself, including the empty list and the empty countdowns.
    shelf.GetComponent<InteractiveZoneTemplate>()->Spawn(zone, world);

    const InteractiveZone& interactiveZone = world.Get<InteractiveZone>(zone);
    EXPECT_EQ(interactiveZone.InteractiveZoneType, 3);
    EXPECT_TRUE(interactiveZone.CanBeOccupied);
    EXPECT_TRUE(world.Get<CurrentlyInteractingList>(zone).Interactors.empty());
    const InteractionTimers& timers = world.Get<InteractionTimers>(zone);
    EXPECT_TRUE(timers.RemainingTimeUntilActivationPerInteractor.empty());
    EXPECT_FLOAT_EQ(timers.PlayerTimeUntilActivationWithoutUpgrades, 0.25f);
    EXPECT_FLOAT_EQ(timers.CarrierTimeUntilActivationWithoutUpgrades, 0.5f);
    EXPECT_FLOAT_EQ(timers.ClientTimeUntilActivationWithoutUpgrades, 0.75f);
    EXPECT_FLOAT_EQ(timers.AutoResourceSpawnTimeWithoutUpgrades, 4.0f);
    // The component must refer to the very collider on the instantiated shelf, which is why
    // pointers are compared and not radii.
    ASSERT_TRUE(world.Has<ColliderComponent>(zone));
    EXPECT_EQ(world.Get<ColliderComponent>(zone).Collider.Get(),
              shelf.GetComponent<platform::SphereCollider>());

    ProgressBar& bar = *shelf.GetComponent<ProgressBar>();
    bar.SetProgress(0.3f);
    EXPECT_FLOAT_EQ(bar.progressBar.Get()->fillAmount, 0.3f);
    // Clearing the reference makes the next call run without a target; it must return without
    // touching an image.
    bar.progressBar = {};
    bar.SetProgress(0.6f);  // no image: nothing to fill
}

TEST_F(ZoneTemplateTest, AZoneTypeWithoutParametersIsReportedAndTheZoneStillWorks) {
    // The capture has to exist before the zones are made, because the errors are logged while a
    // zone is being set up.
    platform::LogCapture log;
    const Entity unknownType = MakeZone({.name = "Till", .type = 7});
    EXPECT_EQ(log.Count(platform::LogLevel::Error, "Till"), 1);
    EXPECT_EQ(log.Count(platform::LogLevel::Error, "zone type 7"), 1);

    // Without a config there is nothing to look the type up in. The zone is still created and
    // keeps its type, with one error naming its object.
    zonesConfig = nullptr;
    // Placed 10 units away so that the player at the origin joins the first zone alone; the empty
    // list checked below is a matter of distance, not of the lacking config.
    const Entity noConfig = MakeZone({.name = "Kiosk", .position = {10.0f, 0.0f, 0.0f}});
    EXPECT_EQ(log.Count(platform::LogLevel::Error, "Kiosk"), 1);

    const Entity player = MakeInteractor({});
    StartZones();
    Steps(2);
    // Frame 0 is both the frame of joining and the first activation, since a period of 0 has
    // already run out.
    EXPECT_EQ(ActivationFrames(unknownType, player), (std::vector<int>{0, 1}))
        << "periods of 0: activated every frame";
    EXPECT_TRUE(Interacting(noConfig).empty());
    EXPECT_EQ(world.Get<InteractiveZone>(noConfig).InteractiveZoneType, 1);
}

}  // namespace
}  // namespace arcade_tests
