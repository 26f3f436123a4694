// The wave's screen elements and their systems: the counter with one bar per group, and the
// banner that holds the game still at the start of a fight.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/game_states/game_states.h"
#include "game/combat/enemies/enemy_components.h"
#include "game/combat/enemies/progress_bar_ui.h"
#include "game/combat/enemies/start_fight_ui.h"
#include "game/combat/enemies/wave_counter_ui.h"
#include "game/combat/enemies/wave_ui/start_fight_ui_processing.h"
#include "game/combat/enemies/wave_ui/wave_counter_ui_processing.h"
#include "game/game_types.h"
#include "platform/app/time.h"
#include "platform/ecs/systems.h"
#include "platform/ecs/world.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "support/runtime_fixture.h"

namespace wave_screen_tests {
namespace {

namespace Enemies = Modules::MV::Enemies;
using platform::ecs::Entity;

constexpr float kDt = 1.0f / 16.0f;  // exact in binary, so seconds add up exactly

// Groups of the given sizes, every enemy a slow one at the first spawn point.
std::vector<Enemies::WaveParameter> Groups(const std::vector<int>& sizes) {
    std::vector<Enemies::WaveParameter> groups;
    for (int size : sizes) {
        Enemies::WaveParameter group;
        // A size of 0 is allowed and gives a group without enemies, which still counts as a group
        // in the label and gets a bar.
        group.enemies.resize(static_cast<size_t>(size));
        groups.push_back(group);
    }
    return groups;
}

// Tests either call the screen elements directly or go through the systems. In the second case
// Send puts a signal in the world, Step runs the systems, and these find the elements through the
// views that Init registered on the screen entity. Wait then lets the timed parts, the hiding and
// the fades, run on without the systems.
class WaveScreensTest : public testing_support::RuntimeFixture {
protected:
    void SetUp() override {
        RuntimeFixture::SetUp();
        Modules::MV::RegisterGameTypes();
        Run();
        screen = world.NewEntity();
    }
    void TearDown() override {
        // The group is null in tests that never call Build. The time scale is global, so a test
        // that ends with the game stopped would otherwise hand its 0 to the next one.
        if (group) {
            group->Destroy();
        }
        platform::Time::SetTimeScale(1.0f);
    }

    // A counter as the HUD holds it: its label and a row with the hidden template of a bar.
    Enemies::WaveCounterUI& MakeCounter() {
        platform::SceneObject& object = AddObject("WaveCounter");
        object.AddComponent<platform::RectTransform>();
        auto& counter = object.AddComponent<Enemies::WaveCounterUI>();
        counter._counterText = &Child(object, "Counter").AddComponent<platform::Text>();
        platform::SceneObject& row = Child(object, "Bars");
        row.AddComponent<platform::RectTransform>();
        platform::SceneObject& bar = Child(row, "Bar");
        auto& rect = bar.AddComponent<platform::RectTransform>();
        // The anchors stretch the template over the full row and the size delta makes it 12 units
        // narrower than its anchors. The clones get new horizontal anchors but keep this delta,
        // which leaves the gap between neighbouring bars.
        rect.anchorMin = {0.0f, 0.0f};
        rect.anchorMax = {1.0f, 1.0f};
        rect.sizeDelta = {-12.0f, 0.0f};
        auto& template_ = bar.AddComponent<Enemies::ProgressBarUI>();
        template_._progressBar = &bar.AddComponent<platform::Slider>();
        counter._progressBarTemplate = &template_;
        // Init comes last, when the label and the template are wired. It registers the counter on
        // the screen entity and hides both the counter and the template.
        counter.Init(world, screen);
        return counter;
    }
    Enemies::StartFightUI& MakeStartBanner() {
        platform::SceneObject& object = AddObject("StartFight");
        auto& banner = object.AddComponent<Enemies::StartFightUI>();
        banner._fadeGroup = &object.AddComponent<platform::CanvasGroup>();
        // Init registers the banner on the same screen entity as the counter, hides it and sets
        // the alpha of its fade group to 0.
        banner.Init(world, screen);
        return banner;
    }
    static platform::SceneObject& Child(platform::SceneObject& parent, const std::string& name) {
        return parent.AddChild(std::make_unique<platform::SceneObject>(name));
    }
    // The two UI systems in their order, with the wave signals removed at the end of each run.
    void Build(bool gameplay = true) {
        group = std::make_unique<platform::ecs::Systems>(world, "MVGame");
        // The OneFrame removals stand after both systems because the group runs in the order of
        // adding. Placed first, they would delete a signal sent before Step before either system
        // had read it.
        group->Add<Enemies::StartFightUIProcessing>()
            .Add<Enemies::WaveCounterUIProcessing>()
            .OneFrame<Enemies::WaveStartSignal>()
            .OneFrame<Enemies::WaveProgressSignal>()
            .OneFrame<Enemies::WaveCompleteSignal>();
        group->Init();
        if (gameplay) {
            // Without this state the counter ignores the wave signals, while the banner reacts all
            // the same. Tests pass false to start outside play.
            Modules::Core::StateFactory::CreateState<Modules::Core::GamePlayState>(world);
        }
    }
    // A running wave of groups of 4 and 5 with 3 enemies standing from the start.
    Entity MakeRunningWave() {
        const Entity entity = world.NewEntity();
        Enemies::Wave& wave = world.Add<Enemies::Wave>(entity);
        wave.Waves = Groups({4, 5});
        wave.PreSpawnEnemies.resize(3);
        // The total covers both sources of enemies: 3 standing and 4 + 5 in the groups make 12,
        // which is also the upper end of the last bar.
        wave.EnemiesTotalCount = 12;
        world.Add<Enemies::WaveRunningTag>(entity);
        return entity;
    }
    template <class Signal>
    void Send() {
        // Each signal gets an entity of its own, so sending one never touches the wave or the
        // screen entity.
        world.Add<Signal>(world.NewEntity());
    }
    // One engine frame, then the systems.
    void Step(float dt = kDt) {
        // The frame comes before the systems, so whatever a signal starts is visible right after
        // Step, but none of its time has passed yet. The frames of a following Wait are the first
        // to count towards it.
        Frame(dt);
        group->Run();
    }
    void Wait(float seconds) {
        // The half frame taken off the limit keeps a rounding error from adding or losing a frame.
        // Wait(0.3125) compares with 0.28125 and runs for t = 0 to 0.25, which is 5 frames of 1/16
        // s.
        for (float t = 0.0f; t < seconds - kDt * 0.5f; t += kDt) {
            Frame(kDt);
        }
    }
    // (min, max) of every live bar, in order.
    static std::vector<std::pair<float, float>> Ranges(const Enemies::WaveCounterUI& counter) {
        std::vector<std::pair<float, float>> ranges;
        for (const auto& bar : counter.ProgressBars()) {
            ranges.emplace_back(bar->_progressBar->minValue, bar->_progressBar->maxValue);
        }
        return ranges;
    }
    static std::vector<int> Values(const Enemies::WaveCounterUI& counter) {
        std::vector<int> values;
        for (const auto& bar : counter.ProgressBars()) {
            values.push_back(bar->GetValue());
        }
        return values;
    }
    static const std::string& Label(const Enemies::WaveCounterUI& counter) {
        return counter._counterText->text;
    }

    // Declared before the group, so it is destroyed after it: the systems refer to this world and
    // must not outlive it.
    platform::ecs::World world{"Game"};
    std::unique_ptr<platform::ecs::Systems> group;
    Entity screen;
};

TEST_F(WaveScreensTest, InitRegistersTheCounterAndTheBannerOnTheScreenAndHidesThem) {
    Enemies::WaveCounterUI& counter = MakeCounter();
    Enemies::StartFightUI& banner = MakeStartBanner();
    EXPECT_EQ(world.Get<Enemies::WaveCounterView>(screen).View.Get(), &counter);
    EXPECT_EQ(world.Get<Enemies::StartFightView>(screen).View.Get(), &banner);
    EXPECT_FALSE(counter.GetObject().ActiveSelf());
    EXPECT_FALSE(counter._progressBarTemplate->GetObject().ActiveSelf());
    EXPECT_FALSE(banner.GetObject().ActiveSelf());
    EXPECT_FLOAT_EQ(banner._fadeGroup->alpha, 0.0f);
}

struct RangeCase {
    const char* name;
    int prespawn;
    std::vector<int> groups;
    std::vector<std::pair<float, float>> ranges;
};

TEST_F(WaveScreensTest, EachBarSpansItsGroupsKillsAfterThoseBeforeItTheFirstAlsoTheStanding) {
    // The standing enemies are added to the first group: 3 + 4 gives 0 to 7, and the next 5 give 7
    // to 12. With no groups there is no bar to take them, so 2 standing enemies alone give an
    // empty list.
    const std::vector<RangeCase> cases = {
        {"3 standing, groups of 4 and 5", 3, {4, 5}, {{0, 7}, {7, 12}}},
        {"no one standing, three groups of 2", 0, {2, 2, 2}, {{0, 2}, {2, 4}, {4, 6}}},
        {"an empty first group", 0, {0, 3}, {{0, 0}, {0, 3}}},
        {"standing enemies only", 2, {}, {}},
    };
    Enemies::WaveCounterUI& counter = MakeCounter();
    for (const RangeCase& test : cases) {
        SCOPED_TRACE(test.name);
        // The same counter is shown again for each case, so Show has to replace the earlier bars:
        // the count goes from 2 to 3, back to 2 and then to none.
        counter.Show(Groups(test.groups), test.prespawn);
        EXPECT_EQ(Ranges(counter), test.ranges);
        for (const auto& bar : counter.ProgressBars()) {
            // A bar starts at its own minimum, not at 0, so the one from 7 to 12 stands at 7. The
            // empty group's range of 0 to 0 must give 0 here too, although it has no width to
            // divide by.
            EXPECT_FLOAT_EQ(bar->_progressBar->NormalizedValue(), 0.0f) << "none filled";
        }
        EXPECT_EQ(Label(counter), "WAVE 0/" + std::to_string(test.groups.size()));
        EXPECT_TRUE(counter.GetObject().ActiveSelf());
    }
}

TEST_F(WaveScreensTest, TheBarsShareTheRowAndAreClonesBesideTheTemplate) {
    Enemies::WaveCounterUI& counter = MakeCounter();
    counter.Show(Groups({1, 1, 1, 1}), 0);
    ASSERT_EQ(counter.ProgressBars().size(), 4u);
    platform::SceneObject* row = counter._progressBarTemplate->GetObject().Parent();
    for (size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        const Enemies::ProgressBarUI* bar = counter.ProgressBars()[i].Get();
        EXPECT_NE(bar, counter._progressBarTemplate.Get());
        EXPECT_EQ(bar->GetObject().Parent(), row);
        EXPECT_TRUE(bar->GetObject().ActiveSelf());
        const auto* rect = bar->GetObject().GetComponent<platform::RectTransform>();
        // With four bars each takes a quarter of the row: bar 2 runs from 0.5 to 0.75.
        EXPECT_FLOAT_EQ(rect->anchorMin.x, 0.25f * static_cast<float>(i));
        EXPECT_FLOAT_EQ(rect->anchorMax.x, 0.25f * static_cast<float>(i + 1));
        EXPECT_FLOAT_EQ(rect->sizeDelta.x, -12.0f) << "the template's gap";
    }
    EXPECT_FALSE(counter._progressBarTemplate->GetObject().ActiveSelf());
}

// Groups of 4 and 5 with 3 standing: the first bar fills up to 7 kills, the second from 7 to 12.
TEST_F(WaveScreensTest, TheBarsFillInOrderAndTheLabelCountsTheReleasedGroups) {
    Build();
    Enemies::WaveCounterUI& counter = MakeCounter();
    const Entity entity = MakeRunningWave();
    Send<Enemies::WaveStartSignal>();
    Step();
    ASSERT_TRUE(counter.GetObject().ActiveSelf());
    EXPECT_EQ(Ranges(counter), (std::vector<std::pair<float, float>>{{0, 7}, {7, 12}}));
    EXPECT_EQ(Label(counter), "WAVE 0/2");

    auto& wave = world.Get<Enemies::Wave>(entity);
    // The label's first number is this index, which counts the groups released so far. It is still
    // 0 when the wave starts, as the enemies standing by then belong to no released group.
    wave.WaveCurrentIdx = 1;
    Send<Enemies::WaveProgressSignal>();
    Step();
    EXPECT_EQ(Label(counter), "WAVE 1/2") << "after the first release";

    // The bars get the total of kills and hold it within their own range. At 3 kills the second
    // bar stays at its minimum of 7; at 8 the first stays at its maximum of 7 while the second
    // moves to 8; at 12 both are full.
    const std::vector<std::pair<int, std::vector<int>>> kills = {
        {3, {3, 7}}, {7, {7, 7}}, {8, {7, 8}}, {12, {7, 12}}};
    for (const auto& [killed, values] : kills) {
        SCOPED_TRACE(killed);
        world.Get<Enemies::Wave>(entity).EnemiesKilledCount = killed;
        world.Get<Enemies::Wave>(entity).WaveCurrentIdx = 2;
        Send<Enemies::WaveProgressSignal>();
        Step();
        EXPECT_EQ(Values(counter), values) << "the second bar stands at its minimum until then";
        EXPECT_EQ(Label(counter), "WAVE 2/2");
    }
    EXPECT_TRUE(counter.ProgressBars()[0]->IsFull());
    EXPECT_TRUE(counter.ProgressBars()[1]->IsFull());
}

TEST_F(WaveScreensTest, HideClearsAtOnceAndAfterOneAndAHalfSecondsOfRealTimeLetsTheGameRun) {
    Enemies::WaveCounterUI& counter = MakeCounter();
    counter.Show(Groups({4, 5}), 3);
    // Moves the counter off its starting values, so that the 0/2 read after Hide proves a reset
    // and isn't just the label Show had written.
    counter.UpdateData(1, 4, 0);
    // A copy of the references, since Hide empties the counter's own list. A reference turns false
    // once its object is destroyed, which is what the loop below reads.
    std::vector<platform::Ref<Enemies::ProgressBarUI>> bars = counter.ProgressBars();
    platform::Time::SetTimeScale(0.0f);  // slowed or stopped by something else

    counter.Hide();
    EXPECT_TRUE(counter.ProgressBars().empty());
    for (const auto& bar : bars) {
        EXPECT_FALSE(bar) << "the bars are destroyed";
    }
    // Writes the label again from the stored numbers. The released count is back at 0, but the 2
    // groups of the wave are still known after Hide.
    counter.UpdateCounters();
    EXPECT_EQ(Label(counter), "WAVE 0/2") << "the released groups are cleared";
    // 23 frames, one short of 1.5 s; the single frame after it reaches the limit. The time scale
    // is 0 throughout, so a delay counted in game time would never end.
    Wait(1.4375f);
    EXPECT_TRUE(counter.GetObject().ActiveSelf());
    EXPECT_FLOAT_EQ(platform::Time::TimeScale(), 0.0f);
    Wait(kDt);
    EXPECT_FALSE(counter.GetObject().ActiveSelf());
    EXPECT_FLOAT_EQ(platform::Time::TimeScale(), 1.0f);
}

TEST_F(WaveScreensTest, ANewWaveShownDuringTheHidingKeepsTheCounterUp) {
    Enemies::WaveCounterUI& counter = MakeCounter();
    counter.Show(Groups({4}), 0);
    counter.Hide();
    // The first Hide would take effect at 1.5 s. The new wave is shown at 1 s and checked at 2 s,
    // past that moment, so Show must have called off the pending hiding.
    Wait(1.0f);
    counter.Show(Groups({2, 2}), 0);
    Wait(1.0f);
    EXPECT_TRUE(counter.GetObject().ActiveSelf());
    EXPECT_EQ(counter.ProgressBars().size(), 2u);
}

TEST_F(WaveScreensTest, TheCounterFollowsTheSignalsOnlyDuringPlayAndHidesWhenAWaveEnds) {
    Build(false);
    Enemies::WaveCounterUI& counter = MakeCounter();
    MakeRunningWave();
    Send<Enemies::WaveStartSignal>();
    Step();
    EXPECT_FALSE(counter.GetObject().ActiveSelf()) << "no gameplay state";

    Modules::Core::StateFactory::CreateState<Modules::Core::GamePlayState>(world);
    // The signal sent before the state existed was removed at the end of its own Step and isn't
    // kept for later, so play needs a new one.
    Send<Enemies::WaveStartSignal>();
    Step();
    EXPECT_TRUE(counter.GetObject().ActiveSelf());
    Step();
    EXPECT_EQ(world.GetPool<Enemies::WaveStartSignal>().Count(), 0u) << "one frame only";

    Send<Enemies::WaveCompleteSignal>();
    Step();
    EXPECT_TRUE(counter.ProgressBars().empty());
    // The bars go in the Step that handles the signal, but the counter itself stays for another
    // 1.5 s, here 24 frames.
    Wait(1.5f);
    EXPECT_FALSE(counter.GetObject().ActiveSelf());
}

// The banner's 0.3 s fade in, 2 s stay and 0.2 s fade out, on real time while the game is still.
TEST_F(WaveScreensTest, TheStartBannerStopsTheGameAtOnceAndLetsItRunWhenItIsGone) {
    Build(false);  // it shows in any state
    Enemies::StartFightUI& banner = MakeStartBanner();
    Send<Enemies::WaveStartSignal>();
    Step();
    EXPECT_FLOAT_EQ(platform::Time::TimeScale(), 0.0f) << "in the frame the wave starts";
    EXPECT_TRUE(banner.GetObject().ActiveSelf());
    // Read after the Step that stopped the game. That Step's frame still ran at normal speed, so
    // an earlier reading would differ from the one compared below.
    const float gameTime = platform::Time::CurrentTime();

    // 5 frames, the first whole number of them past the 0.3 s of the fade in.
    Wait(0.3125f);
    EXPECT_FLOAT_EQ(banner._fadeGroup->alpha, 1.0f) << "faded in";
    // 34 more frames. The stay ends at 0.3 + 2 = 2.3 s and the fade out at 2.5 s, so 2.4375 s
    // falls inside the fade, where the alpha lies strictly between 0 and 1 and the game is still
    // held.
    Wait(2.125f);  // 2.4375 s in all
    EXPECT_FLOAT_EQ(platform::Time::TimeScale(), 0.0f);
    EXPECT_TRUE(banner.GetObject().ActiveSelf());
    EXPECT_GT(banner._fadeGroup->alpha, 0.0f) << "fading out";
    EXPECT_LT(banner._fadeGroup->alpha, 1.0f);
    EXPECT_FLOAT_EQ(platform::Time::CurrentTime(), gameTime) << "game time stands still";

    // One frame more than the 2.5 s needs, so the result doesn't hang on how the three durations
    // round when they are added.
    Wait(2 * kDt);  // 2.5625 s
    EXPECT_FLOAT_EQ(platform::Time::TimeScale(), 1.0f);
    EXPECT_FALSE(banner.GetObject().ActiveSelf());
    EXPECT_FLOAT_EQ(banner._fadeGroup->alpha, 0.0f);
}

TEST_F(WaveScreensTest, ABannerDestroyedWhileItHoldsTheGameStillLetsItRun) {
    Enemies::StartFightUI& banner = MakeStartBanner();
    // Called directly, with no systems built, so nothing but the banner itself can give the time
    // scale back.
    banner.ShowAndHide();
    Frame(kDt);
    ASSERT_FLOAT_EQ(platform::Time::TimeScale(), 0.0f);
    // The banner is destroyed after one frame, long before its fade out would release the game.
    // Its destruction has to restore the time scale, or the game would stay stopped with nothing
    // left to start it.
    Run().Scenes().Destroy(banner.GetObject());
    Frame(kDt);
    EXPECT_FLOAT_EQ(platform::Time::TimeScale(), 1.0f);
}

}  // namespace
}  // namespace wave_screen_tests
