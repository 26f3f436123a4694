/*
 * Ties the game layer's C++ classes to the text names under which the platform's type registry
 * knows them. The one function is a flat run of calls, each pairing a class, given as the template
 * argument, with a string literal, and it keeps no state of its own. Configs, templates, views and
 * components go in directly, while the ultimates add theirs through their own function. The names
 * leave out the C++ namespace, so two classes with one short name would meet in the registry; an
 * "MV." prefix keeps such a class apart from the arcade mechanic's.
 */
#include "game/game_types.h"

#include "game/civilians/civilian_animator.h"
#include "game/civilians/civilian_template.h"
#include "game/civilians/civilians_config.h"
#include "game/combat/animations/unit_animations_component.h"
#include "game/combat/assistants/assistant_template.h"
#include "game/combat/assistants/assistants_config.h"
#include "game/combat/enemies/enemies_config.h"
#include "game/combat/enemies/enemy_views.h"
#include "game/combat/enemies/progress_bar_ui.h"
#include "game/combat/enemies/start_fight_ui.h"
#include "game/combat/enemies/wave_config.h"
#include "game/combat/enemies/wave_counter_ui.h"
#include "game/combat/health/health_component.h"
#include "game/combat/navigation/navigation_component.h"
#include "game/combat/navigation/navigation_config.h"
#include "game/combat/player/player_config.h"
#include "game/combat/player/player_views.h"
#include "game/combat/shooting/shooting_views.h"
#include "game/combat/shooting/weapon_config.h"
#include "game/combat/ultimates/ultimate_types_registry.h"
#include "game/combat/vfx/fog_of_war_mode.h"
#include "game/combat/vfx/level_validator.h"
#include "game/combat/vfx/rotation_freeze.h"
#include "game/composition/game_config.h"
#include "game/composition/morvane_provider.h"
#include "game/items/inventory_ui.h"
#include "game/items/item_source_component.h"
#include "game/items/resource_counter.h"
#include "game/offline_earnings/offline_earnings_config.h"
#include "game/offline_earnings/offline_earnings_provider.h"
#include "game/offline_earnings/welcome_back_ui.h"
#include "game/pointers/locator_arrow_component.h"
#include "game/pointers/locator_arrow_tag_component.h"
#include "game/pointers/target_pointer_component.h"
#include "game/tutorials/tutorial_arrow_component.h"
#include "game/tutorials/tutorial_config.h"
#include "game/tutorials/tutorial_fade_component.h"
#include "game/tutorials/tutorial_next_step_button.h"
#include "game/tutorials/tutorial_scroll.h"
#include "game/tutorials/tutorial_step_ui.h"
#include "game/tutorials/tutorial_text_ui.h"
#include "game/unlockable_zones/light_component.h"
#include "game/unlockable_zones/safe_zone_view_component.h"
#include "game/unlockable_zones/unlockable_zone_template.h"
#include "game/unlockable_zones/zone_unlock_progress_component.h"
#include "game/unsafe_zones/danger_zone_mask_ui.h"
#include "game/unsafe_zones/danger_zone_ui.h"
#include "game/unsafe_zones/unsafe_enemy_spawner_template.h"
#include "platform/reflect/type_registry.h"

namespace Modules::MV {

// Nothing here guards against a repeated call: a second one hands the same pairs to the registry
// again. An addition should keep to that pattern, one class with one fixed name and no other side
// effect, for the header's promise about repeated calls to hold.
void RegisterGameTypes() {
    using platform::reflect::TypeRegistry;
    // The compiler checks the class but not the string. After a rename of the class in C++ this
    // line must follow, while the text can stay as it is, and with it whatever looks the class up
    // by that text.
    TypeRegistry::Register<Player::PlayerConfig>("PlayerConfig");
    TypeRegistry::Register<Enemies::EnemiesConfig>("EnemiesConfig");
    TypeRegistry::Register<TutorialConfig>("TutorialConfig");
    TypeRegistry::Register<TutorialArrowComponent>("TutorialArrowComponent");
    TypeRegistry::Register<TutorialTextUI>("TutorialTextUI");
    TypeRegistry::Register<TutorialNextStepButton>("TutorialNextStepButton");
    TypeRegistry::Register<TutorialFadeComponent>("TutorialFadeComponent");
    TypeRegistry::Register<TutorialStepUI>("TutorialStepUI");
    TypeRegistry::Register<TutorialScroll>("TutorialScroll");
    TypeRegistry::Register<GameConfig>("GameConfig");
    TypeRegistry::Register<MorvaneProvider>("MorvaneProvider");
    // The namespace leaves no trace in the name: UnlockableZones::UnlockableZoneTemplate is known
    // as plain "UnlockableZoneTemplate". A class of the same short name in another namespace would
    // need a prefix of its own.
    TypeRegistry::Register<UnlockableZones::UnlockableZoneTemplate>("UnlockableZoneTemplate");
    TypeRegistry::Register<UnlockableZones::ZoneUnlockProgressComponent>(
        "ZoneUnlockProgressComponent");
    TypeRegistry::Register<UnlockableZones::LightComponent>("LightComponent");
    TypeRegistry::Register<UnlockableZones::SafeZoneViewComponent>("SafeZoneViewComponent");
    TypeRegistry::Register<Health::HealthComponent>("HealthComponent");
    // No include above is named after this class or the respawn component below; both come in
    // through a header with a broader name, so trimming the includes by file name alone can break
    // this list.
    TypeRegistry::Register<Player::PlayerTemplate>("PlayerTemplate");
    // The arcade mechanic has a component of the same name; the game layer's is qualified.
    TypeRegistry::Register<Player::MovingUnitComponent>("MV.MovingUnitComponent");
    TypeRegistry::Register<Player::PlayerRespawnComponent>("PlayerRespawnComponent");
    TypeRegistry::Register<Animations::UnitAnimationsComponent>("UnitAnimationsComponent");
    TypeRegistry::Register<PlayerAssistants::AssistantsConfig>("AssistantsConfig");
    TypeRegistry::Register<Enemies::WaveConfig>("WaveConfig");
    TypeRegistry::Register<Enemies::EnemyTemplate>("EnemyTemplate");
    TypeRegistry::Register<Enemies::TargetForEnemyComponent>("TargetForEnemyComponent");
    TypeRegistry::Register<Enemies::WaveTemplate>("WaveTemplate");
    TypeRegistry::Register<UnsafeZones::UnsafeEnemySpawnerTemplate>("UnsafeEnemySpawnerTemplate");
    TypeRegistry::Register<PlayerAssistants::AssistantTemplate>("AssistantTemplate");
    // The arcade mechanic has its own navigation pieces of these names.
    TypeRegistry::Register<Navigations::NavigationConfig>("MV.NavigationConfig");
    // This entry answers to the full text only, prefix included; the bare "NavigationComponent" is
    // left to the arcade mechanic.
    TypeRegistry::Register<Navigations::NavigationComponent>("MV.NavigationComponent");
    TypeRegistry::Register<UnsafeZones::DangerZoneUI>("DangerZoneUI");
    TypeRegistry::Register<UnsafeZones::DangerZoneMaskUI>("DangerZoneMaskUI");
    TypeRegistry::Register<Enemies::WaveCounterUI>("WaveCounterUI");
    TypeRegistry::Register<Enemies::ProgressBarUI>("ProgressBarUI");
    TypeRegistry::Register<Enemies::StartFightUI>("StartFightUI");
    TypeRegistry::Register<Shooting::WeaponConfig>("WeaponConfig");
    TypeRegistry::Register<Shooting::CanShootComponent>("CanShootComponent");
    TypeRegistry::Register<Shooting::BulletTemplate>("BulletTemplate");
    TypeRegistry::Register<Utilities::RotationFreeze>("RotationFreeze");
    TypeRegistry::Register<Utilities::LevelValidator>("LevelValidator");
    TypeRegistry::Register<FogOfWarMode>("FogOfWarMode");
    // The absence calculation takes its longest and shortest paid absence and its efficiency
    // factor from this class. IncomeMeter and OfflineRecord have no entry here: code creates them,
    // from constructor arguments and from stored preferences.
    TypeRegistry::Register<OfflineEarnings::OfflineEarningsConfig>("OfflineEarningsConfig");
    TypeRegistry::Register<OfflineEarnings::OfflineEarningsProvider>("OfflineEarningsProvider");
    TypeRegistry::Register<OfflineEarnings::WelcomeBackUI>("WelcomeBackUI");
    TypeRegistry::Register<OfflineEarnings::CollectOfflineEarningsButton>(
        "CollectOfflineEarningsButton");
    TypeRegistry::Register<CiviliansConfig>("CiviliansConfig");
    TypeRegistry::Register<CivilianTemplate>("CivilianTemplate");
    TypeRegistry::Register<CivilianAnimator>("CivilianAnimator");
    TypeRegistry::Register<ResourceSourceRefViewComponent>("ResourceSourceRefViewComponent");
    TypeRegistry::Register<InventoryUI>("InventoryUI");
    // InventoryUI refers to its counters through Refs to this class, so a panel with counters uses
    // both entries.
    TypeRegistry::Register<ResourceCounter>("ResourceCounter");
    // Only the component placed in a level has a name here. The ItemSource and ItemSourceEmptyTag
    // that go with it are put on its entity at run time by EntityInit and SetStateEmpty.
    TypeRegistry::Register<ItemSourceComponent>("ItemSourceComponent");
    // The ultimates keep a list of their own, so a new ultimate class belongs there. Calling it
    // from here lets one call to RegisterGameTypes cover both lists.
    Ultimates::RegisterUltimateTypes();
    TypeRegistry::Register<Pointers::TargetPointerComponent>("TargetPointerComponent");
    TypeRegistry::Register<Pointers::LocatorArrowComponent>("LocatorArrowComponent");
    TypeRegistry::Register<Pointers::LocatorArrowTagComponent>("LocatorArrowTagComponent");
}

}  // namespace Modules::MV
