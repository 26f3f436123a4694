// Health: its bounds and bar, death and revival marking, and regeneration after a fight.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <ostream>

#include "combat_fixture.h"
#include "platform/app/runtime.h"
#include "platform/audio/audio.h"

namespace combat_tests {
namespace {

// One value to set on a health with a maximum of 100. The bar is expected to show only strictly
// between the bounds, since 0 hides it as empty and 100 hides it as full.
struct ValueCase {
    const char* name;
    float set;
    float stored;
    bool barShown;  // with _hideIfFull and _hideIfEmpty

    // GoogleTest finds this friend through the argument's type and prints the row's name instead
    // of its raw bytes.
    friend void PrintTo(const ValueCase& row, std::ostream* os) { *os << row.name; }
};

class HealthValueTest : public CombatFixture, public ::testing::WithParamInterface<ValueCase> {};

TEST_P(HealthValueTest, TheValueStaysWithinItsBoundsAndTheBarShowsWhatIsLeft) {
    const ValueCase& row = GetParam();
    platform::SceneObject& bar = AddObject("Bar");
    auto& slider = bar.AddComponent<platform::Slider>();
    Health::Health health(100.0f, platform::Ref<platform::Slider>(&slider), true, true);
    EXPECT_FALSE(bar.ActiveSelf()) << "hidden while full";

    health.SetCurrentValue(row.set);
    EXPECT_FLOAT_EQ(health.CurrentValue(), row.stored);
    EXPECT_EQ(bar.ActiveSelf(), row.barShown);
    // The bar object is shown or hidden at once, whereas the slider's value gets there over
    // several frames, so it is read only after the tween has ended. It holds a fraction: 60 of 100
    // gives 0.6.
    Frames(20);  // the bar's tween of 0.2 s
    EXPECT_NEAR(slider.value, row.stored / 100.0f, 1e-4f);
}

// Values outside the range end at the nearer bound: -30 at 0, 250 and infinity at 100.
// Not-a-number compares false with everything, so a clamp made of plain comparisons could let it
// through; here it has to count as empty.
INSTANTIATE_TEST_SUITE_P(
    Values, HealthValueTest,
    ::testing::Values(ValueCase{"Damaged", 60.0f, 60.0f, true},
                      ValueCase{"BelowZero", -30.0f, 0.0f, false},
                      ValueCase{"AboveTheMaximum", 250.0f, 100.0f, false},
                      ValueCase{"NotANumber", std::nanf(""), 0.0f, false},
                      ValueCase{"Infinite", std::numeric_limits<float>::infinity(), 100.0f, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CombatFixture, AUnitAtZeroIsMarkedDeadAtTheFrameEndAndAliveOnceItsHealthReturns) {
    Build();
    const Entity player = MakePlayer();
    EXPECT_FLOAT_EQ(HealthOf(player).MaxValue, 100.0f) << "the player's config gives the maximum";
    platform::Audio& audio = platform::Runtime::Current().GetAudio();
    // Setting the value does not add the mark; the step that follows does, and it also requests
    // the death sound.
    HealthOf(player).SetCurrentValue(0.0f);
    Step();
    EXPECT_TRUE(world.Has<Health::IsDead>(player));
    EXPECT_EQ(audio.RequestCount(platform::SoundRequest::Death), 1);
    // Ten of a hundred is enough for the mark to go. The sound count must still be one after this
    // second step.
    HealthOf(player).SetCurrentValue(10.0f);
    world.Add<Player::PlayerRespawningTag>(player);  // keep the death handler out of this test
    Step();
    EXPECT_FALSE(world.Has<Health::IsDead>(player));
    EXPECT_EQ(audio.RequestCount(platform::SoundRequest::Death), 1) << "a death is heard once";
}

// The crate has a HealthComponent but nothing that supplies a maximum, so its maximum is 0 and it
// counts as a unit at zero health in the first step.
TEST_F(CombatFixture, AHealthWithoutATemplateThatKnowsItsMaximumIsDeadAtTheFirstFrame) {
    Build();
    platform::SceneObject& object = AddObject("Crate");
    auto& element = object.AddComponent<Modules::Core::ViewElement>();
    List(element, object.AddComponent<Health::HealthComponent>());
    const Entity crate = world.NewEntity();
    element.Spawn(crate, world);
    EXPECT_FLOAT_EQ(HealthOf(crate).MaxValue, 0.0f);
    Step();
    EXPECT_TRUE(world.Has<Health::IsDead>(crate));
}

// Rate 2 per second, maximum 100, at 50 after a fight: 3 s of delay, then 25 s to full.
TEST_F(CombatFixture, RegenerationStartsAfterItsDelayAndStopsOnceFull) {
    Build();
    const Entity player = MakePlayer();
    HealthOf(player).SetCurrentValue(50.0f);
    // Added by hand in place of a real fight; the time is the delay still to pass before health
    // begins to rise.
    world.Add<Health::HealthRestoring>(player).HealthRestoringTime = 3.0f;
    StepFor(3.0f);
    EXPECT_FLOAT_EQ(HealthOf(player).CurrentValue(), 50.0f) << "still the delay";
    // 12.5 s at 2 per second add 25 to the 50. The tolerance of 0.6 allows for 0.3 s of drift from
    // stepping in whole frames.
    StepFor(12.5f);
    EXPECT_NEAR(HealthOf(player).CurrentValue(), 75.0f, 0.6f);
    EXPECT_TRUE(world.Has<Health::HealthRestoring>(player));
    // This makes 25.5 s of regeneration where 25 s are needed, so the health is full and the
    // component has been removed with half a second to spare.
    StepFor(13.0f);
    EXPECT_TRUE(HealthOf(player).IsFull());
    EXPECT_FALSE(world.Has<Health::HealthRestoring>(player));
    EXPECT_FALSE(slider->GetObject().ActiveSelf()) << "the bar hides again once full";
}

TEST_F(CombatFixture, TheDeadDoNotRegenerate) {
    Build();
    const Entity player = MakePlayer();
    // Without this tag the death would be handled and the player would respawn with full health
    // after 4.5 s, inside the 5 s run below.
    world.Add<Player::PlayerRespawningTag>(player);
    HealthOf(player).SetCurrentValue(0.0f);
    // A negative time means the delay is already over, so the health staying at zero is owed to
    // the player being dead and not to waiting. A living player would gain about 10 in these 5 s.
    world.Add<Health::HealthRestoring>(player).HealthRestoringTime = -1.0f;
    StepFor(5.0f);
    EXPECT_FLOAT_EQ(HealthOf(player).CurrentValue(), 0.0f);
}

}  // namespace
}  // namespace combat_tests
