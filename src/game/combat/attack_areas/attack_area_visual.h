#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "platform/core/object.h"
#include "platform/render/particle_effect.h"
#include "platform/scene/scene_component.h"
#include "platform/scene/scene_object.h"
#include "platform/tween/tween.h"

namespace Modules::MV::Shooting::AttackAreas {

// The area marker on the ground: follows the aim, shows the charge by growing its mask, and
// bursts where the attack lands. It lives in the level's space (not the owner's), so it stays
// where it is aimed while the owner moves. At scale 1 it should cover a radius of 2.
class AttackAreaVisual final : public platform::SceneComponent {
public:
    static constexpr float RotateSpeed = 44.0f;
    static constexpr float OffsetSpeed = 44.0f;

    std::vector<platform::Ref<platform::ParticleEffect>> _vfxOnHit;
    platform::Ref<platform::SceneObject> _mask;
    float _maskAnimTargetScale = 1.0f;

    template <class V>
    void Fields(V& v) {
        v("_vfxOnHit", _vfxOnHit);
        v("_mask", _mask);
        v("_maskAnimTargetScale", _maskAnimTargetScale);
        v.State("_startMaskLocalScale", _startMaskLocalScale);
    }

    // Once, before it is first shown: remembers the mask's scale and moves the marker from its
    // owner to the root of the owner's tree (the level), keeping its pose.
    void Prepare();
    void Show(bool shown);

    // Turns to look along `direction`: at once when `fast`, else gradually.
    void SetDirectionAnimation(const glm::vec3& direction, bool fast);
    // Moves to `position`: at once when `fast`, else a share of the way each frame.
    void SetPositionAnimation(const glm::vec3& position, bool fast);
    void SetScale(float scale);
    // The charge: the mask grows from nothing to its target scale in `time` seconds of real
    // time while the marker settles on the aim; then the marker hides.
    void StartAnimation(float time, const glm::vec3& direction, const glm::vec3& position);
    // A clone of each hit effect bursts at the marker and is removed 2 s later.
    void OnHitAnimation();

    void OnDestroy() override;

private:
    // Seconds of this frame, unscaled: the marker keeps up with the finger in slow motion.
    static float FrameTime();
    void KillTweens();

    glm::vec3 _startMaskLocalScale{1.0f};
    bool _prepared = false;
    platform::Tween _maskTween;
    platform::Tween _turnTween;
    platform::Tween _moveTween;
};

}  // namespace Modules::MV::Shooting::AttackAreas
