// The controls that enter states: the transition button and the tap-to-start area.
#include <gtest/gtest.h>

#include <memory>

#include "core/core_types.h"
#include "core/game_states/game_states.h"
#include "core/game_states/game_states_types.h"
#include "core/game_states/state_buttons.h"
#include "platform/app/platform_types.h"
#include "platform/ui/button.h"
#include "platform/ui/rect_transform.h"
#include "support/runtime_fixture.h"
#include "ui_screens/ui_types.h"

namespace Modules::Core {
namespace {

// Clicks or presses a control and looks in the world's GameState pool for the state it should have
// entered. A control does nothing until Init gives it a world, so two of the tests press once
// before Init and once after it. The world is held by pointer so that a test can destroy it while
// a control still refers to it.
class StateButtonsTest : public testing_support::RuntimeFixture {
protected:
    void SetUp() override {
        RuntimeFixture::SetUp();
        RegisterGameStatesTypes();
        world = std::make_unique<platform::ecs::World>("Game");
    }
    // The one state entity, checked to be a fresh state of that kind.
    template <class Kind>
    bool OneEnteredStateOf() {
        auto& states = world->GetPool<GameState>();
        // Exactly one entity is demanded, which also catches a press that enters two states and
        // makes the index below valid.
        if (states.Count() != 1) {
            return false;
        }
        platform::ecs::Entity entity = states.Entities()[0];
        return world->Has<Kind>(entity) && world->Has<StateEnter>(entity);
    }

    std::unique_ptr<platform::ecs::World> world;
};

class TransitionButtonTest : public StateButtonsTest, public ::testing::WithParamInterface<States> {
protected:
    bool Entered(States state) {
        // Turns the runtime value into a template argument. With no default case, compilers can
        // warn about an enumerator that is not handled here; a value outside the list ends in
        // false.
        switch (state) {
            case States::NextLevelState:
                return OneEnteredStateOf<NextLevelState>();
            case States::GamePlayState:
                return OneEnteredStateOf<GamePlayState>();
            case States::RoundCompletedState:
                return OneEnteredStateOf<RoundCompletedState>();
            case States::RoundFailedState:
                return OneEnteredStateOf<RoundFailedState>();
            case States::RestartRoundState:
                return OneEnteredStateOf<RestartRoundState>();
        }
        return false;
    }
};

TEST_P(TransitionButtonTest, AClickEntersTheStateTheButtonNames) {
    platform::SceneObject& object = AddObject("Next");
    object.AddComponent<platform::RectTransform>();
    auto& button = object.AddComponent<platform::Button>();
    auto& transition = object.AddComponent<StateTransitionButton>();
    transition._state = GetParam();
    // This click must be dropped, not kept for later: a state entered from it after Init would
    // bring the count to two and fail the last check.
    button.Click();
    EXPECT_EQ(world->GetPool<GameState>().Count(), 0u) << "no world before its screen is made";

    transition.Init(*world, world->NewEntity());
    button.Click();
    EXPECT_TRUE(Entered(GetParam()));
}

// These are the five kinds the switch in Entered handles; a new one has to be added in both
// places.
INSTANTIATE_TEST_SUITE_P(Kinds, TransitionButtonTest,
                         ::testing::Values(States::NextLevelState, States::GamePlayState,
                                           States::RoundCompletedState, States::RoundFailedState,
                                           States::RestartRoundState));

TEST_F(StateButtonsTest, AStatesNameInDesignerDataSelectsTheKind) {
    dir.Write("templates/button.json", R"({"name": "Restart", "components": [
        {"type": "RectTransform"}, {"type": "Button"},
        {"type": "StateTransitionButton", "_state": "RestartRoundState"}]})");
    platform::SceneObject& object =
        Run().Scenes().Instantiate(*Run().GetAssets().LoadTemplate("templates/button"));
    // The template supplies the kind of state but no world, so Init is still needed before the
    // click.
    object.GetComponent<StateTransitionButton>()->Init(*world, world->NewEntity());
    object.GetComponent<platform::Button>()->Click();
    EXPECT_TRUE(OneEnteredStateOf<RestartRoundState>());
}

TEST_F(StateButtonsTest, APressOnTheTapToStartAreaStartsTheRound) {
    auto& tts = AddObject("TapToStart").AddComponent<TTSButton>();
    tts.OnPointerDown({});
    EXPECT_EQ(world->GetPool<GameState>().Count(), 0u);

    tts.Init(*world, world->NewEntity());
    tts.OnPointerDown({});
    EXPECT_TRUE(OneEnteredStateOf<GamePlayState>());

    // The pool went with the world, so there is nothing left to compare; the test passes if the
    // call returns without using the destroyed world.
    world.reset();
    tts.OnPointerDown({});  // the world it was given is gone: nothing happens
}

}  // namespace
}  // namespace Modules::Core
