/*
 * Turns scene objects into combat entities: a unit gets a ShootingUnit filled from its weapon
 * config, and a spawned bullet gets a Bullet. The other shooting systems then work from these
 * components.
 */
#include "game/combat/shooting/shooting_views.h"

#include "game/combat/shooting/shooting_components.h"
#include "platform/log/log.h"

namespace Modules::MV::Shooting {

void CanShootComponent::EntityInit(platform::ecs::Entity entity, platform::ecs::World& world,
                                   bool) {
    ShootingUnit& unit = world.GetOrAdd<ShootingUnit>(entity);
    // Cleared because GetOrAdd may return a component that already exists, with a target from
    // before.
    unit.TargetEnemy = {};
    // Without a muzzle the unit fires from its own place and facing.
    unit.ShootPointTransform = _shootPointTransform.Get() != nullptr
                                   ? _shootPointTransform
                                   : platform::Ref<platform::SceneObject>(&GetObject());
    const WeaponConfig* weapon = _weaponConfig.Get();
    if (weapon == nullptr) {
        // It stays a shooter that never reaches anything, so the level still plays.
        platform::Log::Error("CanShootComponent on " + GetObject().Path() +
                             ": no WeaponConfig is set (_weaponConfig)");
        return;
    }
    // The numbers are copied once, so a later change to the config does not reach this unit until
    // EntityInit runs again.
    unit.Damage = weapon->damage();
    unit.BulletSpeed = weapon->bulletSpeed();
    // Shots per second become seconds per shot: 0.5 gives a reload of 2 seconds.
    unit.ReloadTime = 1.0f / weapon->attackSpeed();
    unit.AttackDistance = weapon->attackDistance();
    unit.BulletTemplateRef = weapon->bulletTemplate();
    unit.VfxHitTemplate = weapon->vfxHitTemplate();
    unit.PushBackMod = weapon->pushBackMod();
}

void BulletTemplate::OnSpawn(platform::ecs::Entity entity, platform::ecs::World& world) {
    ViewElement::OnSpawn(entity, world);
    world.GetOrAdd<Bullet>(entity);
}

}  // namespace Modules::MV::Shooting
