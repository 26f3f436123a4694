#pragma once

#include <glm/glm.hpp>

#include "core/view_binding/view_component.h"
#include "game/pointers/target_pointer_components.h"
#include "platform/animation/animator.h"
#include "platform/core/object.h"
#include "platform/render/render_components.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/rect_transform.h"

namespace Modules::MV::Pointers {

// A target's screen pointer: an icon over the target while it is on screen (near), or pinned
// inside the screen's edge in its direction while it is not (far), gliding to where it is put.
class TargetPointerComponent final : public Core::ViewComponent {
public:
    static constexpr const char* Show = "Show";
    static constexpr float NearSpeed = 30.0f;
    static constexpr float FarSpeed = 3.0f;

    Pointers::PointerId _pointerId = Pointers::PointerId::Material;
    platform::Ref<platform::Animator> _animator;
    platform::Ref<platform::RectTransform> _pointerIconRootTransform;
    platform::Ref<platform::SceneObject> _pointerIconFarTransform;
    platform::Ref<platform::SceneObject> _pointerIconNearTransform;

    template <class V>
    void Fields(V& v) {
        v("_pointerId", _pointerId);
        v("_animator", _animator);
        v("_pointerIconRootTransform", _pointerIconRootTransform);
        v("_pointerIconFarTransform", _pointerIconFarTransform);
        v("_pointerIconNearTransform", _pointerIconNearTransform);
        v.State("_onShowNearFlag", _onShowNearFlag);
        v.State("_onHidedFlag", _onHidedFlag);
        v.State("_prevPos", _prevPos);
        v.State("_firstShow", _firstShow);
    }

    void EntityInit(platform::ecs::Entity entity, platform::ecs::World& world, bool) override;

    void OnShowNear();
    void OnShowFar();
    void OnHide();
    // Puts the icon (gliding, after the first time) over the world point.
    void SetIconPosition(const glm::vec3& point);
    // The same, at a screen point (pixels, origin bottom-left).
    void SetIconScreenPosition(const glm::vec2& screen);
    // Half the icon's size on screen (pixels).
    glm::vec2 IconHalfSize() const;

    bool IsNear() const { return _onShowNearFlag; }
    // Its icon is on screen: near, or far with the far icon out.
    bool IsShown() const;
    bool IsHidden() const { return _onHidedFlag; }
    // Where the icon is going, in screen pixels.
    glm::vec2 Goal() const { return glm::vec2(_prevPos); }

    void Update() override;

private:
    void SetActive(const platform::Ref<platform::SceneObject>& icon, bool active);
    void SetShow(bool value);
    void MoveRoot(const glm::vec2& screen);

    platform::Ref<platform::Camera> _camera;
    bool _onShowNearFlag = false;
    bool _onHidedFlag = false;
    glm::vec3 _prevPos{0.0f};
    glm::vec2 _shownPos{0.0f};
    glm::vec2 _screenSize{0.0f};  // of the screen the icon was last put on
    bool _firstShow = true;
};

}  // namespace Modules::MV::Pointers
