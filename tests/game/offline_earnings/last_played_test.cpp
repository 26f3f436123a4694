// The feature's systems over a small world with an injected calendar: the income measured only
// during play, and the last moment of play saved every period of play, on going to the
// background and when the game scene ends.
#include <gtest/gtest.h>

#include <memory>

#include "core/game_states/game_states.h"
#include "game/offline_earnings/offline_earnings_systems.h"
#include "platform/ecs/systems.h"
#include "platform/ecs/world.h"
#include "support/runtime_fixture.h"

namespace Modules::MV::OfflineEarnings {
namespace {

class FixedCalendar final : public platform::WallClock {
public:
    int64_t NowUtcSeconds() const override { return now; }
    int64_t now = 1767225600;
};

class LastPlayedTest : public testing_support::RuntimeFixture {
protected:
    void SetUp() override {
        RuntimeFixture::SetUp();
        Run();
        wallets = std::make_unique<Shared::WalletsFacade>(3, &world);
        config._savePeriodSeconds = 60.0;
        state.config = &config;
        group = std::make_unique<platform::ecs::Systems>(world, "offline_earnings");
        group->Inject(state).Inject(*wallets).Inject<platform::WallClock>(calendar);
        group->Add<OfflineEarningsLoadProcessing>()
            .Add<IncomeTrackingProcessing>()
            .Add<LastPlayedSaveProcessing>();
        group->Init();
    }
    void TearDown() override {
        if (group) {
            group->Destroy();
        }
    }
    void Play() { Core::StateFactory::CreateState<Core::GamePlayState>(world); }
    // One frame of `seconds` of real time, the calendar moving with it.
    void Step(float seconds) {
        calendar.now += static_cast<int64_t>(seconds);
        Frame(seconds);
        group->Run();
    }
    std::optional<int64_t> LastPlayed() { return runtime->Prefs().FindInt(kLastPlayedKey); }

    platform::ecs::World world;
    std::unique_ptr<Shared::WalletsFacade> wallets;
    FixedCalendar calendar;
    OfflineEarningsConfig config;
    OfflineEarningsState state;
    std::unique_ptr<platform::ecs::Systems> group;
};

TEST_F(LastPlayedTest, TheMomentOfPlayIsSavedEveryPeriodOfPlayAndNotBetweenRounds) {
    EXPECT_EQ(LastPlayed(), calendar.now) << "the start accounts for the absence at once";
    const int64_t start = calendar.now;
    Step(0.2f);  // not in play yet: the tap-to-start screen does not count
    for (int i = 0; i < 100; ++i) {
        Step(1.0f);
    }
    EXPECT_EQ(LastPlayed(), start);

    Play();
    for (int i = 0; i < 59; ++i) {
        Step(1.0f);
    }
    EXPECT_EQ(LastPlayed(), start);
    Step(1.0f);
    EXPECT_EQ(LastPlayed(), calendar.now) << "after a minute of play";
}

TEST_F(LastPlayedTest, GoingToTheBackgroundAndLeavingTheSceneSaveAtOnce) {
    Play();
    Step(5.0f);
    runtime->GetInput().QueueBackground();
    Step(1.0f);
    EXPECT_EQ(LastPlayed(), calendar.now);

    calendar.now += 30;
    group->Destroy();
    group.reset();
    EXPECT_EQ(LastPlayed(), calendar.now);
}

TEST_F(LastPlayedTest, OnlyRisesOfTheWalletDuringPlayCountAsIncome) {
    wallets->Player().SetAmount(1000);  // a reward paid between rounds
    Step(1.0f);
    EXPECT_EQ(state.meter.PerMinute(), 0.0);

    Play();
    for (int i = 0; i < 300; ++i) {
        wallets->Player().SetAmount(wallets->Player().Amount() + 2);
        if (i % 10 == 0) {
            wallets->Player().SetAmount(wallets->Player().Amount() - 5);  // a payment
        }
        Step(1.0f);
    }
    EXPECT_GT(state.meter.PerMinute(), 60.0);
    EXPECT_LT(state.meter.PerMinute(), 120.0);
    group->Destroy();
    group.reset();
    EXPECT_NEAR(runtime->Prefs().GetInt(kIncomeKey) / 60.0, state.meter.PerMinute(), 1.0)
        << "the rate is kept with the moment of play";
}

}  // namespace
}  // namespace Modules::MV::OfflineEarnings
