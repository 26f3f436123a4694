/*
 * Places each bullet from the clock alone: the share of its flight time that has passed gives its
 * position between the start and target set by BulletSpawnerProcessing. No position is carried
 * over from frame to frame, so uneven frames add no drift. An expired bullet loses its pending
 * contact and is marked for destruction.
 */
#include "game/combat/shooting/bullet_fly_processing.h"

#include <algorithm>

#include "core/physics_events/physics_events.h"
#include "core/view_binding/scene_view.h"
#include "game/combat/shooting/aim_math.h"
#include "game/combat/shooting/shooting_components.h"
#include "shared/utils/utils.h"

namespace Modules::MV::Shooting {

void BulletFlyProcessing::Resolve(platform::ecs::Resolver& resolver) {
    _world = &resolver.GetWorld();
    _bullets = &resolver.Filter<Bullet>().Inc<Core::SceneView>().End();
    _time = &resolver.Inject<Core::TimeService>();
    _config = &resolver.Inject<GameConfig>();
}

void BulletFlyProcessing::Run() {
    const Player::PlayerConfig* player = _config->playerConfig();
    const WeaponConfig* weapon = player != nullptr ? player->weaponConfig() : nullptr;
    const platform::AnimationCurve noCurve;
    // One curve serves all bullets, those already in flight included. noCurve is a named local so
    // that the reference stays valid through the loop.
    const platform::AnimationCurve& curve = weapon != nullptr ? weapon->bulletFlyCurve() : noCurve;
    const float now = _time->Time;
    _bullets->Each<Bullet, Core::SceneView>(
        [&](platform::ecs::Entity entity, const Bullet& bullet, const Core::SceneView& view) {
            // Spawned at 10.0 s with a flight time of 0.5 s, a bullet is at t = 0.5 at 10.25 s.
            // The spawner keeps FlyTime at 0.1 or more, so this does not divide by zero.
            const float t = (now - bullet.SpawnTime) / bullet.FlyTime;
            if (t > 1.0f) {
                _world->Del<Core::Triggered>(entity);  // a contact at the very end does not count
                _world->GetOrAdd<Shared::DestroyTag>(entity).DestroyTime = 0.0f;
                return;
            }
            const float c = std::clamp(t, 0.0f, 1.0f);
            const float h = curve.Evaluate(std::max(t, 0.0f));
            const glm::vec3& from = bullet.StartPosition;
            const glm::vec3& to = bullet.TargetPosition;
            // x and z run evenly while the curve shapes y: h = 1 keeps the start height and h = 0
            // gives the target's. From 1.5 down to 0, h = 0.25 gives 0.375.
            const glm::vec3 at(from.x + c * (to.x - from.x), from.y + (1.0f - h) * (to.y - from.y),
                               from.z + c * (to.z - from.z));
            const glm::vec3 path = to - from;
            platform::Transform& transform = *view.Transform;
            // LookRotation needs a direction, so a bullet whose start and target coincide keeps
            // its rotation.
            if (glm::dot(path, path) > 1e-10f) {
                transform.SetPositionAndRotation(at, LookRotation(path));
            } else {
                transform.SetPosition(at);
            }
        });
}

}  // namespace Modules::MV::Shooting
