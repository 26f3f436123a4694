/*
 * Builds scene objects with real engine components, turns them into entities and runs the combat
 * systems over them, so tests can change components and read back the outcome. Units are assembled
 * as inactive scene objects whose listed components a template spawns into the world; Build then
 * creates the system group, injects the shared config, clock and progress, and sets up the state
 * and the joystick. Step advances the engine first and the group second. Build has to come before
 * Step and Stick, while units may be made before or after it. The configs are shared objects, so a
 * test tunes them through the fixture's pointers.
 */
#pragma once

// The game layer's player and health systems in their order over a small world, stepped with a
// fixed frame time that the TimeService reports, in the gameplay state unless told otherwise.

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "arcade_mechanic/player/moving_unit.h"
#include "core/ecs_host/time_service.h"
#include "core/game_states/game_states.h"
#include "core/physics_events/physics_events.h"
#include "core/view_binding/scene_view.h"
#include "core/view_binding/view_element.h"
#include "game/combat/animations/unit_animations_component.h"
#include "game/combat/assistants/assistant_components.h"
#include "game/combat/assistants/assistant_death_processing.h"
#include "game/combat/assistants/assistant_keep_distance_processing.h"
#include "game/combat/assistants/assistant_respawn_processing.h"
#include "game/combat/assistants/assistant_search_follow_processing.h"
#include "game/combat/assistants/assistant_template.h"
#include "game/combat/enemies/enemy_attack_processing.h"
#include "game/combat/enemies/enemy_components.h"
#include "game/combat/enemies/enemy_death_processing.h"
#include "game/combat/enemies/enemy_follow_to_target_processing.h"
#include "game/combat/enemies/enemy_hitted_processing.h"
#include "game/combat/enemies/enemy_move_animation_processing.h"
#include "game/combat/enemies/enemy_search_target_processing.h"
#include "game/combat/enemies/enemy_spawn_processing.h"
#include "game/combat/enemies/enemy_views.h"
#include "game/combat/enemies/wave_activate_processing.h"
#include "game/combat/enemies/wave_complete_processing.h"
#include "game/combat/enemies/wave_processing.h"
#include "game/combat/health/health_change_processing.h"
#include "game/combat/health/health_component.h"
#include "game/combat/health/health_components.h"
#include "game/combat/health/health_restore_processing.h"
#include "game/combat/navigation/follow_to_target_processing.h"
#include "game/combat/navigation/navigation_component.h"
#include "game/combat/navigation/navigation_components.h"
#include "game/combat/navigation/navigation_move_direction_processing.h"
#include "game/combat/player/player_components.h"
#include "game/combat/player/player_death_processing.h"
#include "game/combat/player/player_joystick_movement.h"
#include "game/combat/player/player_respawn_processing.h"
#include "game/combat/player/player_views.h"
#include "game/combat/player/unit_move_animation_processing.h"
#include "game/combat/shooting/push_back_processing.h"
#include "game/combat/shooting/shooting_components.h"
#include "game/composition/game_config.h"
#include "game/game_types.h"
#include "game/progress/player_progress.h"
#include "game/unsafe_zones/unsafe_zone_components.h"
#include "game/unsafe_zones/unsafe_zone_enter_processing.h"
#include "game/unsafe_zones/unsafe_zone_exit_processing.h"
#include "game/unsafe_zones/unsafe_zone_fight_prepare_processing.h"
#include "game/unsafe_zones/unsafe_zone_fight_processing.h"
#include "platform/animation/animator.h"
#include "platform/animation/animator_controller.h"
#include "platform/navigation/navigation_agent.h"
#include "platform/navigation/navigation_surface.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_body.h"
#include "platform/ui/button.h"
#include "shared/joystick/joystick_components.h"
#include "shared/utils/utils.h"
#include "support/runtime_fixture.h"

namespace combat_tests {

using platform::ecs::Entity;
namespace Health = Modules::MV::Health;
namespace Player = Modules::MV::Player;
namespace Assistants = Modules::MV::PlayerAssistants;
namespace Navigations = Modules::MV::Navigations;
namespace Enemies = Modules::MV::Enemies;
namespace UnsafeZones = Modules::MV::UnsafeZones;

// A quarter is exact in binary, so repeated steps add up without rounding drift.
constexpr float kDt = 0.25f;

// Base of the combat tests. It owns the world, the clock, the configs and the system group; the
// scene objects it adds are reached through plain pointers and component references.
class CombatFixture : public testing_support::RuntimeFixture {
protected:
    void SetUp() override {
        // The base comes first, since the temporary files and the runtime used below belong to it.
        RuntimeFixture::SetUp();
        Modules::MV::RegisterGameTypes();
        Run();
        // Read back by MakePlayer as "anim/unit". It declares the parameters but only one state
        // and no transitions, so the tests can look at parameters without a real animation graph.
        dir.Write("anim/unit.json", R"({"type": "AnimatorController", "defaultState": "Idle",
            "parameters": [{"name": "RunSpeed", "type": "Float"}, {"name": "DeadState", "type": "Bool"},
                           {"name": "AttackTrigger", "type": "Trigger"}, {"name": "Jump", "type": "Trigger"}],
            "states": [{"name": "Idle"}]})");
        playerConfig = std::make_shared<Player::PlayerConfig>();
        // The config reference and playerConfig point to the same object, so a value changed
        // through playerConfig also reaches players that were made earlier.
        config._playerConfig = platform::AssetRef<Player::PlayerConfig>{"player", playerConfig};
    }
    void TearDown() override {
        // A test that never called Build has no group to destroy. The group goes here, while the
        // objects injected into it still exist: left to the destructor, progress would go first,
        // being declared after the group.
        if (group) {
            group->Destroy();
        }
        group.reset();
    }

    // Creates and starts the system group; pass false to run without entering the gameplay state.
    // The order of the list shows in the tests: the death systems of allies and enemies stand
    // before HealthChangeProcessing, so a unit whose health is set to 0 is marked dead in one step
    // and handled in the next.
    void Build(bool gameplay = true) {
        group = std::make_unique<platform::ecs::Systems>(world, "MVGame");
        group->Add<UnsafeZones::UnsafeZoneEnterProcessing>()
            .Add<UnsafeZones::UnsafeZoneExitProcessing>()
            .Add<UnsafeZones::UnsafeZoneFightPrepareProcessing>()
            .Add<UnsafeZones::UnsafeZoneFightProcessing>()
            .Add<Enemies::WaveActivateProcessing>()
            .Add<Enemies::WaveProcessing>()
            .Add<Enemies::WaveCompleteProcessing>()
            .Add<Player::PlayerJoystickMovement>()
            .Add<Player::UnitMoveAnimationProcessing>()
            .Add<Player::PlayerDeathProcessing>()
            .Add<Player::PlayerRespawnProcessing>()
            .Add<Modules::MV::Shooting::PushBackProcessing>()
            .Add<Enemies::EnemySearchTargetProcessing>()
            .Add<Enemies::EnemyFollowToTargetProcessing>()
            .Add<Enemies::EnemyAttackProcessing>()
            .Add<Enemies::EnemyHittedProcessing>()
            .Add<Enemies::EnemyDeathProcessing>()
            .Add<Enemies::EnemyMoveAnimationProcessing>()
            .Add<Assistants::AssistantSearchFollowProcessing>()
            .Add<Navigations::NavigationMoveDirectionProcessing>()
            .Add<Assistants::AssistantDeathProcessing>()
            .Add<Assistants::AssistantRespawnProcessing>()
            .Add<Assistants::AssistantKeepDistanceProcessing>()
            .Add<Navigations::FollowToTargetProcessing>()
            .Add<Health::HealthChangeProcessing>()
            .Add<Health::HealthRestoreProcessing>()
            .Add<Modules::Shared::TimedDestructorSystem>()
            .Add<Enemies::EnemySpawnProcessing>()
            .OneFrame<Modules::Core::StateEnter>()
            .OneFrame<Enemies::WaveStartSignal>()
            .OneFrame<Enemies::WaveProgressSignal>()
            .OneFrame<Enemies::WaveCompleteSignal>()
            .OneFrame<Modules::Core::Triggered>();
        progress = std::make_unique<Modules::MV::PlayerProgress>();
        // Injection comes before Init, so the systems have their dependencies when they start. The
        // clock is the fixture's own member, which Step goes on changing, so it has to outlive the
        // group.
        group->Inject(config).Inject(time).Inject(*progress);
        group->Init();
        // The state is created after Init, when the systems are ready, and before the first Step.
        if (gameplay) {
            Modules::Core::StateFactory::CreateState<Modules::Core::GamePlayState>(world);
        }
        // The joystick entity exists only from here on, so Stick must not be called before Build.
        joystick = world.NewEntity();
        world.Add<Modules::Shared::JoystickData>(joystick);
    }
    // One frame: the engine (physics, tweens) and then the systems, which read this frame's time.
    void Step(float dt = kDt) {
        // The engine moves bodies and agents first, so the systems see this frame's positions. The
        // clock is advanced before they run, so on the first step with the default length they
        // read a Time of 0.25 rather than 0.
        Frame(dt);
        time.DeltaTime = dt;
        time.Time += dt;
        group->Run();
    }
    void StepFor(float seconds) {
        // The half step taken off the limit rounds to the nearest whole number of steps and keeps
        // rounding errors from adding one: 1.0 gives a limit of 0.875 and 4 steps, 0.3 gives 0.175
        // and 1 step.
        for (float t = 0.0f; t < seconds - kDt * 0.5f; t += kDt) {
            Step();
        }
    }
    // Overwrites the stored input, so a test that wants the stick released has to pass zero
    // itself.
    void Stick(glm::vec2 input) {
        world.Get<Modules::Shared::JoystickData>(joystick).Input = input;
    }

    // The player's character as a level binds it: its template, health with a bar, game-layer
    // movement and a body.
    Entity MakePlayer(const glm::vec3& position = {}) {
        platform::SceneObject& object = AddObject("Player");
        object.SetActive(false);  // its components are set up before they wake
        object.GetTransform().SetPosition(position);
        object.AddComponent<platform::SphereCollider>().radius = 0.4f;
        // The fixture remembers the body, slider and animator of the last player made; a second
        // call overwrites them. The scene object owns the components.
        body = &object.AddComponent<platform::PhysicsBody>();
        auto& element = object.AddComponent<Player::PlayerTemplate>();
        element._playerConfig = config._playerConfig;
        auto& bodyRef = object.AddComponent<Modules::Core::PhysicsBodyRef>();
        bodyRef._rb = platform::Ref<platform::PhysicsBody>(body);
        // Listing a component in the template is what hands it to Spawn; adding it to the scene
        // object alone does not put it in the template's list.
        List(element, bodyRef);
        auto& health = object.AddComponent<Health::HealthComponent>();
        // The bar is a child object, so the slider can be hidden when health is full without
        // touching the player's own object.
        platform::SceneObject& bar =
            object.AddChild(std::make_unique<platform::SceneObject>("Bar"));
        slider = &bar.AddComponent<platform::Slider>();
        health._slider = platform::Ref<platform::Slider>(slider);
        health._hideIfFull = true;
        List(element, health);
        auto& moving = object.AddComponent<Player::MovingUnitComponent>();
        moving._playerConfig = config._playerConfig;
        List(element, moving);
        animator = &object.AddComponent<platform::Animator>();
        // Loads the controller that SetUp wrote to disk, so this line depends on that file.
        animator->SetController(platform::AssetRef<platform::AnimatorController>{
            "anim/unit", Run().GetAssets().LoadConfig<platform::AnimatorController>("anim/unit")});
        auto& animations = object.AddComponent<Modules::MV::Animations::UnitAnimationsComponent>();
        animations._animator = platform::Ref<platform::Animator>(animator);
        List(element, animations);
        // Woken once the references and lists above are filled in, and before Spawn binds the
        // object to its entity.
        object.SetActive(true);
        const Entity entity = world.NewEntity();
        element.Spawn(entity, world);
        return entity;
    }
    // Walkable ground 40 x 40 around the origin.
    void MakeGround() {
        // SetUp does not call this; a test or derived fixture that needs agents to walk calls it
        // itself. With the centre at the origin the ground runs from -20 to 20 on x and z.
        platform::SceneObject& ground = AddObject("Ground");
        auto& surface = ground.AddComponent<platform::NavigationSurface>();
        surface.source = platform::NavigationSurfaceSource::Area;
        surface.size = {40.0f, 40.0f};
    }
    // An ally as a level binds it: its template, health, the game layer's moving unit, an
    // agent, a collider and its animator.
    Entity MakeAssistant(const glm::vec3& position, const std::string& name = "Ally") {
        // The first call creates both configs and later allies share them. The check looks at
        // assistantsConfig alone, so a test that supplies its own beforehand must supply
        // navigationConfig as well.
        if (!assistantsConfig) {
            assistantsConfig = std::make_shared<Assistants::AssistantsConfig>();
            navigationConfig = std::make_shared<Navigations::NavigationConfig>();
        }
        platform::SceneObject& object = AddObject(name);
        object.SetActive(false);
        object.GetTransform().SetPosition(position);
        auto& collider = object.AddComponent<platform::SphereCollider>();
        collider.radius = 0.4f;
        auto& agent = object.AddComponent<platform::NavigationAgent>();
        // The same radius as the collider, so the agent's width on the mesh matches the ally's
        // physical size.
        agent.radius = 0.4f;
        auto& element = object.AddComponent<Assistants::AssistantTemplate>();
        element._assistantsConfig = {"assistants", assistantsConfig};
        auto& colliderRef = object.AddComponent<Modules::ArcadeIdleMechanic::ColliderRef>();
        List(element, colliderRef);
        // No slider is set here, unlike for the player: an ally's health has no bar in these
        // tests.
        List(element, object.AddComponent<Health::HealthComponent>());
        auto& moving = object.AddComponent<Player::MovingUnitComponent>();
        moving._playerConfig = config._playerConfig;
        List(element, moving);
        auto& navigation = object.AddComponent<Navigations::NavigationComponent>();
        navigation.navigationConfig = {"navigation", navigationConfig};
        List(element, navigation);
        // As with the player, the object wakes fully assembled and is then spawned into its
        // entity.
        object.SetActive(true);
        const Entity entity = world.NewEntity();
        element.Spawn(entity, world);
        return entity;
    }
    // The unit needs a Navigation component whose agent still exists, because the result is
    // dereferenced unchecked.
    platform::NavigationAgent& AgentOf(Entity unit) {
        return *world.Get<Navigations::Navigation>(unit).Agent.Get();
    }
    // Reads the scene object's transform, where the engine's movement ends up. The entity must be
    // alive and have a SceneView.
    glm::vec3 PositionOf(Entity unit) {
        return world.Get<Modules::Core::SceneView>(unit).SceneObject->GetTransform().Position();
    }
    // Adds a component to the template's list as a reference to its ViewComponent base; the scene
    // object keeps ownership. T must derive from ViewComponent, or the conversion does not
    // compile.
    template <class T>
    static void List(Modules::Core::ViewElement& element, T& component) {
        element._components.push_back(platform::Ref<Modules::Core::ViewComponent>(&component));
    }
    Health::Health& HealthOf(Entity entity) { return world.Get<Health::Health>(entity); }
    // Number of entities that hold a T now, used to see whether a signal is still waiting or has
    // been served.
    template <class T>
    size_t Count() {
        return world.GetPool<T>().Count();
    }

    std::shared_ptr<Player::PlayerConfig> playerConfig;
    Modules::MV::GameConfig config;
    Modules::Core::TimeService time;
    // Declared before the group, so it is destroyed after it; the group works on this world.
    platform::ecs::World world{"Game"};
    std::unique_ptr<platform::ecs::Systems> group;
    Entity joystick;
    // Set by MakePlayer and null until then. They point into scene objects and own nothing.
    platform::PhysicsBody* body = nullptr;
    platform::Slider* slider = nullptr;
    platform::Animator* animator = nullptr;
    std::unique_ptr<Modules::MV::PlayerProgress> progress;
    // Null until the first MakeAssistant, so tune them after that call.
    std::shared_ptr<Assistants::AssistantsConfig> assistantsConfig;
    std::shared_ptr<Navigations::NavigationConfig> navigationConfig;
};

}  // namespace combat_tests
