/*
 * Builds the game layer's system group from two static tables, one of systems and one of one-frame
 * components. GetSystems creates the group, binds a new progress record in the scene container,
 * injects that record and the game config, then walks both tables, adding systems to its own group
 * and one-frame types to the caller's end-frame group. A row's position decides the order; the
 * number beside it is only reported. SystemOrder and OneFrameOrder read the same tables without
 * building anything. Both early exits return an empty group, not null.
 */
#include "game/composition/morvane_provider.h"

#include "core/container/container_host.h"
#include "core/ecs_host/ecs_startup.h"
#include "core/game_states/game_states.h"
#include "core/game_states/state_systems.h"
#include "game/civilians/civilian_after_show_gratitude_state_enter_processing.h"
#include "game/civilians/civilian_before_show_gratitude_state_enter_processing.h"
#include "game/civilians/civilian_despawn_at_safe_zone_processing.h"
#include "game/civilians/civilian_escaping_state_enter_processing.h"
#include "game/civilians/civilian_gratitude_effector.h"
#include "game/civilians/civilian_held_captive_state_enter.h"
#include "game/civilians/civilian_remove_state_enter_tag.h"
#include "game/civilians/civilian_saved_counter_ui_processing.h"
#include "game/civilians/civilian_signals.h"
#include "game/civilians/civilian_spawn_gratitude_resources_processing.h"
#include "game/civilians/civilian_start_escaping_processing.h"
#include "game/civilians/rescue_civilian_processing.h"
#include "game/combat/assistants/assistant_death_processing.h"
#include "game/combat/assistants/assistant_keep_distance_processing.h"
#include "game/combat/assistants/assistant_respawn_processing.h"
#include "game/combat/assistants/assistant_search_follow_processing.h"
#include "game/combat/attack_areas/attack_area_aim_processing.h"
#include "game/combat/attack_areas/attack_area_shot_processing.h"
#include "game/combat/enemies/enemy_attack_processing.h"
#include "game/combat/enemies/enemy_components.h"
#include "game/combat/enemies/enemy_death_processing.h"
#include "game/combat/enemies/enemy_follow_to_target_processing.h"
#include "game/combat/enemies/enemy_hitted_processing.h"
#include "game/combat/enemies/enemy_move_animation_processing.h"
#include "game/combat/enemies/enemy_search_target_processing.h"
#include "game/combat/enemies/enemy_spawn_processing.h"
#include "game/combat/enemies/wave_activate_processing.h"
#include "game/combat/enemies/wave_complete_processing.h"
#include "game/combat/enemies/wave_processing.h"
#include "game/combat/enemies/wave_ui/start_fight_ui_processing.h"
#include "game/combat/enemies/wave_ui/wave_counter_ui_processing.h"
#include "game/combat/health/health_change_processing.h"
#include "game/combat/health/health_restore_processing.h"
#include "game/combat/navigation/follow_to_target_processing.h"
#include "game/combat/navigation/navigation_move_direction_processing.h"
#include "game/combat/player/player_death_processing.h"
#include "game/combat/player/player_joystick_movement.h"
#include "game/combat/player/player_respawn_processing.h"
#include "game/combat/player/unit_move_animation_processing.h"
#include "game/combat/shooting/bullet_fly_processing.h"
#include "game/combat/shooting/bullet_hitting_processing.h"
#include "game/combat/shooting/bullet_spawner_processing.h"
#include "game/combat/shooting/push_back_processing.h"
#include "game/combat/shooting/shoot_animation_process.h"
#include "game/combat/shooting/shooting_reload_processing.h"
#include "game/combat/shooting/shooting_search_target_processing.h"
#include "game/combat/shooting/unit_try_to_shoot_processing.h"
#include "game/combat/ultimates/all_allies_ultimate_processing.h"
#include "game/combat/ultimates/ultimate_animation_effector.h"
#include "game/combat/ultimates/ultimate_caster_vfx_effector.h"
#include "game/combat/ultimates/ultimate_signals.h"
#include "game/combat/ultimates/ultimate_ui_processing.h"
#include "game/combat/vfx/vfx_show_process.h"
#include "game/composition/round_flow.h"
#include "game/items/item_source_interact_processing.h"
#include "game/items/update_inventory_ui_processing.h"
#include "game/pointers/locator_arrow_components.h"
#include "game/pointers/locator_arrow_processing.h"
#include "game/pointers/visualizer_pointer_processing.h"
#include "game/progress/player_progress.h"
#include "game/progress/save_collected_rescue_coins_processing.h"
#include "game/tutorials/tutorial_components.h"
#include "game/tutorials/tutorial_load_processing.h"
#include "game/tutorials/tutorial_processing.h"
#include "game/tutorials/tutorial_show_next_processing.h"
#include "game/unlockable_zones/end_interaction_processing.h"
#include "game/unlockable_zones/interaction_timer_processing.h"
#include "game/unlockable_zones/safe_zone_unlock_processing.h"
#include "game/unlockable_zones/spend_resources_for_unlock_processing.h"
#include "game/unlockable_zones/start_interaction_processing.h"
#include "game/unlockable_zones/unlockable_zone_components.h"
#include "game/unlockable_zones/zone_interaction_processing.h"
#include "game/unsafe_zones/unsafe_zone_enter_processing.h"
#include "game/unsafe_zones/unsafe_zone_exit_processing.h"
#include "game/unsafe_zones/unsafe_zone_fight_prepare_processing.h"
#include "game/unsafe_zones/unsafe_zone_fight_processing.h"
#include "platform/app/runtime.h"
#include "platform/log/log.h"
#include "shared/utils/utils.h"

namespace Modules::MV {
namespace {

using platform::ecs::ISystem;
using platform::ecs::Systems;
using MakeSystem = std::unique_ptr<ISystem> (*)();
using RegisterOneFrame = void (*)(Systems&);

// Gives every system type a function of the same signature, so that unrelated types fit in one
// array. T must be default constructible and derive from ISystem; nothing is passed here, so
// whatever a system depends on has to reach it later, through Resolve.
template <class T>
std::unique_ptr<ISystem> Make() {
    // The pointer to T becomes a pointer to ISystem on return, so the system is later destroyed
    // through its base and relies on a virtual destructor there.
    return std::make_unique<T>();
}

// Where Make returns an object, this returns nothing and registers the type T with the group it is
// given. A type can't be stored in a table as a value, but a pointer to this function made for
// that type can.
template <class T>
void OneFrame(Systems& endFrame) {
    endFrame.OneFrame<T>();
}

// One step of the group's order. GetSystems walks the array from front to back and never compares
// numbers, so moving a row changes the order even if its number stays, and changing a number alone
// moves nothing. A row put in the middle needs the later numbers raised by hand.
struct SystemRow {
    // Counts from 1, so row 51 sits at array index 50. SystemOrder copies it out; the building
    // loop doesn't read it.
    int number;
    // Plain text that the compiler doesn't compare with the type in the factory, so the two have
    // to be changed together when a system is renamed.
    const char* name;
    // A function and not a finished system, so each GetSystems call makes its own instances and
    // two groups never share a system's state.
    MakeSystem make;  // null: the system of a feature not built yet
};

// The game layer's system order. Each feature adds its systems at their rows.
const SystemRow kSystems[] = {
    {1, "GameInit", Make<Core::GameInit>},
    {2, "ZoneInteractionProcessing", Make<UnlockableZones::ZoneInteractionProcessing>},
    {3, "StartInteractionProcessing", Make<UnlockableZones::StartInteractionProcessing>},
    {4, "InteractionTimerProcessing", Make<UnlockableZones::InteractionTimerProcessing>},
    {5, "EndInteractionProcessing", Make<UnlockableZones::EndInteractionProcessing>},
    {6, "SpendResourcesForUnlockProcessing",
     Make<UnlockableZones::SpendResourcesForUnlockProcessing>},
    {7, "SafeZoneUnlockProcessing", Make<UnlockableZones::SafeZoneUnlockProcessing>},
    {8, "UnsafeZoneEnterProcessing", Make<UnsafeZones::UnsafeZoneEnterProcessing>},
    {9, "UnsafeZoneExitProcessing", Make<UnsafeZones::UnsafeZoneExitProcessing>},
    {10, "UnsafeZoneFightPrepareProcessing", Make<UnsafeZones::UnsafeZoneFightPrepareProcessing>},
    {11, "UnsafeZoneFightProcessing", Make<UnsafeZones::UnsafeZoneFightProcessing>},
    {12, "WaveActivateProcessing", Make<Enemies::WaveActivateProcessing>},
    {13, "WaveProcessing", Make<Enemies::WaveProcessing>},
    {14, "WaveCompleteProcessing", Make<Enemies::WaveCompleteProcessing>},
    {15, "PlayerJoystickMovement", Make<Player::PlayerJoystickMovement>},
    {16, "UnitMoveAnimationProcessing", Make<Player::UnitMoveAnimationProcessing>},
    {17, "PlayerDeathProcessing", Make<Player::PlayerDeathProcessing>},
    {18, "PlayerRespawnProcessing", Make<Player::PlayerRespawnProcessing>},
    {19, "ShootingReloadProcessing", Make<Shooting::ShootingReloadProcessing>},
    {20, "ShootingSearchTargetProcessing", Make<Shooting::ShootingSearchTargetProcessing>},
    {21, "UnitTryToShootProcessing", Make<Shooting::UnitTryToShootProcessing>},
    {22, "BulletSpawnerProcessing", Make<Shooting::BulletSpawnerProcessing>},
    {23, "BulletFlyProcessing", Make<Shooting::BulletFlyProcessing>},
    {24, "BulletHittingProcessing", Make<Shooting::BulletHittingProcessing>},
    {25, "ShootAnimationProcess", Make<Shooting::ShootAnimationProcess>},
    {26, "AttackAreaAimProcessing", Make<Shooting::AttackAreas::AttackAreaAimProcessing>},
    {27, "AttackAreaShotProcessing", Make<Shooting::AttackAreas::AttackAreaShotProcessing>},
    {28, "PushBackProcessing", Make<Shooting::PushBackProcessing>},
    {29, "EnemySearchTargetProcessing", Make<Enemies::EnemySearchTargetProcessing>},
    {30, "EnemyFollowToTargetProcessing", Make<Enemies::EnemyFollowToTargetProcessing>},
    {31, "EnemyAttackProcessing", Make<Enemies::EnemyAttackProcessing>},
    {32, "EnemyHittedProcessing", Make<Enemies::EnemyHittedProcessing>},
    {33, "EnemyDeathProcessing", Make<Enemies::EnemyDeathProcessing>},
    {34, "EnemyMoveAnimationProcessing", Make<Enemies::EnemyMoveAnimationProcessing>},
    {35, "AssistantSearchFollowProcessing",
     Make<PlayerAssistants::AssistantSearchFollowProcessing>},
    {36, "NavigationMoveDirectionProcessing", Make<Navigations::NavigationMoveDirectionProcessing>},
    {37, "AssistantDeathProcessing", Make<PlayerAssistants::AssistantDeathProcessing>},
    {38, "AssistantRespawnProcessing", Make<PlayerAssistants::AssistantRespawnProcessing>},
    {39, "AssistantKeepDistanceProcessing",
     Make<PlayerAssistants::AssistantKeepDistanceProcessing>},
    {40, "CivilianHeldCaptiveStateEnter", Make<CivilianHeldCaptiveStateEnter>},
    {41, "RescueCivilianProcessing", Make<RescueCivilianProcessing>},
    {42, "CivilianBeforeShowGratitudeStateEnterProcessing",
     Make<CivilianBeforeShowGratitudeStateEnterProcessing>},
    {43, "CivilianSpawnGratitudeResourcesProcessing",
     Make<CivilianSpawnGratitudeResourcesProcessing>},
    {44, "CivilianGratitudeEffector", Make<CivilianGratitudeEffector>},
    {45, "CivilianAfterShowGratitudeStateEnterProcessing",
     Make<CivilianAfterShowGratitudeStateEnterProcessing>},
    {46, "CivilianStartEscapingProcessing", Make<CivilianStartEscapingProcessing>},
    {47, "CivilianEscapingStateEnterProcessing", Make<CivilianEscapingStateEnterProcessing>},
    {48, "CivilianDespawnAtSafeZoneProcessing", Make<CivilianDespawnAtSafeZoneProcessing>},
    {49, "CivilianRemoveStateEnterTag", Make<CivilianRemoveStateEnterTag>},
    {50, "CivilianSavedCounterUIProcessing", Make<CivilianSavedCounterUIProcessing>},
    {51, "LevelCompleteProcessing", Make<LevelCompleteProcessing>},
    {52, "FollowToTargetProcessing", Make<Navigations::FollowToTargetProcessing>},
    {53, "ItemSourceInteractProcessing", Make<ItemSourceInteractProcessing>},
    {54, "UpdateInventoryUIProcessing", Make<UpdateInventoryUIProcessing>},
    {55, "UpdateMoneyUIProcessing", Make<UpdateMoneyUIProcessing>},
    {56, "HealthChangeProcessing", Make<Health::HealthChangeProcessing>},
    {57, "HealthRestoreProcessing", Make<Health::HealthRestoreProcessing>},
    {58, "TutorialLoadProcessing", Make<TutorialLoadProcessing>},
    {59, "TutorialShowNextProcessing", Make<TutorialShowNextProcessing>},
    {60, "TutorialProcessing", Make<TutorialProcessing>},
    {61, "LocatorArrowProcessing", Make<Pointers::LocatorArrowProcessing>},
    {62, "StateCleanupSystem", Make<Core::StateCleanupSystem>},
    {63, "OnRestartRoundEnter", Make<Core::OnRestartRoundEnter>},
    {64, "OnNextLevelEnter", Make<Core::OnNextLevelEnter>},
    {65, "OnGamePlayStateEnter", Make<Core::OnGamePlayStateEnter>},
    {66, "OnRoundCompletedEnter", Make<Core::OnRoundCompletedEnter>},
    {67, "OnRoundFailedEnter", Make<Core::OnRoundFailedEnter>},
    {68, "TimedDestructorSystem", Make<Shared::TimedDestructorSystem>},
    {69, "StartFightUIProcessing", Make<Enemies::StartFightUIProcessing>},
    {70, "WaveCounterUIProcessing", Make<Enemies::WaveCounterUIProcessing>},
    {71, "UltimateUIProcessing", Make<Ultimates::UltimateUIProcessing>},
    {72, "AllAlliesUltimateProcessing", Make<Ultimates::AllAlliesUltimateProcessing>},
    {73, "UltimateAnimationEffector", Make<Ultimates::UltimateAnimationEffector>},
    {74, "UltimateCasterVFXEffector", Make<Ultimates::UltimateCasterVFXEffector>},
    {75, "VisualizerPointerProcessing", Make<Pointers::VisualizerPointerProcessing>},
    {76, "VfxShowProcess", Make<Vfx::VfxShowProcess>},
    {77, "EnemySpawnProcessing", Make<Enemies::EnemySpawnProcessing>},
    {78, "WaitTimerSystem", Make<Shared::WaitTimerSystem>},
    {79, "SaveCollectedRescueCoinsProcessing", Make<SaveCollectedRescueCoinsProcessing>},
    {80, "SavePlayerProgressProcessing", Make<SavePlayerProgressProcessing>},
    {81, "GameExit", Make<GameExit>},
};

// One component type to remove at the end of a run. A reader has to run between the writer and the
// removal: LevelCompleteProcessing, system row 51, sees a CivilianIncrementCounterSignal only if
// it was added since the last removal. A type taken out of the table would no longer be registered
// here, and a signal left in the world would be seen again on later runs.
struct OneFrameRow {
    int number;
    const char* name;
    // Takes the group as an argument because the table is static, while the end-frame group is
    // known only once GetSystems is called.
    RegisterOneFrame add;  // null: a component of a feature not built yet
};

// The one-frame components, removed at the end of the main group's run, in this order.
const OneFrameRow kOneFrames[] = {
    {1, "StateEnter", OneFrame<Core::StateEnter>},
    {2, "WaveStartSignal", OneFrame<Enemies::WaveStartSignal>},
    {3, "WaveProgressSignal", OneFrame<Enemies::WaveProgressSignal>},
    {4, "WaveCompleteSignal", OneFrame<Enemies::WaveCompleteSignal>},
    {5, "ShootSignal", OneFrame<Shooting::ShootSignal>},
    {6, "StartInteractionSignal", OneFrame<UnlockableZones::StartInteractionSignal>},
    {7, "EndInteractionSignal", OneFrame<UnlockableZones::EndInteractionSignal>},
    {8, "ActivateZoneSignal", OneFrame<UnlockableZones::ActivateZoneSignal>},
    {9, "AttackAreaAimSignal", OneFrame<Ultimates::AttackAreaAimSignal>},
    {10, "AttackAreaAimedSignal", OneFrame<Ultimates::AttackAreaAimedSignal>},
    {11, "AttackAreaShotSignal", OneFrame<Ultimates::AttackAreaShotSignal>},
    {12, "UltimateEffectOnAlliesSignal", OneFrame<Ultimates::UltimateEffectOnAlliesSignal>},
    {13, "CivilianStateEnterSignal", OneFrame<CivilianStateEnterSignal>},
    {14, "CivilianIncrementCounterSignal", OneFrame<CivilianIncrementCounterSignal>},
    {15, "SavePlayerProgressSignal", OneFrame<SavePlayerProgressSignal>},
    {16, "TutorialUpdateSignal", OneFrame<TutorialUpdateSignal>},
    {17, "LocatorArrowShowSignal", OneFrame<Pointers::LocatorArrowShowSignal>},
};

}  // namespace

// Reads the same table GetSystems builds from, so the two can't disagree about the order. It needs
// no world, config or container, and gives the full list even where GetSystems would return an
// empty group. A row without a factory is listed too, marked as not present.
std::vector<MorvaneProvider::Row> MorvaneProvider::SystemOrder() {
    std::vector<Row> rows;
    for (const SystemRow& row : kSystems) {
        // The factory is reduced to a flag and the name copied into a string: row 51 comes out as
        // 51, LevelCompleteProcessing, true.
        rows.push_back({row.number, row.name, row.make != nullptr});
    }
    return rows;
}

// The one-frame table has its own numbering from 1, so a number means nothing without its list: 15
// is SavePlayerProgressSignal here and PlayerJoystickMovement in SystemOrder.
std::vector<MorvaneProvider::Row> MorvaneProvider::OneFrameOrder() {
    std::vector<Row> rows;
    for (const OneFrameRow& row : kOneFrames) {
        // True means that GetSystems registers the type, not that such a component exists in the
        // world.
        rows.push_back({row.number, row.name, row.add != nullptr});
    }
    return rows;
}

// The caller owns the returned group, which works on the given world. The end-frame group is
// touched only after both early exits, so a call that stops early leaves it as it was. The third
// group belongs to the interface and has no name because nothing here uses it.
std::unique_ptr<Systems> MorvaneProvider::GetSystems(platform::ecs::World& world, Systems& endFrame,
                                                     Systems&) {
    // Created ahead of the checks so that the early exits have a group to return.
    auto group = std::make_unique<Systems>(world, "MVGame");
    // Comes before the scene container is used: when it returns true, no progress record is made,
    // nothing is bound and no config error is raised.
    if (Core::EcsStartup::ReturnToBootWhenAppContainerMissing()) {
        return group;
    }
    // A new record for each call. It is shared because the scene container and the group both
    // receive it below, and either may be torn down first without taking the record from the
    // other.
    auto progress = std::make_shared<PlayerProgress>();
    // The null test comes first, so IsInstalled isn't called through a null pointer. A container
    // that is missing or not installed doesn't stop the build: the error is logged, and the
    // systems still get the record by injection.
    if (Core::SceneContainer* scene = Core::SceneContainer::Instance();
        scene && scene->IsInstalled()) {
        // Bound before the config is looked at, so the record can be found in the scene even when
        // the call then ends for lack of a config.
        scene->Bind<PlayerProgress>(progress);
    } else {
        platform::Log::Error("MorvaneProvider: no scene container to bind the player progress in");
    }
    // Fetched once and tested here, because the injection below dereferences it.
    GameConfig* config = _gameConfig.Get();
    if (config == nullptr) {
        // Every system of the layer needs it: without it the game could never start a round.
        platform::Runtime::Current().ReportContentError("MorvaneProvider " + Name() +
                                                        ": no GameConfig is set (_gameConfig)");
        // Leaves ahead of both loops, so the group has no systems and no one-frame type is
        // registered.
        return group;
    }
    // LevelCompleteProcessing stores a pointer to the injected config in Resolve and uses it in
    // Init and in later runs, so the config has to outlive the group.
    group->Inject(*config);
    // LevelCompleteProcessing and GameExit both resolve this type and must get the same record:
    // the first resets the civilian count in it, the second saves it at teardown. With separate
    // records, the teardown could write an old count over the reset one.
    group->InjectOwned(progress);
    // GameInit is added first and GameExit last. A skipped row leaves no gap: if row 2 had no
    // factory, row 3 would be added second.
    for (const SystemRow& row : kSystems) {
        // Calling a null function pointer is undefined behaviour, so a row without a factory has
        // to be passed over.
        if (row.make != nullptr) {
            group->Add(row.make());
        }
    }
    // These go to the end-frame group, not to the one just filled, so that the signals stay
    // readable for the systems above and are removed after them.
    for (const OneFrameRow& row : kOneFrames) {
        if (row.add != nullptr) {
            row.add(endFrame);
        }
    }
    // Nothing in this function calls Resolve or Init. Until that has happened, a system such as
    // LevelCompleteProcessing holds only null pointers and must not be run.
    return group;
}

}  // namespace Modules::MV
