#pragma once

#include "core/view_binding/view_component.h"
#include "platform/core/object.h"
#include "platform/render/particle_effect.h"
#include "platform/scene/scene_object.h"
#include "platform/tween/tween.h"

namespace Modules::MV::UnlockableZones {

// The circle of light over a zone: a mask object whose scale is the lit radius (the renderer
// lights the ground under it) and two effects. Dark while the zone is locked; the circle grows
// to its radius when the zone opens.
class LightComponent final : public Core::ViewComponent {
public:
    static constexpr float OPENED_SCALE_ANIMATE_DURATION = 3.5f;

    // Light circle: the lit radius once the zone is open, in world units (0 or more).
    float _radius = 1.0f;
    platform::Ref<platform::SceneObject> _circleMask;
    platform::Ref<platform::ParticleEffect> _circleVfx;
    platform::Ref<platform::ParticleEffect> _lightVfx;

    template <class V>
    void Fields(V& v) {
        v("_radius", _radius);
        v("_circleMask", _circleMask);
        v("_circleVfx", _circleVfx);
        v("_lightVfx", _lightVfx);
    }

    void EntityInit(platform::ecs::Entity entity, platform::ecs::World& world, bool) override;
    void OnDestroy() override;

    // The circle shrinks to nothing at once.
    void LightRadiusLock();
    // The circle takes its radius: over OPENED_SCALE_ANIMATE_DURATION seconds, after which the
    // circle effect starts over, or at once with the effect stopped.
    void LightRadiusUnlock(bool animated);

    float radius() const;
    platform::ParticleEffect* circleVfx() const { return _circleVfx.Get(); }
    platform::ParticleEffect* lightVfx() const { return _lightVfx.Get(); }

private:
    // Stops the circle effect with its children, and with `play` plays it again.
    void RestartCircleEffect(bool play);

    platform::Tween _scaleTween;
};

}  // namespace Modules::MV::UnlockableZones
