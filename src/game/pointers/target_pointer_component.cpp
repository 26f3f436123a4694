/*
 * Switches one pointer between its near, far and hidden looks and glides its icon across the
 * screen. A caller picks the look with OnShowNear, OnShowFar or OnHide and sets a goal through
 * SetIconPosition or SetIconScreenPosition; Update then moves the root part of the way each frame.
 * The goal is kept in _prevPos and the place reached so far in _shownPos, and Update moves nothing
 * until a first goal has been set.
 */
#include "game/pointers/target_pointer_component.h"

#include <algorithm>

#include "platform/app/time.h"

namespace Modules::MV::Pointers {

void TargetPointerComponent::EntityInit(platform::ecs::Entity entity, platform::ecs::World& world,
                                        bool) {
    TargetPointer& pointer = world.GetOrAdd<TargetPointer>(entity);
    pointer.View = platform::Ref<TargetPointerComponent>(this);
    pointer.PointerId = _pointerId;
    // Both looks start off without _onHidedFlag being set, so on a fresh component IsShown and
    // IsHidden are both false.
    SetActive(_pointerIconFarTransform, false);
    SetActive(_pointerIconNearTransform, false);
    if (const platform::RectTransform* root = _pointerIconRootTransform.Get()) {
        const glm::vec4 rect = root->ScreenRect();
        _shownPos = {rect.x + rect.z * 0.5f, rect.y + rect.w * 0.5f};
        _prevPos = glm::vec3(_shownPos, 0.0f);
    }
    _camera = platform::Ref<platform::Camera>(platform::Camera::Main());
}

void TargetPointerComponent::OnShowNear() {
    // Callers may repeat this each frame: the objects and the animator are touched only on the
    // change to near.
    if (_onShowNearFlag) {
        return;
    }
    _onShowNearFlag = true;
    _onHidedFlag = false;
    if (platform::RectTransform* root = _pointerIconRootTransform.Get()) {
        root->GetObject().SetActive(true);
    }
    SetActive(_pointerIconFarTransform, false);
    SetActive(_pointerIconNearTransform, true);
    SetShow(true);
}

void TargetPointerComponent::OnShowFar() {
    _onShowNearFlag = false;
    _onHidedFlag = false;
    // This test has to come before the near icon is switched off below; after that it would fail,
    // and the animator's Show would stay true.
    if (const platform::SceneObject* near = _pointerIconNearTransform.Get();
        near != nullptr && near->ActiveSelf()) {
        SetShow(false);
    }
    if (platform::RectTransform* root = _pointerIconRootTransform.Get()) {
        root->GetObject().SetActive(true);
    }
    SetActive(_pointerIconFarTransform, true);
    SetActive(_pointerIconNearTransform, false);
}

void TargetPointerComponent::OnHide() {
    if (const platform::SceneObject* near = _pointerIconNearTransform.Get();
        near != nullptr && near->ActiveSelf()) {
        SetShow(false);
    }
    _onShowNearFlag = false;
    _onHidedFlag = true;
    if (platform::RectTransform* root = _pointerIconRootTransform.Get()) {
        root->GetObject().SetActive(false);
    }
    SetActive(_pointerIconFarTransform, false);
}

void TargetPointerComponent::SetIconPosition(const glm::vec3& point) {
    // The reference is empty if there was no main camera at EntityInit or it has since gone, so it
    // is looked up again here. With no camera at all the goal stays as it was.
    if (_camera.Get() == nullptr) {
        _camera = platform::Ref<platform::Camera>(platform::Camera::Main());
    }
    if (const platform::Camera* camera = _camera.Get()) {
        SetIconScreenPosition(glm::vec2(camera->WorldToScreenPoint(point)));
    }
}

void TargetPointerComponent::SetIconScreenPosition(const glm::vec2& screen) {
    // After a resize or a turn of the phone the old place means nothing: jump, do not glide.
    const glm::vec2 size = platform::Camera::ScreenSize();
    if (_firstShow || size != _screenSize) {
        _screenSize = size;
        _shownPos = screen;
        MoveRoot(_shownPos);
    }
    _prevPos = glm::vec3(screen, 0.0f);
    _firstShow = false;
}

bool TargetPointerComponent::IsShown() const {
    if (_onHidedFlag) {
        return false;
    }
    const platform::SceneObject* far = _pointerIconFarTransform.Get();
    // Near is known from its flag, while far has none of its own and is read from its icon object.
    return _onShowNearFlag || (far != nullptr && far->ActiveSelf());
}

glm::vec2 TargetPointerComponent::IconHalfSize() const {
    const platform::RectTransform* root = _pointerIconRootTransform.Get();
    if (root == nullptr) {
        return glm::vec2(0.0f);
    }
    const glm::vec4 rect = root->ScreenRect();
    return glm::vec2(rect.z, rect.w) * 0.5f;
}

void TargetPointerComponent::Update() {
    // While hidden, _shownPos stands still, so an icon shown again glides from where it vanished,
    // unless the screen size has changed.
    if (_firstShow || _onHidedFlag) {
        return;
    }
    const float speed = _onShowNearFlag ? NearSpeed : FarSpeed;
    // At 60 frames a second near covers 30 / 60 = 0.5 of the remaining way in a frame and far 3 /
    // 60 = 0.05. The clamp keeps a long frame from overshooting the goal, and unscaled time keeps
    // the pace when game time is slowed or paused.
    const float share = std::clamp(speed * platform::Time::UnscaledDeltaTime(), 0.0f, 1.0f);
    _shownPos += (glm::vec2(_prevPos) - _shownPos) * share;
    MoveRoot(_shownPos);
}

void TargetPointerComponent::SetActive(const platform::Ref<platform::SceneObject>& icon,
                                       bool active) {
    if (platform::SceneObject* object = icon.Get()) {
        object->SetActive(active);
    }
}

void TargetPointerComponent::SetShow(bool value) {
    if (platform::Animator* animator = _animator.Get()) {
        animator->SetBool(Show, value);
    }
}

// The root is anchored at its parent's pivot, so its anchored position is the screen point
// relative to that pivot.
void TargetPointerComponent::MoveRoot(const glm::vec2& screen) {
    platform::RectTransform* root = _pointerIconRootTransform.Get();
    platform::SceneObject* parent = root != nullptr ? root->GetObject().Parent() : nullptr;
    platform::RectTransform* parentRect =
        parent != nullptr ? parent->GetComponent<platform::RectTransform>() : nullptr;
    glm::vec2 local;
    // A missing root leaves parentRect null as well, so this one test also guards the use of root
    // below. When the conversion fails, the icon keeps its last place.
    if (parentRect == nullptr || !parentRect->ScreenPointToLocalPoint(screen, local)) {
        return;
    }
    root->anchorMin = root->anchorMax = parentRect->pivot;
    root->anchoredPosition = local;
}

}  // namespace Modules::MV::Pointers
