/*
 * Lands each attack whose owner carries AttackAreaShotSignal. Enemies are tested against a circle
 * on the ground, and hits are written to them as HittedTag and PushBackTag, leaving their health
 * untouched here. The aim and damage are read from AttackArea at landing, not copied when the
 * charge began.
 */
#include "game/combat/attack_areas/attack_area_shot_processing.h"

#include "core/view_binding/scene_view.h"
#include "game/combat/attack_areas/attack_area_components.h"
#include "game/combat/attack_areas/can_attack_area_component.h"
#include "game/combat/enemies/enemy_components.h"
#include "game/combat/health/health_components.h"
#include "game/combat/shooting/shooting_components.h"
#include "game/combat/ultimates/ultimate_signals.h"
#include "platform/log/log.h"

namespace Modules::MV::Shooting::AttackAreas {

void AttackAreaShotProcessing::Resolve(platform::ecs::Resolver& resolver) {
    _world = &resolver.GetWorld();
    _landing = &resolver.Filter<AttackArea>().Inc<Ultimates::AttackAreaShotSignal>().End();
    _enemies = &resolver.Filter<Enemies::Enemy>()
                    .Inc<Core::SceneView>()
                    .Inc<Health::Health>()
                    .Exc<Health::IsDead>()
                    .End();
}

void AttackAreaShotProcessing::Run() {
    for (platform::ecs::Entity owner : *_landing) {
        const AttackArea& area = _world->Get<AttackArea>(owner);
        ApplyAreaDamage(area);
        if (CanAttackAreaComponent* view = area.View.Get()) {
            view->OnAttackEnded();
        }
    }
}

bool AttackAreaShotProcessing::IsInArea(const glm::vec3& pivot, const glm::vec3& direction,
                                        float radius, const glm::vec3& point) {
    glm::vec2 along(direction.x, direction.z);
    const float length = glm::length(along);
    // The guard avoids dividing by a zero length; the zero vector then cancels the shift below,
    // which leaves a circle attack centred on its pivot.
    along = length > 0.00001f ? along / length : glm::vec2(0.0f);
    // With the pivot at the origin, direction (0, 0, 5) and radius 2, the centre is at z = 2.6 and
    // the circle spans z from 0.6 to 4.6. An enemy at z = 4 is 1.4 away and is hit; one at z = 0.5
    // is 2.1 away and is missed.
    const glm::vec2 centre = glm::vec2(pivot.x, pivot.z) + along * (radius + ConeOffset);
    const glm::vec2 offset = glm::vec2(point.x, point.z) - centre;
    return glm::dot(offset, offset) <= radius * radius;
}

void AttackAreaShotProcessing::ApplyAreaDamage(const AttackArea& area) {
    int hit = 0;
    for (platform::ecs::Entity enemy : *_enemies) {
        const platform::SceneObject* object = _world->Get<Core::SceneView>(enemy).SceneObject.Get();
        // An enemy whose scene object is gone has no position to test and is skipped.
        if (object != nullptr && IsInArea(area.Pivot, area.Direction, area.DamageRadius,
                                          object->GetTransform().Position())) {
            Hit(enemy, area);
            ++hit;
        }
    }
    platform::Log::Info(">>> Area attack landed: " + std::to_string(hit) + " enemies hit");
}

void AttackAreaShotProcessing::Hit(platform::ecs::Entity enemy, const AttackArea& area) {
    _world->GetOrAdd<HittedTag>(enemy).Damage += area.DamageValue;
    if (area.DebuffType == Ultimates::DeBuffType::Push) {
        PushBackTag& push = _world->GetOrAdd<PushBackTag>(enemy);
        // Force and time both add up: two pushes of force 2 for 0.5 s contribute 4 and 1 s
        // together. Other debuff types add nothing here.
        push.ForceValue += area.DeBuffValue;
        push.Time += area.DeBuffDuration;
    }
}

}  // namespace Modules::MV::Shooting::AttackAreas
