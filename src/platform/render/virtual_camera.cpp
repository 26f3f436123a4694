/*
 * Chooses one virtual camera from a shared list of enabled ones and moves the main camera to its
 * placement. OnEnable and OnDisable keep the list; CameraBrain::LateUpdate picks the live camera,
 * lets it advance, and only then reads its placement, blending if the choice changed recently.
 */
#include "platform/render/virtual_camera.h"

#include <algorithm>
#include <cmath>

#include "platform/app/time.h"
#include "platform/render/render_components.h"

namespace platform {
namespace {

// The enabled virtual cameras; the live one has the highest priority (the latest enabled wins
// a tie).
std::vector<VirtualCamera*>& EnabledCameras() {
    static std::vector<VirtualCamera*> cameras;
    return cameras;
}

VirtualCamera* ChooseLive() {
    VirtualCamera* best = nullptr;
    for (VirtualCamera* camera : EnabledCameras()) {
        if (camera->IsActiveAndEnabled() && !camera->IsDestroyed() &&
            (best == nullptr || camera->priority >= best->priority)) {
            // The list is in order of enabling, so >= lets a later camera replace an equal one.
            best = camera;
        }
    }
    return best;
}

}  // namespace

void VirtualCamera::OnEnable() {
    if (std::find(EnabledCameras().begin(), EnabledCameras().end(), this) ==
        EnabledCameras().end()) {
        EnabledCameras().push_back(this);
    }
    // Makes the next Advance jump to its goal instead of gliding from an old place. The pointer is
    // only compared, never followed.
    _lastFollow = nullptr;
}

void VirtualCamera::OnDisable() {
    std::erase(EnabledCameras(), this);
}

void VirtualCamera::Advance(float deltaTime, bool snap) {
    Transform& transform = GetTransform();
    if (SceneObject* target = follow.Get()) {
        glm::vec3 goal = target->GetTransform().Position() + followOffset;
        bool jump = snap || target != _lastFollow || followDamping <= 0.0f;
        // The share of the gap that remains after this step. With a damping of 0.15 and a step of
        // 0.05 it is exp(-1), about 0.37; after 0.15 seconds about 0.05 is left, however the time
        // is split into frames.
        float keep = jump ? 0.0f : std::exp(-deltaTime / std::max(followDamping, 1e-4f) * 3.0f);
        transform.SetPosition(glm::mix(goal, transform.Position(), keep));
        _lastFollow = target;
    }
    if (SceneObject* target = lookAt.Get()) {
        transform.LookAt(target->GetTransform().Position());
    } else if (SceneObject* followed = follow.Get()) {
        transform.LookAt(followed->GetTransform().Position());
    }
}

void CameraBrain::LateUpdate() {
    VirtualCamera* live = ChooseLive();
    const float dt = Time::State().unscaledDeltaTime;
    Transform& transform = GetTransform();
    if (live != _live.Get()) {
        // Starting from the brain's own placement keeps a change in the middle of a blend from
        // jumping.
        _blendFromPosition = transform.Position();
        _blendFromRotation = transform.Rotation();
        _blendLeft = _live.Get() != nullptr ? blendTime : 0.0f;  // the first one is a cut
        _live = Ref<VirtualCamera>(live);
    }
    if (live == nullptr) {
        return;
    }
    live->Advance(Time::DeltaTime(), false);
    glm::vec3 position = live->GetTransform().Position();
    glm::quat rotation = live->GetTransform().Rotation();
    if (_blendLeft > 0.0f && blendTime > 0.0f) {
        _blendLeft = std::max(_blendLeft - dt, 0.0f);
        // With a blendTime of 0.5 and 0.375 left, t is 0.25, which the easing turns into about
        // 0.16.
        float t = 1.0f - _blendLeft / blendTime;
        t = t * t * (3.0f - 2.0f * t);
        position = glm::mix(_blendFromPosition, position, t);
        rotation = glm::slerp(_blendFromRotation, rotation, t);
    }
    transform.SetPositionAndRotation(position, rotation);
    if (auto* camera = GetObject().GetComponent<Camera>()) {
        camera->fieldOfView = live->fieldOfView;
    }
}

}  // namespace platform
