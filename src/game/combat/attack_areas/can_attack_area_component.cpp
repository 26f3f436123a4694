/*
 * Connects an owner's area attack to its marker and turns the pointer into an aim. EntityInit
 * copies the config into AttackArea; while aiming, OnAiming writes direction and position back
 * through its reference parameters. OnAreaPrepareAttack stores the released aim, and OnAttackEnded
 * puts the marker back on it for the burst. Calls for the marker are skipped when there is none,
 * yet the aim is still computed.
 */
#include "game/combat/attack_areas/can_attack_area_component.h"

#include <cmath>

#include "game/combat/attack_areas/attack_area_components.h"
#include "platform/app/runtime.h"
#include "platform/log/log.h"
#include "platform/scene/scene_object.h"

namespace Modules::MV::Shooting::AttackAreas {

using Ultimates::AttackAreaType;

void CanAttackAreaComponent::EntityInit(platform::ecs::Entity entity, platform::ecs::World& world,
                                        bool) {
    _entity = entity;
    _camera = platform::Ref<platform::Camera>(platform::Camera::Main());
    const Ultimates::UltimateConfig* config = _config.Get();
    // Without a config no AttackArea is added here, so the systems that filter on it pass this
    // entity by.
    if (config == nullptr) {
        platform::Log::Error(">>> " + GetObject().Path() +
                             ": CanAttackAreaComponent has no _config, so it has no area attack");
        return;
    }
    // A repeated init reuses the component and resets its aim and countdown. The numbers are
    // copies, so later config changes do not reach them until the next init.
    AttackArea& area = world.GetOrAdd<AttackArea>(entity);
    area.View = platform::Ref<CanAttackAreaComponent>(this);
    area.Pivot = glm::vec3(0.0f);
    area.Direction = glm::vec3(0.0f);
    area.ReloadCountdown = 0.0f;
    area.DamageValue = config->DamageValue;
    area.DamageRadius = config->DamageRadius();
    area.ReloadTime = config->ReloadTime;
    area.DebuffType = config->DebuffType;
    area.DeBuffValue = config->DeBuffValue;
    area.DeBuffDuration = config->DeBuffDuration;
    area.AreaType = config->AreaType();
    area.CasterCastingVFX = config->CasterCastingVFX;
    area.TargetAffectedVFX = config->TargetAffectedVFX;
    area.CastingAnimationName = config->CastingAnimationName;
}

void CanAttackAreaComponent::OnStartAim() {
    if (AttackAreaVisual* visual = Visual()) {
        // Starts under the owner, so the first frames glide out from it rather than from where
        // the last aim ended.
        visual->Show(true);
        visual->SetPositionAnimation(OwnerPosition(), true);
    }
}

// Only hides the marker; the owner's AttackAreaAimTag and the slow motion are not touched.
void CanAttackAreaComponent::CancelAim() {
    if (AttackAreaVisual* visual = Visual()) {
        visual->Show(false);
    }
}

void CanAttackAreaComponent::OnAiming(glm::vec3& direction, glm::vec3& position) {
    AttackAreaVisual* visual = Visual();
    if (visual != nullptr) {
        visual->Show(true);
    }
    // The main camera may have been absent at init or gone since, so it is looked up again
    // whenever the reference is empty.
    if (_camera.Get() == nullptr) {
        _camera = platform::Ref<platform::Camera>(platform::Camera::Main());
    }
    const platform::Camera* camera = _camera.Get();
    if (camera == nullptr) {
        return;  // nothing to aim through: the aim stays where it was
    }
    const glm::vec2 pointer = platform::Runtime::Current().GetInput().PointerPosition();
    const platform::Ray ray = camera->ScreenPointToRay(pointer);
    const glm::vec3 owner = OwnerPosition();
    const AttackAreaType type = _config.Get() ? _config.Get()->AreaType() : AttackAreaType::Circle;
    if (type == AttackAreaType::Cone) {
        position = owner;
        const glm::vec3 forward = camera->GetObject().GetTransform().Forward();
        // Picks the point on the pointer's ray whose depth along the camera's forward axis equals
        // the camera ray's height above the owner. With a height of 10 and along = 0.8 the
        // distance is 12.5, since 12.5 * 0.8 = 10. This needs no ground hit, so a cone can be
        // aimed with the pointer above the horizon.
        const float depth = ray.origin.y - owner.y;
        const float along = glm::dot(ray.direction, forward);
        if (along > 1e-4f && std::isfinite(depth)) {
            const glm::vec3 point = ray.GetPoint(depth / along);
            // The length is left as it comes: the hit test normalises the direction and the marker
            // uses only its angle.
            direction = glm::vec3(point.x - owner.x, 0.0f, point.z - owner.z);
        }
        if (visual != nullptr) {
            visual->SetDirectionAnimation(direction, false);
            // The cone stays fixed to the moving owner, so its position snaps while its turn is
            // smoothed.
            visual->SetPositionAnimation(position, true);
        }
        return;
    }
    // A zero direction keeps the hit circle centred on position and stops the marker from turning.
    direction = glm::vec3(0.0f);
    glm::vec3 point;
    // If the ray misses the owner's height, the previous position stands. The marker glides
    // towards it, but the attack uses the exact point.
    if (GetPointAtHeight(ray, owner.y, point)) {
        position = point;
    }
    if (visual != nullptr) {
        visual->SetPositionAnimation(position, false);
    }
}

void CanAttackAreaComponent::SetScale(float scale) {
    if (AttackAreaVisual* visual = Visual()) {
        visual->SetScale(scale);
    }
}

void CanAttackAreaComponent::OnAreaPrepareAttack(float animationTime, const glm::vec3& direction,
                                                 const glm::vec3& position) {
    _direction = direction;
    _position = position;
    if (AttackAreaVisual* visual = Visual()) {
        visual->StartAnimation(animationTime, direction, position);
    }
}

void CanAttackAreaComponent::OnAttackEnded() {
    if (AttackAreaVisual* visual = Visual()) {
        // The marker may have moved since the release, so it snaps to the stored aim first; the
        // burst copies the world pose of its effects and would otherwise appear elsewhere.
        visual->SetDirectionAnimation(_direction, true);
        visual->SetPositionAnimation(_position, true);
        visual->OnHitAnimation();
    }
}

bool CanAttackAreaComponent::GetPointAtHeight(const platform::Ray& ray, float height,
                                              glm::vec3& point) {
    // Only a ray that points down is accepted, which also keeps the division below away from zero.
    // From height 10 to 0 with direction.y = -0.5, t is 20; a start below the wanted height gives
    // a negative t and is refused. On failure point is left unset.
    if (ray.direction.y > -1e-6f) {
        return false;
    }
    const float t = (ray.origin.y - height) / -ray.direction.y;
    if (!std::isfinite(t) || t < 0.0f) {
        return false;
    }
    point = ray.GetPoint(t);
    return true;
}

glm::vec3 CanAttackAreaComponent::OwnerPosition() const {
    return GetObject().GetTransform().Position();
}

}  // namespace Modules::MV::Shooting::AttackAreas
