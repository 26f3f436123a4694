// The tutorial's steps over a small world: showing a step (saved, the screen switched, the text
// arriving late and only for the newest step, the arrows of its type), the conditions that move
// a step on, the locator arrows it drives, and ids that name no step.
#include <gtest/gtest.h>

#include <algorithm>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "arcade_mechanic/interactive_zones/zone_components.h"
#include "arcade_mechanic/resources/inventory_component.h"
#include "arcade_mechanic/resources/resource_components.h"
#include "core/game_states/game_states.h"
#include "core/physics_events/physics_events.h"
#include "game/civilians/civilian_signals.h"
#include "game/combat/enemies/enemy_components.h"
#include "game/combat/player/player_components.h"
#include "game/composition/game_config.h"
#include "game/game_types.h"
#include "game/pointers/locator_arrow_components.h"
#include "game/progress/player_progress.h"
#include "game/tutorials/tutorial_arrow_component.h"
#include "game/tutorials/tutorial_components.h"
#include "game/tutorials/tutorial_load_processing.h"
#include "game/tutorials/tutorial_next_step_button.h"
#include "game/tutorials/tutorial_processing.h"
#include "game/tutorials/tutorial_show_next_processing.h"
#include "game/tutorials/tutorial_text_ui.h"
#include "game/unlockable_zones/unlockable_zone_components.h"
#include "platform/app/time.h"
#include "platform/log/log.h"
#include "platform/ui/graphic.h"
#include "support/runtime_fixture.h"
#include "ui_screens/ui_components.h"

namespace Modules::MV {
namespace {

using platform::ecs::Entity;
using Type = TutorialType;
// Runs the tutorial systems frame by frame over a world that the tests fill by hand. Build
// installs a list of steps, creates the progress record and starts the system group, so it must
// come before the first StepFrame. A request signal then shows its step, saves its id and makes it
// current, and TutorialProcessing watches for the condition of that step. When the condition
// holds, it leaves a request for the next step, which the following frame takes up. Screen and
// locator requests end up in the vectors screens and locators, where the tests read and clear
// them.
constexpr float kFrame = 1.0f / 60.0f;

// After the tutorial's systems: notes the screen and locator requests of the run (the screen
// framework and the locator arrows would take them) before the one-frame removal.
class RequestProbe final : public platform::ecs::IRunSystem {
public:
    // Keeps references to the fixture's vectors, so a test reads and clears the very lists that
    // Run fills.
    RequestProbe(std::vector<UI::ShowScreenTag>& screens, std::vector<int>& locators)
        : _screens(screens), _locators(locators) {}
    void Resolve(platform::ecs::Resolver& resolver) override {
        _world = &resolver.GetWorld();
        _screenRequests = &resolver.Filter<UI::ShowScreenTag>().End();
        _locatorSignals = &resolver.Filter<Pointers::LocatorArrowShowSignal>().End();
    }
    void Run() override {
        for (Entity request : *_screenRequests) {
            _screens.push_back(_world->Get<UI::ShowScreenTag>(request));
            // Screen requests are not among the one-frame signals of the group, so they are
            // deleted here; otherwise the next run would note them again. The locator signals
            // below are left to the one-frame removal.
            _world->DelEntity(request);
        }
        for (Entity signal : *_locatorSignals) {
            _locators.push_back(_world->Get<Pointers::LocatorArrowShowSignal>(signal).Id);
        }
    }

private:
    std::vector<UI::ShowScreenTag>& _screens;
    std::vector<int>& _locators;
    platform::ecs::World* _world = nullptr;
    platform::ecs::Filter* _screenRequests = nullptr;
    platform::ecs::Filter* _locatorSignals = nullptr;
};

// The defaults give a step without text, tap or amount. The next id need not name a step in the
// list, and several tests leave it pointing at nothing.
TutorialParameters Step(int id, int next, Type type, std::string description = "", bool tap = false,
                        int amount = 0) {
    TutorialParameters step;
    step.Id = id;
    step.NextId = next;
    step.TutorialType = type;
    step.Description = std::move(description);
    step.UseTapToContinue = tap;
    step.Amount = amount;
    return step;
}

class TutorialTest : public testing_support::RuntimeFixture {
protected:
    void SetUp() override {
        RuntimeFixture::SetUp();
        Run();
        RegisterGameTypes();
        // The config shares this object, so Build can fill in the steps after the config has been
        // put together.
        steps = std::make_shared<TutorialConfig>();
        config._tutorialConfig = {"configs/tutorials", steps};
    }
    void TearDown() override {
        // There is no group if the test never got as far as Build.
        if (group) {
            group->Destroy();
        }
    }
    void Build(std::vector<TutorialParameters> tutorial) {
        steps->_tutorials = std::move(tutorial);
        // Reads the stored progress here, so a test that wants another saved step changes the
        // record after Build.
        progress = std::make_unique<PlayerProgress>();
        group = std::make_unique<platform::ecs::Systems>(world, "Tutorials");
        auto watcher = std::make_unique<TutorialProcessing>();
        // Taken before the move below hands the system to the group. The group owns it, so the
        // pointer is good only as long as the group.
        processing = watcher.get();
        // The order carries the tests. A request made on entering gameplay is shown in the same
        // run, and the step becomes current in that run too, because the watcher follows the show
        // system. A request by the watcher itself comes after the show system's turn and waits for
        // the next frame. That is why TutorialShowNextSignal is not among the one-frame signals:
        // it would be removed before it was read. The probe stands after the watcher and before
        // the removals, or it would miss the locator signals.
        group->Add<TutorialLoadProcessing>()
            .Add<TutorialShowNextProcessing>()
            .Add(std::move(watcher))
            .Add<RequestProbe>(screens, locators)
            .OneFrame<Core::StateEnter>()
            .OneFrame<TutorialUpdateSignal>()
            .OneFrame<Pointers::LocatorArrowShowSignal>()
            .OneFrame<ArcadeIdleMechanic::UnlockedSignal>()
            .OneFrame<Core::Triggered>()
            .OneFrame<Enemies::WaveCompleteSignal>()
            .OneFrame<CivilianIncrementCounterSignal>();
        group->Inject(config).Inject(*progress);
        group->Init();
    }
    void StepFrame(float dt = kFrame) {
        // The runtime moves on first, so the systems run with the time of the new frame.
        Frame(dt);
        group->Run();
    }
    void StepFor(float seconds) {
        // The margin of half a frame absorbs the rounding of the repeated additions: 0.5 s gives
        // exactly 30 frames, a count that one test relies on.
        for (float t = 0.0f; t < seconds - kFrame * 0.5f; t += kFrame) {
            StepFrame();
        }
    }
    void Request(int id) { world.Add<TutorialShowNextSignal>(world.NewEntity()).Id = id; }
    int Requested() {
        // -1000 stands for no pending request, as no step here uses that id. With several requests
        // pending, the last one visited is returned.
        int id = -1000;
        for (Entity entity : world.Filter<TutorialShowNextSignal>().End()) {
            id = world.Get<TutorialShowNextSignal>(entity).Id;
        }
        return id;
    }
    TutorialTextUI& AddLabel() {
        platform::SceneObject& object = AddObject("Tutorial Text");
        object.AddComponent<platform::Text>();
        auto& label = object.AddComponent<TutorialTextUI>();
        label.Init(world, world.NewEntity());
        return label;
    }
    TutorialArrowComponent& AddArrow(Type type) {
        platform::SceneObject& object = AddObject("Arrow");
        platform::SceneObject& visual =
            object.AddChild(std::make_unique<platform::SceneObject>("Visual"));
        auto& arrow = object.AddComponent<TutorialArrowComponent>();
        arrow._tutorialType = type;
        // The visual is an object of its own below the arrow, so its visibility can be checked
        // apart from the arrow's state and scale.
        arrow._visual = platform::Ref<platform::SceneObject>(&visual);
        arrow.EntityInit(world.NewEntity(), world, true);
        return arrow;
    }
    // The inventory and the player mark go on the same entity, since a collecting step counts what
    // the player holds.
    Entity AddPlayerHolding(int typeId, int amount) {
        platform::SceneObject& object = AddObject("Player");
        auto& inventory = object.AddComponent<ArcadeIdleMechanic::InventoryComponent>();
        inventory.AddResource(typeId, amount);
        const Entity player = world.NewEntity();
        world.Add<ArcadeIdleMechanic::ResourceInventory>(player).InventoryComponent =
            platform::Ref<ArcadeIdleMechanic::InventoryComponent>(&inventory);
        world.Add<Player::Player>(player);
        return player;
    }
    void UnlockSafeZone() {
        const Entity zone = world.NewEntity();
        world.Add<UnlockableZones::SafeZoneTag>(zone).UID = "gate";
        // An unlock counts only with this flag set; without it the zone passes for one restored at
        // load and the step does not move on.
        world.Add<ArcadeIdleMechanic::UnlockedSignal>(zone).UnlockedDuringGameplay = true;
    }
    // Both are checked because they can differ: an arrow told to go away may keep its visual until
    // it has shrunk.
    static bool Visible(TutorialArrowComponent& arrow) {
        return arrow.IsActive() && arrow._visual->ActiveSelf();
    }

    platform::ecs::World world{"Tutorial"};
    GameConfig config;
    std::shared_ptr<TutorialConfig> steps;
    std::unique_ptr<PlayerProgress> progress;
    std::unique_ptr<platform::ecs::Systems> group;
    // Not owned; it points into the group and is null until Build.
    TutorialProcessing* processing = nullptr;
    std::vector<UI::ShowScreenTag> screens;
    std::vector<int> locators;
};

TEST_F(TutorialTest, GameplayStartsAtTheSavedStep) {
    Build({Step(0, 1, Type::Start, "Hello", true), Step(4, 5, Type::SafeZoneInfo, "Four")});
    // Set in memory after Build and not saved, so the load system must take the step from the
    // injected record.
    progress->Data.tutorialCurrentId = 4;
    const Entity state = world.NewEntity();
    world.Add<Core::GamePlayState>(state);
    // Both marks are on one entity. StateEnter is gone after one run while GamePlayState stays, so
    // the 12 frames below must not show the step again.
    world.Add<Core::StateEnter>(state);
    platform::LogCapture log;
    StepFrame();
    EXPECT_TRUE(log.Contains("Tutorial> Config ID:4, type=SafeZoneInfo"));
    EXPECT_EQ(processing->CurrentId(), 4) << "shown and current in the frame gameplay starts";
    StepFor(0.2f);
    EXPECT_EQ(log.Count(platform::LogLevel::Info, "Tutorial> Config ID:"), 1)
        << "once per entry into gameplay";
}

TEST_F(TutorialTest, TwoRequestsInOneFrameShowBothInOrderAndTheSecondIsSavedAndCurrent) {
    Build({Step(0, 1, Type::Start, "First"), Step(1, 2, Type::SafeZoneInfo, "Second")});
    platform::LogCapture log;
    Request(0);
    Request(1);
    StepFrame();

    std::vector<std::string> lines;
    for (const platform::LogEntry& entry : log.Entries()) {
        // Keeps only the tutorial's own lines, since saving the progress logs as well.
        if (entry.text.rfind("Tutorial> ", 0) == 0) {
            lines.push_back(entry.text);
        }
    }
    // Both Config lines come before both ID lines: the two requests pass through the systems stage
    // by stage, not one to its end and then the other.
    EXPECT_EQ(lines, (std::vector<std::string>{"Tutorial> Config ID:0, type=Start",
                                               "Tutorial> Config ID:1, type=SafeZoneInfo",
                                               "Tutorial> ID 0", "Tutorial> ID 1"}));
    EXPECT_EQ(processing->CurrentId(), 1);
    // A new PlayerProgress reads the preferences again, so this proves that the step was saved and
    // not just changed in memory.
    EXPECT_EQ(PlayerProgress().Data.tutorialCurrentId, 1) << "saved, and read back";
    ASSERT_EQ(screens.size(), 2u);
    EXPECT_EQ(Requested(), -1000) << "both requests were taken";
}

struct DescriptionCase {
    const char* name;
    const char* description;
    bool tap;
    int screen;
    friend void PrintTo(const DescriptionCase& row, std::ostream* os) { *os << row.name; }
};

// An empty description decides the screen by itself, and the tap flag only chooses between the two
// panels when there is text.
const DescriptionCase kDescriptionCases[] = {
    {"EmptyHidesTheLayer", "", false, UI::kHideLayerId},
    {"EmptyWithTapStillHides", "", true, UI::kHideLayerId},
    {"TextShowsThePanel", "Walk", false, kTutorialPanelId},
    {"TextWithTapShowsTheTapPanel", "Walk", true, kTutorialTapPanelId},
};

class TutorialDescriptionTest : public TutorialTest,
                                public ::testing::WithParamInterface<DescriptionCase> {};

// Whatever the description, the step's arrows show and the others hide.
TEST_P(TutorialDescriptionTest, PicksTheScreenOfLayerTwoAndShowsTheStepsArrows) {
    const DescriptionCase& row = GetParam();
    Build({Step(0, 1, Type::BuildTower, row.description, row.tap),
           Step(1, 2, Type::KillZombies, "Fight")});
    TutorialArrowComponent& own = AddArrow(Type::BuildTower);
    TutorialArrowComponent& other = AddArrow(Type::KillZombies);
    TutorialTextUI& label = AddLabel();
    // Shows the other step first, long enough for its text to arrive, so that there is an arrow to
    // hide and the text "Fight" to keep or replace.
    Request(1);
    StepFor(0.5f);
    ASSERT_TRUE(Visible(other));
    screens.clear();

    Request(0);
    StepFrame();
    // There is one screen request even for an empty description, which asks for the layer to be
    // hidden.
    ASSERT_EQ(screens.size(), 1u);
    EXPECT_EQ(screens[0].Layer, kTutorialLayer);
    EXPECT_EQ(screens[0].ID, row.screen);
    EXPECT_TRUE(Visible(own));
    EXPECT_FALSE(other.IsActive());
    // A change of step switches the visual off within the frame, without the shrinking that
    // SetTarget(nullptr) goes through.
    EXPECT_FALSE(other._visual->ActiveSelf()) << "hidden at once";
    StepFor(0.5f);
    EXPECT_EQ(label.GetText(), std::string(row.description).empty() ? "Fight" : row.description)
        << "an empty description leaves the label alone";
}

INSTANTIATE_TEST_SUITE_P(Descriptions, TutorialDescriptionTest,
                         ::testing::ValuesIn(kDescriptionCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TutorialTest, TheTextComesAQuarterMomentLaterAndANewerStepCancelsIt) {
    Build({Step(0, 1, Type::Start, "First"), Step(1, 2, Type::SafeZoneInfo, "Second")});
    TutorialTextUI& label = AddLabel();
    // Some text must be there first, or clearing it would not show.
    label.SetText("Old");
    Request(0);
    StepFrame();
    EXPECT_EQ(label.GetText(), "") << "cleared at once";
    std::vector<std::string> seen;
    for (int i = 0; i < 5; ++i) {  // 0.083 s: before the text is due
        StepFrame();
        seen.push_back(label.GetText());
    }
    // Arrives while the first text is still on its way. The 30 frames that follow last 0.5 s,
    // enough for both texts to appear if the first were not cancelled.
    Request(1);
    for (int i = 0; i < 30; ++i) {
        StepFrame();
        seen.push_back(label.GetText());
    }
    // The label is noted in every frame because its final text alone would hide a brief appearance
    // of "First".
    EXPECT_EQ(std::count(seen.begin(), seen.end(), "First"), 0);
    EXPECT_EQ(label.GetText(), "Second");
}

TEST_F(TutorialTest, TheTextArrivesInRealTimeWhileTheGameIsStopped) {
    Build({Step(0, 1, Type::Start, "Paused")});
    TutorialTextUI& label = AddLabel();
    // Scaled time stands still from here on, so a delay counted in game time would never end.
    platform::Time::SetTimeScale(0.0f);
    Request(0);
    StepFor(0.3f);
    // The time scale is global, so the test sets it back itself.
    platform::Time::SetTimeScale(1.0f);
    EXPECT_EQ(label.GetText(), "Paused");
}

struct ConditionCase {
    const char* name;
    Type type;
    // Called once, just before the frame that is checked. It acts on the world as the game would,
    // by adding entities and signals.
    void (*act)(TutorialTest&, platform::ecs::World&);
    bool advances;
    std::vector<int> locators;  // locator requests of the frame
    friend void PrintTo(const ConditionCase& row, std::ostream* os) { *os << row.name; }
};

void Nothing(TutorialTest&, platform::ecs::World&) {}
// Free functions cannot reach the fixture's protected UnlockSafeZone, so this one builds the same
// zone from the world alone.
void Unlock(TutorialTest&, platform::ecs::World& world) {
    const Entity zone = world.NewEntity();
    world.Add<UnlockableZones::SafeZoneTag>(zone).UID = "gate";
    world.Add<ArcadeIdleMechanic::UnlockedSignal>(zone).UnlockedDuringGameplay = true;
}
// A zone paid in an earlier session opens again when its level loads.
void RestoreUnlocked(TutorialTest&, platform::ecs::World& world) {
    const Entity zone = world.NewEntity();
    world.Add<UnlockableZones::SafeZoneTag>(zone).UID = "camp";
    // Apart from the name of the zone, the flag left at its default is the only difference from
    // Unlock.
    world.Add<ArcadeIdleMechanic::UnlockedSignal>(zone);
}
void UnlockOther(TutorialTest&, platform::ecs::World& world) {
    world.Add<ArcadeIdleMechanic::UnlockedSignal>(world.NewEntity());  // not a safe zone
}
// The trigger and the wave mark must be on one entity; TriggerOther leaves out the wave, and the
// same step ignores it.
void EnterWave(TutorialTest&, platform::ecs::World& world) {
    const Entity wave = world.NewEntity();
    world.Add<Enemies::Wave>(wave);
    world.Add<Core::Triggered>(wave);
}
void TriggerOther(TutorialTest&, platform::ecs::World& world) {
    world.Add<Core::Triggered>(world.NewEntity());
}
void CompleteWave(TutorialTest&, platform::ecs::World& world) {
    world.Add<Enemies::WaveCompleteSignal>(world.NewEntity());
}
void Rescue(TutorialTest&, platform::ecs::World& world) {
    world.Add<CivilianIncrementCounterSignal>(world.NewEntity());
}

// A type that moves on by itself has a row where its condition holds and, except for SaveSurvivor,
// one with nothing or a near miss, such as an unlock that is not a safe zone. The last three rows
// use types that wait for a button, each given an event that moves some other type on. The locator
// ids are written as numbers, so changing them in the game shows up here.
const ConditionCase kConditionCases[] = {
    {"BuildTowerWaitsForASafeZone", Type::BuildTower, Nothing, false, {}},
    {"BuildTowerOnASafeZoneUnlock", Type::BuildTower, Unlock, true, {}},
    {"BuildTowerIgnoresOtherUnlocks", Type::BuildTower, UnlockOther, false, {}},
    {"BuildTowerIgnoresZonesOpenedAtLoad", Type::BuildTower, RestoreUnlocked, false, {}},
    {"KillZombiesOnEnteringAWave", Type::KillZombies, EnterWave, true, {}},
    {"KillZombiesIgnoresOtherTriggers", Type::KillZombies, TriggerOther, false, {}},
    {"UseAbilityOnAWonWavePointsAtTheGate", Type::UseAbility, CompleteWave, true, {10}},
    {"UseAbilityWaits", Type::UseAbility, Unlock, false, {}},
    {"KeepExpandingOnAnUnlockPointsAtTheCivilian", Type::KeepExpanding, Unlock, true, {11}},
    {"KeepExpandingIgnoresZonesOpenedAtLoad", Type::KeepExpanding, RestoreUnlocked, false, {}},
    {"SaveSurvivorOnARescue", Type::SaveSurvivor, Rescue, true, {}},
    {"StartWaitsForItsButton", Type::Start, Unlock, false, {}},
    {"SafeZoneInfoWaitsForItsButton", Type::SafeZoneInfo, CompleteWave, false, {}},
    {"KillZombiesProcessWaitsForItsButton", Type::KillZombiesProcess, EnterWave, false, {}},
};

class TutorialConditionTest : public TutorialTest,
                              public ::testing::WithParamInterface<ConditionCase> {};

TEST_P(TutorialConditionTest, AStepMovesOnOnceWhenItsConditionHolds) {
    const ConditionCase& row = GetParam();
    // Step 9 is of a type that waits for its button, so once reached it stays current and cannot
    // add a second move.
    Build({Step(3, 9, row.type, "Do it"), Step(9, 10, Type::SafeZoneInfo, "Next")});
    Request(3);
    StepFor(0.2f);
    // Forgets what showing step 3 may have asked for, so only the requests of the checked frame
    // count.
    locators.clear();
    platform::LogCapture log;
    row.act(*this, world);
    StepFrame();
    EXPECT_EQ(locators, row.locators);
    // The request is still pending here, because the watcher makes it after the show system has
    // had its turn in this frame.
    EXPECT_EQ(Requested(), row.advances ? 9 : -1000);
    // The flag is compared with a count, so true stands for one line and false for none.
    EXPECT_EQ(log.Count(platform::LogLevel::Info, "Tutorial> Next step Id: 9"), row.advances);
    StepFor(0.2f);
    EXPECT_EQ(processing->CurrentId(), row.advances ? 9 : 3);
    // Matches a move to any id, so a further step from 9 to 10 would be counted as well.
    EXPECT_EQ(log.Count(platform::LogLevel::Info, "Tutorial> Next step Id: "), row.advances ? 1 : 0)
        << "a step moves on once";
}

INSTANTIATE_TEST_SUITE_P(Conditions, TutorialConditionTest, ::testing::ValuesIn(kConditionCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct CollectCase {
    const char* name;
    int typeId;
    int held;
    bool advances;
    friend void PrintTo(const CollectCase& row, std::ostream* os) { *os << row.name; }
};

// The step asks for 3: holding 3 or 5 is enough and 2 is not, while 9 of the other type leave it
// waiting.
const CollectCase kCollectCases[] = {
    {"EnoughSupplies", 1, 3, true},
    {"MoreThanEnough", 1, 5, true},
    {"OneShort", 1, 2, false},
    {"MoneyDoesNotCount", 0, 9, false},
};

class TutorialCollectTest : public TutorialTest,
                            public ::testing::WithParamInterface<CollectCase> {};

// Met already when the step comes: it moves on in the frame in which it becomes current.
TEST_P(TutorialCollectTest, ACollectingStepCountsThePlayersSuppliesFromItsFirstFrame) {
    const CollectCase& row = GetParam();
    Build({Step(1, 2, Type::CollectResources, "Take 3", false, 3),
           Step(2, 3, Type::BuildTower, "Pay")});
    // The player holds the supplies before the step is requested, so no later change of the
    // inventory can be what sets the step off.
    AddPlayerHolding(row.typeId, row.held);
    platform::LogCapture log;
    Request(1);
    // A single frame has to do it all: show the step, make it current, count the supplies and ask
    // for the next step.
    StepFrame();
    EXPECT_EQ(log.Contains("Tutorial> ID 1"), true);
    EXPECT_EQ(Requested(), row.advances ? 2 : -1000);
}

INSTANTIATE_TEST_SUITE_P(Collect, TutorialCollectTest, ::testing::ValuesIn(kCollectCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TutorialTest, KeepExpandingHidesTheLocatorArrowsWhileAWaveRunsAndMovesOnOnlyAfter) {
    Build({Step(7, 8, Type::KeepExpanding, "Expand"), Step(8, 100, Type::SaveSurvivor, "Save")});
    Request(7);
    StepFor(0.2f);
    const Entity wave = world.NewEntity();
    world.Add<Enemies::WaveRunningTag>(wave);
    locators.clear();
    // 0.5 s is 30 frames, so 30 hide requests are expected, one per frame.
    StepFor(0.5f);
    EXPECT_EQ(locators, std::vector<int>(30, Pointers::HideAllLocatorArrowsId))
        << "every frame of the wave";
    locators.clear();
    // An unlock during the wave is lost, not put off: its signal is removed at the end of this
    // run.
    UnlockSafeZone();
    StepFrame();
    EXPECT_EQ(locators, std::vector<int>{Pointers::HideAllLocatorArrowsId});
    EXPECT_EQ(Requested(), -1000) << "no step while the wave runs";

    world.Del<Enemies::WaveRunningTag>(wave);
    locators.clear();
    // With the wave over, the hiding stops. The empty list also shows that the earlier unlock is
    // not made up for, since that would point at the civilian.
    StepFrame();
    EXPECT_TRUE(locators.empty());
    // A new unlock is needed, and this one moves the step on from 7 to 8.
    UnlockSafeZone();
    StepFrame();
    EXPECT_EQ(locators, std::vector<int>{TutorialProcessing::kCivilianArrowsId});
    EXPECT_EQ(Requested(), 8);
}

TEST_F(TutorialTest, CompleteHidesTheLocatorArrowsOnceAndThenWatchesNothing) {
    // The final step names itself as the next one, yet it must not ask for itself again and again.
    Build({Step(100, 100, Type::Complete), Step(5, 6, Type::BuildTower, "Pay")});
    Request(100);
    StepFrame();
    EXPECT_EQ(locators, std::vector<int>{Pointers::HideAllLocatorArrowsId});
    EXPECT_TRUE(processing->IsAllCompleted());
    // A later request does not set the watcher going again: the unlock that step 5 would wait for
    // brings no request for step 6.
    Request(5);
    StepFrame();
    UnlockSafeZone();
    StepFor(0.2f);
    EXPECT_EQ(Requested(), -1000) << "idle until the next scene load";
}

TEST_F(TutorialTest, AnIdWithoutAStepIsLoggedAndIgnored) {
    Build({Step(0, 42, Type::Start, "Hello"), Step(1, 2, Type::BuildTower, "Pay")});
    TutorialArrowComponent& arrow = AddArrow(Type::BuildTower);
    // Makes step 1 current first, so there is a saved id, a visible arrow and a watched condition
    // that the bad request could disturb.
    Request(1);
    StepFor(0.2f);
    screens.clear();
    platform::LogCapture log;
    Request(42);
    StepFrame();
    EXPECT_EQ(log.Count(platform::LogLevel::Warning, "Tutorial> Config ID:42 is empty"), 1);
    EXPECT_EQ(progress->Data.tutorialCurrentId, 1) << "the current step stays";
    EXPECT_EQ(PlayerProgress().Data.tutorialCurrentId, 1);
    EXPECT_TRUE(screens.empty());
    EXPECT_TRUE(Visible(arrow));
    EXPECT_EQ(Requested(), -1000) << "the request is gone";
    // Step 1 still waits for a safe zone, and its next id is 2.
    UnlockSafeZone();
    StepFrame();
    EXPECT_EQ(Requested(), 2) << "the step before still watches";
}

TEST_F(TutorialTest, TheTapButtonAsksForTheStepThatFollowsTheOneShown) {
    Build({Step(0, 3, Type::Start, "Tap", true), Step(3, 4, Type::SafeZoneInfo, "Again", true)});
    Request(0);
    StepFrame();
    // The screen framework creates the screen after the step asked for it.
    platform::SceneObject& object = AddObject("Continue");
    object.AddComponent<platform::Button>();
    auto& button = object.AddComponent<TutorialNextStepButton>();
    button.Init(world, world.NewEntity());
    // The button was created after the step had been shown and has not seen a frame yet, so it
    // answers -1.
    EXPECT_EQ(button.NextId(), -1) << "nothing to ask for yet";
    StepFrame();
    // The next id of the step on show: step 0 leads to 3, and after the click step 3 leads to 4.
    EXPECT_EQ(button.NextId(), 3);
    object.GetComponent<platform::Button>()->Click();
    EXPECT_EQ(Requested(), 3);
    StepFrame();
    EXPECT_EQ(button.NextId(), 4);
    // Set while step 3 is on show, so 7 takes the place of the 4 that the step would give.
    button._nextTutorId = 7;
    EXPECT_EQ(button.NextId(), 7) << "a fixed id wins";
}

TEST_F(TutorialTest, ArrowsStartHiddenBounceInAndBackOut) {
    // The arrow needs no steps, but StepFrame runs the group, so a Build with an empty list is
    // still needed.
    Build({});
    TutorialArrowComponent& arrow = AddArrow(Type::Start);
    EXPECT_FALSE(arrow.IsActive());
    EXPECT_FALSE(arrow._visual->ActiveSelf());
    // The hidden arrow rests at a scale of 0.01, not at 0, and returns to that value at the end.
    EXPECT_NEAR(arrow.GetObject().GetTransform().LocalScale().x, 0.01f, 1e-5f);
    arrow.Show();
    // 1.3 s, or 78 frames, has to outlast the bounce, after which the scale must be exactly 1.
    StepFor(1.3f);
    EXPECT_FLOAT_EQ(arrow.GetObject().GetTransform().LocalScale().x, 1.0f);
    // Taking the target away starts the way out; the visual is switched off only once the arrow is
    // small again.
    arrow.SetTarget(nullptr);
    EXPECT_TRUE(arrow._visual->ActiveSelf()) << "shrinks first";
    StepFor(1.3f);
    EXPECT_FALSE(arrow._visual->ActiveSelf());
    EXPECT_NEAR(arrow.GetObject().GetTransform().LocalScale().x, 0.01f, 1e-5f);
}

}  // namespace
}  // namespace Modules::MV
