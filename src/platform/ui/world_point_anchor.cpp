#include "platform/ui/world_point_anchor.h"

#include "platform/app/runtime.h"
#include "platform/render/render_components.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/rect_transform.h"

namespace platform {
namespace {

constexpr float kOffScreen = -100000.0f;

}  // namespace

void WorldPointAnchor::OnEnable() {
    if (Runtime* runtime = Runtime::TryCurrent()) {
        _hook = runtime->AddHook(FramePhase::Camera, [this](float) { Place(); });
    }
}

void WorldPointAnchor::OnDisable() {
    if (_hook >= 0) {
        if (Runtime* runtime = Runtime::TryCurrent()) {
            runtime->RemoveHook(_hook);
        }
        _hook = -1;
    }
}

SceneObject* WorldPointAnchor::Target() const {
    if (SceneObject* chosen = target.Get()) {
        return chosen;
    }
    for (SceneObject* object = GetObject().Parent(); object != nullptr; object = object->Parent()) {
        if (RectTransform::Of(*object) == nullptr) {
            return object;
        }
    }
    return nullptr;
}

void WorldPointAnchor::Place() {
    RectTransform* rect = RectTransform::Of(GetObject());
    SceneObject* point = Target();
    const Camera* camera = Camera::Main();
    SceneObject* parentObject = GetObject().Parent();
    RectTransform* parent = parentObject != nullptr ? RectTransform::Of(*parentObject) : nullptr;
    if (rect == nullptr || parent == nullptr || point == nullptr || camera == nullptr) {
        return;
    }
    // Anchored at the parent's pivot, the anchored position is the point relative to that pivot.
    rect->anchorMin = rect->anchorMax = parent->pivot;
    const glm::vec3 screen =
        camera->WorldToScreenPoint(point->GetTransform().Position() + worldOffset);
    glm::vec2 local(kOffScreen);
    if (screen.z <= 0.0f || !parent->ScreenPointToLocalPoint(glm::vec2(screen), local)) {
        local = glm::vec2(kOffScreen);
    }
    rect->anchoredPosition = local;
}

}  // namespace platform
