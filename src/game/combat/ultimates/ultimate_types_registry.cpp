/*
 * Enters the config and component classes of ultimates and area attacks in the type registry, each
 * under a string name. One call to RegisterUltimateTypes covers them all.
 */
#include "game/combat/ultimates/ultimate_types_registry.h"

#include "game/combat/attack_areas/attack_area_config.h"
#include "game/combat/attack_areas/attack_area_visual.h"
#include "game/combat/attack_areas/can_attack_area_component.h"
#include "game/combat/attack_areas/slow_motion_config.h"
#include "game/combat/ultimates/attack_ultimate_aim_panel.h"
#include "game/combat/ultimates/attack_ultimate_ui.h"
#include "game/combat/ultimates/ultimate_config.h"
#include "game/combat/ultimates/ultimate_owner_tag_view_component.h"
#include "platform/reflect/type_registry.h"

namespace Modules::MV::Ultimates {

void RegisterUltimateTypes() {
    using platform::reflect::TypeRegistry;
    namespace AttackAreas = Shooting::AttackAreas;
    // The key is the string, not the C++ name, so renaming a class leaves its key unchanged. The
    // namespace is not part of it either: a class of the same short name from elsewhere would need
    // another string.
    TypeRegistry::Register<AttackAreas::AttackAreaConfig>("AttackAreaConfig");
    TypeRegistry::Register<AttackAreas::SlowMotionConfig>("SlowMotionConfig");
    TypeRegistry::Register<UltimateConfig>("UltimateConfig");
    TypeRegistry::Register<UltimateOwnerTagViewComponent>("UltimateOwnerTagViewComponent");
    TypeRegistry::Register<AttackAreas::CanAttackAreaComponent>("CanAttackAreaComponent");
    TypeRegistry::Register<AttackAreas::AttackAreaVisual>("AttackAreaVisual");
    TypeRegistry::Register<AttackUltimateAimPanel>("AttackUltimateAimPanel");
    TypeRegistry::Register<AttackUltimateUI>("AttackUltimateUI");
}

}  // namespace Modules::MV::Ultimates
