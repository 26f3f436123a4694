// Completing a level once enough civilians are counted, and the save when the game layer ends.
#include "game/composition/round_flow.h"

#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

#include "core/game_states/game_states.h"
#include "core/level_loading/progression_info.h"
#include "game/civilians/civilian_signals.h"
#include "game/items/inventory_view.h"
#include "platform/log/log.h"
#include "support/runtime_fixture.h"

namespace Modules::MV {
namespace {

class RecordingPanel final : public IInventoryPanel {
public:
    std::vector<std::pair<int, int>> counters;
    void SetCivilianCounter(int value, int maxCount) override {
        counters.emplace_back(value, maxCount);
    }
};

class RoundCompletionTest : public testing_support::RuntimeFixture {
protected:
    void SetUp() override {
        RuntimeFixture::SetUp();
        Run();
        player = std::make_shared<Player::PlayerConfig>();
        player->_saveCivilianCount = 3;
        config._playerConfig = platform::AssetRef<Player::PlayerConfig>{"player", player};
        progress = std::make_unique<PlayerProgress>();
        world.Add<InventoryView>(world.NewEntity()).View = &panel;
    }
    void TearDown() override {
        group.reset();
        Core::ProgressionInfo::CurrentLevel = 0;
    }
    void Build() {
        group = std::make_unique<platform::ecs::Systems>(world, "MVGame");
        group->Add<LevelCompleteProcessing>()
            .Add<GameExit>()
            .OneFrame<CivilianIncrementCounterSignal>();
        group->Inject(config).Inject(*progress);
        group->Init();
    }
    void CountCivilian() { world.Add<CivilianIncrementCounterSignal>(world.NewEntity()); }
    size_t Completions() { return world.GetPool<Core::RoundCompletedState>().Count(); }

    std::shared_ptr<Player::PlayerConfig> player;
    GameConfig config;
    std::unique_ptr<PlayerProgress> progress;
    RecordingPanel panel;
    platform::ecs::World world{"Game"};
    std::unique_ptr<platform::ecs::Systems> group;
};

TEST_F(RoundCompletionTest, ACountedCivilianThatReachesTheGoalCompletesTheRound) {
    Core::ProgressionInfo::CurrentLevel = 2;
    Build();
    Core::StateFactory::CreateState<Core::GamePlayState>(world);
    progress->GetCurrentLevelData().collectedCivilianCount = 2;
    CountCivilian();
    group->Run();
    EXPECT_EQ(Completions(), 0u) << "two of three";

    platform::LogCapture log;
    progress->GetCurrentLevelData().collectedCivilianCount = 3;
    CountCivilian();
    group->Run();
    ASSERT_EQ(Completions(), 1u);
    platform::ecs::Entity state = world.GetPool<Core::RoundCompletedState>().Entities()[0];
    EXPECT_TRUE(world.Has<Core::StateEnter>(state));
    EXPECT_EQ(progress->Data.levelData.at(2).collectedCivilianCount, 0);
    EXPECT_EQ(panel.counters, (std::vector<std::pair<int, int>>{{0, 3}}));
    EXPECT_EQ(log.Count(platform::LogLevel::Info, ">>> LEVEL COMPLETE "), 1);
    EXPECT_EQ(
        Run().Prefs().GetString("MV.PlayerData"),
        R"({"levelData":[{"savedCivilians":[],"collectedCivilianRescueCoinsCount":0,"collectedCivilianCount":0,"chests":{"openedUids":[]},"waves":{"completedUids":[]}},{"savedCivilians":[],"collectedCivilianRescueCoinsCount":0,"collectedCivilianCount":0,"chests":{"openedUids":[]},"waves":{"completedUids":[]}},{"savedCivilians":[],"collectedCivilianRescueCoinsCount":0,"collectedCivilianCount":0,"chests":{"openedUids":[]},"waves":{"completedUids":[]}}],"tutorialCurrentId":0})");
}

TEST_F(RoundCompletionTest, TheGoalIsCheckedOnlyInFramesThatCountACivilian) {
    Build();
    Core::StateFactory::CreateState<Core::GamePlayState>(world);
    progress->GetCurrentLevelData().collectedCivilianCount = 5;
    for (int run = 0; run < 3; ++run) {
        group->Run();
    }
    EXPECT_EQ(Completions(), 0u);
    EXPECT_EQ(progress->GetCurrentLevelData().collectedCivilianCount, 5);
    CountCivilian();
    group->Run();
    EXPECT_EQ(Completions(), 1u);
}

TEST_F(RoundCompletionTest, NothingCompletesOutsideTheGameplayState) {
    Build();
    Core::StateFactory::CreateState<Core::NextLevelState>(world);
    progress->GetCurrentLevelData().collectedCivilianCount = 3;
    CountCivilian();
    group->Run();
    EXPECT_EQ(Completions(), 0u);
    EXPECT_EQ(progress->GetCurrentLevelData().collectedCivilianCount, 3);
    EXPECT_TRUE(panel.counters.empty());
}

TEST_F(RoundCompletionTest, TheGoalIsReadFromThePlayerConfigWhenTheGroupStarts) {
    player->_saveCivilianCount = 1;
    Build();
    player->_saveCivilianCount = 9;
    Core::StateFactory::CreateState<Core::GamePlayState>(world);
    progress->GetCurrentLevelData().collectedCivilianCount = 1;
    CountCivilian();
    group->Run();
    EXPECT_EQ(Completions(), 1u);
    EXPECT_EQ(panel.counters, (std::vector<std::pair<int, int>>{{0, 1}}));
}

TEST_F(RoundCompletionTest, TearingTheGroupDownSavesTheRecord) {
    Build();
    progress->Data.tutorialCurrentId = 6;
    platform::LogCapture log;
    group->Destroy();
    EXPECT_EQ(log.Count(platform::LogLevel::Info, "Player progress saved"), 1);
    EXPECT_EQ(Run().Prefs().GetString("MV.PlayerData"),
              R"({"levelData":[],"tutorialCurrentId":6})");
}

}  // namespace
}  // namespace Modules::MV
