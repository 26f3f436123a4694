/*
 * Shows a zone's lit radius as the scale of a mask object. EntityInit publishes the component on
 * the zone's entity and starts it dark; SafeZoneUnlockProcessing later finds it there and calls
 * LightRadiusUnlock. Locking and unlocking share one tween and kill it first, so an earlier growth
 * cannot go on changing the scale.
 */
#include "game/unlockable_zones/light_component.h"

#include <algorithm>
#include <string>

#include <glm/glm.hpp>

#include "game/unlockable_zones/unlockable_zone_components.h"
#include "platform/log/log.h"
#include "platform/tween/tweens.h"

namespace Modules::MV::UnlockableZones {

void LightComponent::EntityInit(platform::ecs::Entity entity, platform::ecs::World& world, bool) {
    if (_radius < 0.0f) {
        platform::Log::Error("Zone> " + GetObject().Name() + ": light radius " +
                             std::to_string(_radius) + " is negative, the circle stays dark");
    }
    world.GetOrAdd<LightCircle>(entity).View = platform::Ref<LightComponent>(this);
    LightRadiusLock();
}

void LightComponent::OnDestroy() {
    // The tween's completion callback captures this component, so it must not outlive it.
    _scaleTween.Kill();
}

float LightComponent::radius() const {
    // A negative radius counts as 0, which is what the error in EntityInit announces.
    return std::max(0.0f, _radius);
}

void LightComponent::LightRadiusLock() {
    _scaleTween.Kill();
    if (platform::SceneObject* mask = _circleMask.Get()) {
        mask->GetTransform().SetLocalScale(glm::vec3(0.0f));
    }
}

void LightComponent::LightRadiusUnlock(bool animated) {
    _scaleTween.Kill();
    platform::SceneObject* mask = _circleMask.Get();
    // With no tween system or no mask there is nothing to animate, so the final state is set
    // directly; the effect is stopped even when the mask is missing.
    if (!animated || platform::Tweens::Current() == nullptr || mask == nullptr) {
        RestartCircleEffect(false);
        if (mask != nullptr) {
            mask->GetTransform().SetLocalScale(glm::vec3(radius()));
        }
        return;
    }
    // The circle's effect starts over once the circle has grown.
    _scaleTween = platform::Tween::Scale(mask->GetTransform(), glm::vec3(radius()),
                                         OPENED_SCALE_ANIMATE_DURATION)
                      .SetEase(platform::Ease::Linear)
                      .OnComplete([this] { RestartCircleEffect(true); });
}

void LightComponent::RestartCircleEffect(bool play) {
    if (platform::ParticleEffect* effect = _circleVfx.Get()) {
        effect->Stop(true);
        if (play) {
            effect->Play(true);
        }
    }
}

}  // namespace Modules::MV::UnlockableZones
