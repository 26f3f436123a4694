// The mechanic's group: its fixed system order and its one-frame registrations.
#include "arcade_fixture.h"

#include "platform/log/log.h"

namespace arcade_tests {
namespace {

// Pins the system order and the one-frame order of ArcadeIdleMechanicProvider. The two tables here
// hold the expected names; the first test compares them with the provider's own tables, the second
// asks that each row is marked present, and the third builds the group and compares the labels of
// what was really added. The last test leaves the resources config unset and still runs a frame. A
// system that is added, moved or renamed in the provider has to be changed here at the same place.
const char* const kOrder[] = {"PlayerJoystickMovement",
                              "LoadAndInitIdleGame",
                              "LoadInventories",
                              "RespawnLoadedResourcesInInventories",
                              "FirstStartGiveResources",
                              "ZoneInteraction",
                              "StartInteraction",
                              "SelfInteractionStarter",
                              "CheckInteractionStartConditions",
                              "EndInteraction",
                              "InteractionTimerProcessing",
                              "LockInactiveZones",
                              "UnlockProcessing",
                              "SpawnResourcesFromActivatedSource",
                              "PutResourcesToActivatedResourceStorage",
                              "TakeResourcesFromActivatedStorage",
                              "TransferResource",
                              "SpawnResourceAndSendToDestination",
                              "SendResourceToInventory",
                              "AnimateFlight",
                              "FinishFlight",
                              "SnapResourceToDestination",
                              "CollectResource",
                              "UpdateStorageVisualizationOnResourceLoss",
                              "UpdateResourcesViews",
                              "SaveResources",
                              "CheckUpgradesStoreOpenInteraction",
                              "OpenUpgradesStore",
                              "CheckUpgradesStoreClose",
                              "CloseUpgradesStore",
                              "MakeUpgrades",
                              "UpdateUpgradeButtonViews",
                              "UpdateSpeedOfUpgradedCarrier",
                              "SpawnCooldownProcessing",
                              "ClientOrderAvailabilityTracker",
                              "ClientOrderScheduler",
                              "ClientTryToFindGatherTargetRepeatedly",
                              "ClientRetargetWhenOtherStorageBecomeAvailable",
                              "ClientRetargetCooldownProcessing",
                              "ClientOrderGatherStepScheduler",
                              "ClientOrderCheckGatherStepCompletion",
                              "ClientOrderRewardStepScheduler",
                              "ClientOrderCheckRewardStepCompletion",
                              "CheckOrderCompletion",
                              "SetClientTargetsPostOrder",
                              "CheckIfCashierOnPlace",
                              "PayToCashier",
                              "UpdateOrderGatheringStepRemainingCounters",
                              "DestroyClientsAtExit",
                              "CarrierScheduleGarbageDumping",
                              "CarrierScheduleResourceGathering",
                              "CarrierScheduleResourceStoring",
                              "CarrierForgetLockedTarget",
                              "CarrierTryToFindTargetRepeatedly",
                              "CarrierTargetedGatheringStorageBecameEmpty",
                              "CarrierTargetedStoringStorageBecameFull",
                              "CarrierFinishGatherStep",
                              "CarrierFinishStoringStep",
                              "CarrierFinishGarbageDumpingStep",
                              "CarrierSearchForGatherTarget",
                              "CarrierSearchForStoringTarget",
                              "CarrierSearchForGarbageDumpingTarget",
                              "SetMovementTarget",
                              "MoveClientToTarget",
                              "MoveCarrierToTarget",
                              "SpawnCarriers",
                              "SaveIdleGame"};

// These names end up in the end-frame group as OneFrame<...> labels, in this order. A signal left
// out here makes the size check fail before any one-frame name is compared.
const char* const kOneFrames[] = {"StartInteractionSignal",
                                  "EndInteractionSignal",
                                  "ActivateZoneSignal",
                                  "ZoneConditionsNotMetSignal",
                                  "UnlockedSignal",
                                  "CollectedResourceSignal",
                                  "LostResourceSignal",
                                  "InventoryUpdateSignal",
                                  "StartResourceFlightToStorageSignal",
                                  "TransferResourceSignal",
                                  "ResourceGatherStepCompletedSignal",
                                  "ResourceRewardStepCompletedSignal",
                                  "ClientSearchForGatherTargetSignal",
                                  "CarrierSearchForGatherTargetSignal",
                                  "CarrierSearchForStorageTargetSignal",
                                  "CarrierSearchForGarbageDumpingTargetSignal",
                                  "SetMovementTargetSignal",
                                  "MakeUpgradeSignal",
                                  "UpgradeCompletedSignal",
                                  "OpenedShopSignal",
                                  "ClosedShopSignal"};

class ProviderTest : public ArcadeFixture {};

TEST_F(ProviderTest, TheTableListsEveryRowInOrder) {
    const auto rows = ArcadeIdleMechanicProvider::SystemOrder();
    // The size check has to stop the test, hence ASSERT: with more rows than names the loop would
    // read past the end of kOrder.
    ASSERT_EQ(rows.size(), std::size(kOrder));
    for (size_t i = 0; i < rows.size(); ++i) {
        // Row numbers count from 1 while the index counts from 0, so the first row,
        // PlayerJoystickMovement, is number 1.
        EXPECT_EQ(rows[i].number, static_cast<int>(i) + 1);
        EXPECT_EQ(rows[i].name, kOrder[i]);
    }
    const auto oneFrames = ArcadeIdleMechanicProvider::OneFrameOrder();
    ASSERT_EQ(oneFrames.size(), std::size(kOneFrames));
    for (size_t i = 0; i < oneFrames.size(); ++i) {
        // Only the names and their order are compared here. The number of a one-frame row is used
        // just in a failure message further down, so renumbering these rows would not fail a test.
        EXPECT_EQ(oneFrames[i].name, kOneFrames[i]);
    }
}

// A row can stand in a table without being built, which its present flag tells. This test asks for
// both tables in full, so while it passes, the filters on present in the next test drop nothing.
TEST_F(ProviderTest, EveryRowOfBothOrdersIsBuilt) {
    for (const auto& row : ArcadeIdleMechanicProvider::SystemOrder()) {
        EXPECT_TRUE(row.present) << "system row " << row.number << " " << row.name;
    }
    for (const auto& row : ArcadeIdleMechanicProvider::OneFrameOrder()) {
        EXPECT_TRUE(row.present) << "one-frame row " << row.number << " " << row.name;
    }
}

TEST_F(ProviderTest, TheGroupHoldsThePresentSystemsInTableOrderAndRegistersItsOneFrames) {
    Run();
    // The config is set before GetSystems is called, because the provider reports a missing one,
    // as the last test shows.
    provider.resourcesConfig.asset = config;
    // GetSystems takes two more groups besides returning its own: the one-frame registrations go
    // into endFrame, while main is passed along and must stay empty.
    platform::ecs::Systems endFrame(world, "end");
    platform::ecs::Systems main(world, "main");
    auto group = provider.GetSystems(world, endFrame, main);
    EXPECT_EQ(group->Name(), "ArcadeIdleMechanicSystems");

    std::vector<std::string> expected;
    for (const auto& row : ArcadeIdleMechanicProvider::SystemOrder()) {
        if (row.present) {
            expected.push_back(row.name);
        }
    }
    // The labels are compared as whole ordered lists, so one check covers missing, extra and
    // swapped systems.
    EXPECT_EQ(group->MemberLabels(), expected);
    std::vector<std::string> expectedOneFrames;
    for (const auto& row : ArcadeIdleMechanicProvider::OneFrameOrder()) {
        if (row.present) {
            // A one-frame member is labelled by its signal, for example OneFrame<UnlockedSignal>,
            // so the expected text is built around the row's name.
            expectedOneFrames.push_back("OneFrame<" + row.name + ">");
        }
    }
    EXPECT_EQ(endFrame.MemberLabels(), expectedOneFrames);
    EXPECT_TRUE(main.MemberLabels().empty()) << "the main group is not touched";
}

TEST_F(ProviderTest, WithoutAResourcesConfigTheGroupReportsAndStillRuns) {
    // The capture starts before the run and the group are made, so the message is caught whether
    // it is logged while building, in Init or in Run.
    platform::LogCapture log;
    Run();
    platform::ecs::Systems endFrame(world, "end");
    platform::ecs::Systems root(world, "root");
    // The root group serves both as the main group argument and as the parent of the result. Time
    // is injected before Init, so the systems have it from their start.
    root.Add(provider.GetSystems(world, endFrame, root));
    root.Inject(time);
    root.Init();
    root.Run();
    EXPECT_TRUE(log.Contains("no resources config is set"));
}

}  // namespace
}  // namespace arcade_tests
