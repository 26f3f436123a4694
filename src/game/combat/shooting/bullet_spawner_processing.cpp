/*
 * Creates a bullet for each shot signal and fixes its whole flight at once: start, ground target,
 * spawn time and duration. Spawn clones the template, lets its BulletTemplate bind the clone to a
 * new entity, then fills in the Bullet from the weapon values carried by the signal.
 * BulletFlyProcessing later works from those numbers, so turning or moving the muzzle does not
 * bend a bullet already fired.
 */
#include "game/combat/shooting/bullet_spawner_processing.h"

#include <algorithm>
#include <cmath>

#include "core/level_loading/level_components.h"
#include "game/combat/shooting/aim_math.h"
#include "game/combat/shooting/shooting_views.h"
#include "platform/app/runtime.h"
#include "platform/audio/audio.h"
#include "platform/log/log.h"

namespace Modules::MV::Shooting {
namespace {

constexpr float kMinFlyTime = 0.1f;
constexpr float kMaxFlyTime = 15.0f;

}  // namespace

void BulletSpawnerProcessing::Resolve(platform::ecs::Resolver& resolver) {
    _world = &resolver.GetWorld();
    _shots = &resolver.Filter<ShootSignal>().End();
    _time = &resolver.Inject<Core::TimeService>();
}

void BulletSpawnerProcessing::Run() {
    for (platform::ecs::Entity entity : *_shots) {
        Spawn(_world->Get<ShootSignal>(entity).ShootingUnit);
    }
}

void BulletSpawnerProcessing::Spawn(const ShootingUnit& shot) {
    const platform::SceneObject* muzzle = shot.ShootPointTransform.Get();
    const platform::ObjectTemplate* bullet = shot.BulletTemplateRef.Get();
    if (muzzle == nullptr || bullet == nullptr) {
        return;  // the shooter is gone, or its weapon has no bullet
    }
    const platform::Transform& point = muzzle->GetTransform();
    const glm::vec3 start = point.Position();
    glm::vec3 forward = point.Forward();
    // LookRotation normalizes its argument, and a zero vector would yield an invalid rotation.
    if (glm::dot(forward, forward) < 1e-10f) {
        forward = glm::vec3(0, 0, 1);
    }
    platform::SceneObject& clone =
        platform::Runtime::Current().Scenes().Instantiate(*bullet, start, LookRotation(forward));
    auto* element = clone.GetComponent<BulletTemplate>();
    if (element == nullptr) {
        platform::Log::Error("Bullet template " + bullet->Address() + " has no BulletTemplate");
        // The clone is already in the scene at this point and has no entity, so it has to be
        // removed here.
        platform::Runtime::Current().Scenes().Destroy(clone);
        return;
    }
    platform::RequestSound(platform::SoundRequest::Shot);
    const platform::ecs::Entity entity = _world->NewEntity();
    _world->Add<Core::LevelEntityTag>(entity);
    // Spawn has to run before the lookup below, which expects the entity to have its Bullet.
    element->Spawn(entity, *_world);

    Bullet& flight = _world->Get<Bullet>(entity);
    flight.StartPosition = start;
    flight.TargetPosition = point.TransformPoint(glm::vec3(0.0f, 0.0f, shot.AttackDistance));
    // Dropped to height 0 after the reach is applied: an unscaled muzzle at (2, 1.2, 3) facing +z
    // with reach 8 aims at (2, 0, 11).
    flight.TargetPosition.y = 0.0f;
    flight.VfxHitTemplate = shot.VfxHitTemplate;
    flight.PushBackMod = shot.PushBackMod;
    flight.Damage = shot.Damage;
    flight.FriendlyBullet = true;
    flight.SpawnTime = _time->Time;
    // One unit ahead of the muzzle over the squared speed: the speed alone sets the time.
    const glm::vec3 ahead = point.TransformPoint(glm::vec3(0, 0, 1)) - start;
    const float squaredSpeed = shot.BulletSpeed * shot.BulletSpeed;
    const float flyTime = glm::dot(ahead, ahead) / squaredSpeed;
    // With an unscaled muzzle, speed 2 gives 1 / 4 = 0.25 s, speed 5 gives 0.04 s, raised to 0.1,
    // and speed 0 gives infinity, cut to 15. NaN, from 0 / 0, needs its own test because clamp
    // would let it through.
    flight.FlyTime =
        std::isnan(flyTime) ? kMaxFlyTime : std::clamp(flyTime, kMinFlyTime, kMaxFlyTime);
}

}  // namespace Modules::MV::Shooting
