#pragma once

// Shooters and standing enemies on open ground with the shooting systems in the game's order,
// followed by the hit, knock-back, health and clean-up systems they feed. Bullets are real
// clones with trigger volumes (static, as in the game) and the units they meet have sensor-only
// bodies, so hits come from the physics as in the game.

#include <memory>
#include <string>

#include "../combat_fixture.h"
#include "core/core_types.h"
#include "arcade_mechanic/interactive_zones/zone_components.h"
#include "game/combat/shooting/bullet_fly_processing.h"
#include "game/combat/shooting/bullet_hitting_processing.h"
#include "game/combat/shooting/bullet_spawner_processing.h"
#include "game/combat/shooting/shoot_animation_process.h"
#include "game/combat/shooting/shooting_components.h"
#include "game/combat/shooting/shooting_reload_processing.h"
#include "game/combat/shooting/shooting_search_target_processing.h"
#include "game/combat/shooting/shooting_views.h"
#include "game/combat/shooting/unit_try_to_shoot_processing.h"
#include "game/combat/shooting/weapon_config.h"
#include "game/combat/vfx/vfx_components.h"
#include "game/combat/vfx/vfx_show_process.h"
#include "platform/scene/scene_object.h"

namespace combat_tests {

namespace Shooting = Modules::MV::Shooting;

class ShootingFixture : public CombatFixture {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    void SetUp() override {
        CombatFixture::SetUp();
        Modules::Core::RegisterCoreTypes();
        dir.Write("templates/bullet.json", R"({"name": "Bullet", "components": [
            {"type": "SphereCollider", "radius": 0.15, "isTrigger": true},
            {"type": "BulletTemplate", "_components": [{"path": ".", "component": "TriggerListener"}]},
            {"type": "TriggerListener"}]})");
        dir.Write("templates/hit.json", R"({"name": "Hit"})");
        weapon = std::make_shared<Shooting::WeaponConfig>();
        weapon->_damage = 10.0f;
        weapon->_attackSpeed = 2.0f;
        weapon->_bulletSpeed = 1.0f;  // a second of flight
        weapon->_bulletTemplate = {"templates/bullet",
                                   Run().GetAssets().LoadTemplate("templates/bullet")};
        weapon->_vfxHitTemplate = {"templates/hit",
                                   Run().GetAssets().LoadTemplate("templates/hit")};
        playerConfig->_weaponConfig = {"weapon", weapon};
    }

    void BuildShooting(bool gameplay = true) {
        group = std::make_unique<platform::ecs::Systems>(world, "MVGame");
        group->Add<Shooting::ShootingReloadProcessing>()
            .Add<Shooting::ShootingSearchTargetProcessing>()
            .Add<Shooting::UnitTryToShootProcessing>()
            .Add<Shooting::BulletSpawnerProcessing>()
            .Add<Shooting::BulletFlyProcessing>()
            .Add<Shooting::BulletHittingProcessing>()
            .Add<Shooting::ShootAnimationProcess>()
            .Add<Shooting::PushBackProcessing>()
            .Add<Enemies::EnemyHittedProcessing>()
            .Add<Health::HealthChangeProcessing>()
            .Add<Modules::Shared::TimedDestructorSystem>()
            .Add<Modules::MV::Vfx::VfxShowProcess>()
            .OneFrame<Shooting::ShootSignal>()
            .OneFrame<Modules::Core::Triggered>();
        progress = std::make_unique<Modules::MV::PlayerProgress>();
        group->Inject(config).Inject(time).Inject(*progress);
        group->Init();
        if (gameplay) {
            Modules::Core::StateFactory::CreateState<Modules::Core::GamePlayState>(world);
        }
    }
    void StepFrame() { Step(kFrame); }
    void RunFor(float seconds) {
        for (float t = 0.0f; t < seconds - kFrame * 0.5f; t += kFrame) {
            Step(kFrame);
        }
    }

    // A unit bound from `element`, standing at `at` facing `yaw` degrees from +z towards +x.
    template <class Element>
    Entity Bind(platform::SceneObject& object, Element& element, const glm::vec3& at, float yaw) {
        object.GetTransform().SetPosition(at);
        object.GetTransform().SetRotation(glm::angleAxis(glm::radians(yaw), glm::vec3(0, 1, 0)));
        object.SetActive(true);
        const Entity entity = world.NewEntity();
        element.Spawn(entity, world);
        return entity;
    }
    // A moving unit's volume: a trigger on a body of its own that nothing pushes.
    static void AddSensorBody(platform::SceneObject& object) {
        auto& body = object.AddComponent<platform::PhysicsBody>();
        body.freezeRotation = true;
        auto& volume = object.AddComponent<platform::SphereCollider>();
        volume.radius = 0.45f;
        volume.isTrigger = true;
    }
    // A shooter with the fixture's weapon and no animations: it fires as soon as it may.
    Entity MakeShooter(const glm::vec3& at, float yaw = 0.0f, const std::string& name = "Shooter") {
        platform::SceneObject& object = AddObject(name);
        object.SetActive(false);
        auto& element = object.AddComponent<Modules::Core::ViewElement>();
        auto& shooter = object.AddComponent<Shooting::CanShootComponent>();
        shooter._weaponConfig = {"weapon", weapon};
        List(element, shooter);
        return Bind(object, element, at, yaw);
    }
    // A shooter that fires only when told (Shoot): locked, it seeks no target.
    Entity MakeGun(const glm::vec3& at, float yaw = 0.0f, const std::string& name = "Gun") {
        const Entity gun = MakeShooter(at, yaw, name);
        world.Add<Modules::ArcadeIdleMechanic::LockedTag>(gun);
        return gun;
    }
    // A standing enemy with health and a volume bullets meet, knocked back pushBackForce units a
    // second for 0.2 s by a hit of multiplier 1.
    Entity MakeEnemy(const glm::vec3& at, float health = 100.0f,
                     const std::string& name = "Enemy") {
        platform::SceneObject& object = AddObject(name);
        object.SetActive(false);
        AddSensorBody(object);
        auto& element = object.AddComponent<Modules::Core::ViewElement>();
        const Entity entity = Bind(object, element, at, 180.0f);
        Enemies::EnemyParameter parameters;
        parameters._pushBackTime = 0.2f;
        parameters._pushBackForce = 5.0f;
        world.Add<Enemies::Enemy>(entity).EnemyParameter = parameters;
        world.Add<Health::Health>(entity) = Health::Health(health, {}, false, false);
        return entity;
    }
    // An ally in the line of fire: health and a volume, marked as an assistant.
    Entity MakeAlly(const glm::vec3& at) {
        platform::SceneObject& object = AddObject("Ally");
        object.SetActive(false);
        AddSensorBody(object);
        auto& element = object.AddComponent<Modules::Core::ViewElement>();
        const Entity entity = Bind(object, element, at, 0.0f);
        world.Add<Assistants::Assistant>(entity);
        world.Add<Health::Health>(entity) = Health::Health(100.0f, {}, false, false);
        return entity;
    }
    // Fires one bullet from the shooter's muzzle as the shot event would.
    void Shoot(Entity shooter) {
        world.Add<Shooting::ShootSignal>(world.NewEntity()).ShootingUnit =
            world.Get<Shooting::ShootingUnit>(shooter);
    }
    float YawOf(Entity unit) {
        const glm::vec3 forward = world.Get<Modules::Core::SceneView>(unit).Transform->Forward();
        return glm::degrees(std::atan2(forward.x, forward.z));
    }

    std::shared_ptr<Shooting::WeaponConfig> weapon;
};

}  // namespace combat_tests
