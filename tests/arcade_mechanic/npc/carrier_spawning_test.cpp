// Hiring: the carrier spawner creates as many carriers as the carrier-count upgrade says, at a
// level's start and when an upgrade is bought, and each carrier's stack is saved under an id of
// the spawner's, so it comes back after a restart.
#include "../upgrades/store_fixture.h"
#include "arcade_mechanic/npc/carriers/carrier_components.h"
#include "arcade_mechanic/npc/carriers/carrier_spawner_component.h"
#include "core/level_loading/level_components.h"
#include "platform/log/log.h"

namespace arcade_tests {
namespace {

// Drives the carrier spawner through level starts, purchases and a restart, and compares the
// carriers alive in the world with the spawner's own count. SetUp writes the templates to disk,
// MakeSpawner binds a spawner to an entity, and StartStore has to run before any step. The bought
// level and the saved stacks live in the IdleGameSaveLoader singleton, so a test that wants a
// clean start or a true reload must reset it explicitly. Carriers appear only during a step, when
// a level start or a completed upgrade is there to be handled.
constexpr int kHire = UpgradesData::AddCarrierUpgradeId;

class CarrierSpawningTest : public StoreFixture {
protected:
    void SetUp() override {
        StoreFixture::SetUp();
        // Four prices, because the tests go up to the fourth carrier.
        upgradesConfig->upgrades[kHire].pricesByLevel = {10, 10, 10, 10};
        dir.Write("configs/walk.json", R"({"type": "NavigationConfig", "stoppingDistance": 0.2,
            "maxMovementSpeedWithoutUpgrades": 3})");
        // The ViewElement lists the components to bind, all on the template's own object.
        // useFixedId is off so the id can come from the spawner, and shouldSaveInventory is on
        // because the restart test depends on it. The capacity of 4 leaves room for the 3 and 2
        // supplies the tests load.
        dir.Write("templates/carrier.json", R"({"name": "Carrier", "components": [
            {"type": "NavigationAgent"},
            {"type": "ViewElement", "_components": [
                {"path": ".", "component": "CarrierComponent"},
                {"path": ".", "component": "NavigationComponent"},
                {"path": ".", "component": "InventoryComponent"},
                {"path": ".", "component": "StackResourceStorage"},
                {"path": ".", "component": "ZoneInteractorComponent"},
                {"path": ".", "component": "EmployeeZoneInteractorComponent"}]},
            {"type": "CarrierComponent"},
            {"type": "NavigationComponent", "agent": ".", "navigationConfig": "configs/walk"},
            {"type": "InventoryComponent", "useFixedId": false, "isCarrier": true,
             "resourceTypeIdsOfWhatInventoryCanStore": ["Supplies"],
             "maxInventoryCapacityWithoutUpgrades": 4, "resourcesConfig": "configs/resources",
             "shouldSaveInventory": true},
            {"type": "StackResourceStorage"},
            {"type": "ZoneInteractorComponent"},
            {"type": "EmployeeZoneInteractorComponent"}]})");
        // It has no ViewElement and no CarrierComponent, so a clone is a scene object that never
        // shows up as a carrier entity.
        dir.Write("templates/plain.json", R"({"name": "Plain"})");
    }

    // A spawner bound as a level binds it.
    CarrierSpawnerComponent& MakeSpawner(const std::string& spawnerId,
                                         const std::string& carrier = "templates/carrier") {
        platform::SceneObject& object = NewObject("Carrier Spawner", {2, 0, 3});
        auto& spawner = object.AddComponent<CarrierSpawnerComponent>();
        spawner.spawnerId = spawnerId;
        // An empty name leaves the template unset, which is how a test gets a spawner with nothing
        // to clone.
        if (!carrier.empty()) {
            spawner.carrierTemplate.address = carrier;
            spawner.carrierTemplate.asset = Run().GetAssets().LoadTemplate(carrier);
        }
        auto& element = object.AddComponent<Modules::Core::ViewElement>();
        // The spawner must be listed before Spawn, which binds the listed components to the new
        // entity.
        element._components.push_back(platform::Ref<Modules::Core::ViewComponent>(&spawner));
        element.Spawn(world.NewEntity(), world);
        return spawner;
    }

    // The frame a level was spawned in, as the level loader signals it; the state and the
    // signal end with the frame, as the round flow and the loader's clean-up end them.
    void LevelStart() {
        // The state and the signal have to exist in the same step, since the signal alone spawns
        // nothing. Both are deleted afterwards, or the next step would count as another level
        // start.
        const Entity state =
            Modules::Core::StateFactory::CreateState<Modules::Core::NextLevelState>(world);
        const Entity spawned = world.NewEntity();
        world.Add<Modules::Core::LevelSpawnedSignal>(spawned);
        Step();
        world.DelEntity(state);
        world.DelEntity(spawned);
    }
    // A level spawned while no next-level state exists.
    void LevelSpawnedOnly() {
        const Entity spawned = world.NewEntity();
        world.Add<Modules::Core::LevelSpawnedSignal>(spawned);
        Step();
        world.DelEntity(spawned);
    }

    // Writes the level straight into the save, with no request and no completed upgrade, so the
    // spawner has nothing to react to until a test raises an event.
    void Bought(int carriers) { IdleGameSaveLoader::Instance().SetUpgradeLevel(kHire, carriers); }

    // Counts by tag in the world instead of asking the spawner, which keeps the two numbers
    // independent: clones without a binding raise the spawner's count but not this one.
    std::vector<Entity> Carriers() {
        std::vector<Entity> carriers;
        for (Entity entity : world.AliveEntities()) {
            if (world.Has<CarrierTag>(entity)) {
                carriers.push_back(entity);
            }
        }
        return carriers;
    }
    std::vector<std::string> CarrierIds() {
        std::vector<std::string> ids;
        for (Entity carrier : Carriers()) {
            ids.push_back(Inventory(carrier).InventoryId());
        }
        // Sorted so that the comparison does not depend on the order in which entities are listed.
        std::sort(ids.begin(), ids.end());
        return ids;
    }
};

TEST_F(CarrierSpawningTest, TheSpawnerMakesUpWhatIsBoughtAtALevelStartAndAfterAnyUpgrade) {
    enum class Event { OtherUpgrade, HireBought, LevelSpawnedDuringPlay, Nothing };
    struct Case {
        const char* name;
        Event event;
        int carriers;  // afterwards; 3 are bought and 2 were there
    };
    // Every case starts with 2 carriers and 3 bought. Another upgrade fills the gap of one, while
    // buying level 4 fills two at once, so the spawner works from the difference to the total and
    // does not add one per purchase.
    const Case cases[] = {
        {"any completed upgrade makes exactly the missing one", Event::OtherUpgrade, 3},
        {"buying the fourth makes the missing one and the new one", Event::HireBought, 4},
        {"a new level spawns nothing before its next-level state", Event::LevelSpawnedDuringPlay,
         2},
        {"nothing happens", Event::Nothing, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        Run().Prefs().DeleteAll();
        // The singleton outlives the restart, so clearing the stored preferences is not enough:
        // levels kept in memory from the previous case would come back.
        IdleGameSaveLoader::Instance().ResetForTests();
        CarrierSpawnerComponent& spawner = MakeSpawner("camp");
        StartStore(100);
        Bought(2);
        LevelStart();
        ASSERT_EQ(Carriers().size(), 2u) << "the level start spawns every carrier bought";
        Bought(3);  // a level counted but not yet spawned
        switch (c.event) {
            case Event::OtherUpgrade:
                RequestUpgrade(0, 1);
                break;
            case Event::HireBought:
                RequestUpgrade(kHire, 4);
                break;
            case Event::LevelSpawnedDuringPlay:
                LevelSpawnedOnly();
                break;
            case Event::Nothing:
                break;
        }
        Step();
        EXPECT_EQ(Carriers().size(), static_cast<size_t>(c.carriers));
        EXPECT_EQ(spawner.NumberOfSpawnedCarriers(), c.carriers);
        // Where the count stays at 2 with 3 bought, the spawner still has room and CanSpawn is
        // true; where it has caught up, at 3 of 3 or 4 of 4, it is false.
        EXPECT_EQ(spawner.CanSpawn(), c.carriers < spawner.MaxCarrierCount());
    }
}

TEST_F(CarrierSpawningTest, EachCarrierIsNumberedUnderItsSpawnersIdAndGetsBackWhatItCarried) {
    const std::string prefix = "arcade_idle_mechanic:inventory_id:";
    MakeSpawner("camp");
    // With two spawners and level 2 there are four carriers: the bought count applies to each
    // spawner and is not shared out.
    MakeSpawner("dock");
    StartStore(100);
    Bought(2);
    // Saved before the level start, because a carrier picks up its stack after being spawned under
    // its id. Numbering starts at 0, so camp1 is the second carrier of that spawner.
    IdleGameSaveLoader::Instance().SetInventory(prefix + "camp1", {{kSupplies, 3}});
    LevelStart();
    EXPECT_EQ(CarrierIds(), (std::vector<std::string>{prefix + "camp0", prefix + "camp1",
                                                      prefix + "dock0", prefix + "dock1"}));
    Steps(5);  // the saved crates land on its back
    for (Entity carrier : Carriers()) {
        const bool loaded = Inventory(carrier).InventoryId() == prefix + "camp1";
        SCOPED_TRACE(Inventory(carrier).InventoryId());
        // The three other carriers must stay empty, which shows that a stack goes to its own id
        // and not to whichever carrier comes first.
        EXPECT_EQ(Inventory(carrier).ResourceAmountOfType(kSupplies), loaded ? 3 : 0);
        EXPECT_EQ(Stack(carrier).ResourceCount(), loaded ? 3 : 0);
        EXPECT_TRUE(world.Has<Modules::Core::LevelEntityTag>(carrier)) << "goes with the level";
    }
}

TEST_F(CarrierSpawningTest, ACarriedStackIsSavedAndComesBackAfterARestart) {
    MakeSpawner("camp");
    StartStore(100);
    RequestUpgrade(kHire, 1);
    Step();
    ASSERT_EQ(Carriers().size(), 1u) << "hired in the frame of the purchase";
    Stock(Carriers()[0], kSupplies, 2);
    Steps(5);

    StopGroup();
    // Drops what the loader holds in memory, so the second half can only see what reached the
    // store.
    IdleGameSaveLoader::Instance().ResetForTests();
    StartRuntime();  // a new process over the same store
    MakeSpawner("camp");
    // Bought is not called again: the hired carrier itself has to come from the saved level, and
    // its two supplies from the saved inventory under the same spawner id.
    StartStore(100);
    LevelStart();
    ASSERT_EQ(Carriers().size(), 1u);
    Steps(5);
    EXPECT_EQ(Inventory(Carriers()[0]).ResourceAmountOfType(kSupplies), 2);
    EXPECT_EQ(Stack(Carriers()[0]).ResourceCount(), 2);
}

TEST_F(CarrierSpawningTest, ATemplateWithoutBindingStillCountsAndAMissingOneIsReported) {
    // The capture is created first so that it also sees errors logged while the spawners are being
    // bound.
    platform::LogCapture log;
    CarrierSpawnerComponent& plain = MakeSpawner("plain", "templates/plain");
    CarrierSpawnerComponent& unset = MakeSpawner("unset", "");
    StartStore(100);
    Bought(2);
    LevelStart();
    EXPECT_TRUE(Carriers().empty());
    EXPECT_EQ(plain.NumberOfSpawnedCarriers(), 2) << "cloned as plain objects";
    EXPECT_EQ(unset.NumberOfSpawnedCarriers(), 0);
    EXPECT_TRUE(log.Contains("CarrierSpawnerComponent on Carrier Spawner: no carrier template"));
    // Two carriers were wanted from the spawner without a template, yet a single error is
    // expected: the report is per spawner and not per missing carrier.
    EXPECT_EQ(log.Count(platform::LogLevel::Error, "no carrier template"), 1) << "reported once";
}

TEST_F(CarrierSpawningTest, ASpawnerWithoutAnIdIsReported) {
    platform::LogCapture log;
    MakeSpawner("");
    MakeSpawner("camp");
    // The error comes from binding alone, with no store or level started. The second spawner has
    // an id and must add nothing to the count.
    EXPECT_EQ(log.Count(platform::LogLevel::Error, "no spawnerId is set"), 1);
}

TEST_F(CarrierSpawningTest, ACarrierCountBeyondReasonIsCapped) {
    // A single bought level now asks for around a million carriers, so the spawner has to stop at
    // its own limit.
    upgradesConfig->upgrades[kHire].valueIncreasePerLevel = 1000000;
    // The plain template keeps the clones light, with no inventories or agents for the full number
    // up to the cap.
    CarrierSpawnerComponent& spawner = MakeSpawner("camp", "templates/plain");
    StartStore(100);
    Bought(1);
    LevelStart();
    EXPECT_EQ(spawner.NumberOfSpawnedCarriers(), CarrierSpawnerComponent::MostCarriersPerSpawner);
}

}  // namespace
}  // namespace arcade_tests
