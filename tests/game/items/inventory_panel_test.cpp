// The inventory panel's counters ("5", "2/7", hidden at 0) and the money refresh that first
// credits rescue coins owed for the level, once.
#include <gtest/gtest.h>

#include <memory>

#include "core/level_loading/progression_info.h"
#include "game/items/inventory_ui.h"
#include "game/items/resource_counter.h"
#include "game/items/update_inventory_ui_processing.h"
#include "game/progress/player_progress.h"
#include "platform/ecs/systems.h"
#include "platform/scene/scene_object.h"
#include "support/runtime_fixture.h"

namespace Modules::MV {
namespace {

// Runs the real counter panel and the money refresh system over a small world, with no game scene
// behind them. The fixture owns the world, the wallets and the progress; each test builds its
// panel by hand and ties it to an entity through Init. The money test then wraps the system in a
// group that borrows the wallets and progress, runs it for some frames and destroys it before the
// next case.
class InventoryPanelTest : public testing_support::RuntimeFixture {
protected:
    void SetUp() override {
        RuntimeFixture::SetUp();
        Run();
        wallets = std::make_unique<Shared::WalletsFacade>(3, &world);
        progress = std::make_unique<PlayerProgress>();
    }
    // The level index is static and outlives a test, so it goes back to 0 for whichever test runs
    // next.
    void TearDown() override { Core::ProgressionInfo::CurrentLevel = 0; }
    ResourceCounter& AddCounter(const std::string& name) {
        platform::SceneObject& object = AddObject(name);
        auto& counter = object.AddComponent<ResourceCounter>();
        auto& text = object.AddComponent<platform::Text>();
        counter._counterText = platform::Ref<platform::Text>(&text);
        return counter;
    }
    // The two one-frame signals are registered after the system, and the injections come before
    // Init. The group refers to the fixture's wallets and progress, so it must not outlive them;
    // the caller destroys it.
    std::unique_ptr<platform::ecs::Systems> MoneyGroup() {
        auto group = std::make_unique<platform::ecs::Systems>(world, "MVGame");
        group->Add<UpdateMoneyUIProcessing>()
            .OneFrame<SavePlayerProgressSignal>()
            .OneFrame<Shared::CurrencyChangedSignal>();
        group->Inject(*wallets).Inject(*progress);
        group->Init();
        return group;
    }

    // Declared before the wallets, which hold its address, so that it is destroyed after them.
    platform::ecs::World world;
    std::unique_ptr<Shared::WalletsFacade> wallets;
    std::unique_ptr<PlayerProgress> progress;
};

TEST_F(InventoryPanelTest, CountersShowTheValueOrCountOfMaximumAndHideAtZero) {
    ResourceCounter& supplies = AddCounter("Supplies");
    InventoryUI& panel = AddObject("Panel").AddComponent<InventoryUI>();
    // Filled before Init. The supplies counter is the one that SetResourceCounter reaches with
    // type number 1 below.
    panel._resourceCounters[ArcadeIdleMechanic::ResourceType::Supplies] =
        platform::Ref<ResourceCounter>(&supplies);
    panel.Init(world, world.NewEntity());
    EXPECT_FALSE(supplies.GetObject().ActiveSelf()) << "hidden until there is something";

    panel.SetResourceCounter(1, 5);
    EXPECT_TRUE(supplies.GetObject().ActiveSelf());
    EXPECT_EQ(supplies._counterText.Get()->text, "5");
    supplies.SetCounter(2, 7);
    EXPECT_EQ(supplies._counterText.Get()->text, "2/7");
    panel.SetResourceCounter(1, 0);
    EXPECT_FALSE(supplies.GetObject().ActiveSelf());
    panel.SetResourceCounter(0, 40);  // the panel shows no money: nothing happens
}

// The credit is the number of saved civilians less the coins collected, never below 0: 2 - 1 = 1,
// while 1 - 5 gives 0.
struct OwedCase {
    const char* name;
    std::vector<int> saved;
    int collected;
    int credited;
};

TEST_F(InventoryPanelTest, RescueCoinsNeverPickedUpAreCreditedOnceAtTheFirstRefresh) {
    const OwedCase cases[] = {
        {"two rescued, none collected", {1, 2}, 0, 2},
        {"two rescued, one collected", {1, 2}, 1, 1},
        {"money from elsewhere counted beyond them", {1}, 5, 0},
        {"none rescued", {}, 0, 0},
    };
    for (const OwedCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one progress object, so the data is replaced before a reference into it
        // is taken.
        progress->Data = PlayerData{};
        LevelData& level = progress->GetCurrentLevelData();
        level.savedCivilians = c.saved;
        level.collectedCivilianRescueCoinsCount = c.collected;
        wallets->Player().SetAmount(10);
        InventoryUI& panel = AddObject("Panel").AddComponent<InventoryUI>();
        const platform::ecs::Entity screen = world.NewEntity();
        panel.Init(world, screen);

        auto group = MoneyGroup();
        // More than one frame, to catch a repeated credit: the first case must end at 12, where
        // paying 2 on each frame would give 16.
        for (int frame = 0; frame < 3; ++frame) {
            group->Run();
        }
        EXPECT_EQ(wallets->Player().Amount(), 10 + c.credited);
        // The count rises by what was credited, which leaves nothing owed; a count already above
        // the rescues stays, as 5 does.
        EXPECT_EQ(progress->GetCurrentLevelData().collectedCivilianRescueCoinsCount,
                  c.collected + c.credited);
        group->Destroy();
        // The world is shared by the cases, so this panel's entity must not be there for the next
        // group.
        world.DelEntity(screen);
    }
}

}  // namespace
}  // namespace Modules::MV
