/*
 * Shows and hides a tutorial arrow by scaling its object and switching a separate visual on and
 * off. SetTarget drives it: a target shows the arrow, null hides it, and PointedPosition reports
 * the place meant. _isActive holds the state asked for, which changes at once while the one shared
 * _tween catches up.
 */
#include "game/tutorials/tutorial_arrow_component.h"

#include "game/tutorials/tutorial_components.h"
#include "platform/tween/tweens.h"

namespace Modules::MV {

void TutorialArrowComponent::EntityInit(platform::ecs::Entity ecsEntity,
                                        platform::ecs::World& ecsWorld, bool) {
    ecsWorld.GetOrAdd<TutorialArrow>(ecsEntity).Component =
        platform::Ref<TutorialArrowComponent>(this);
    // Hide returns early on an inactive arrow, so the flag is raised first to make the instant
    // hide take effect.
    _isActive = true;
    Hide(true, false);
}

void TutorialArrowComponent::OnDestroy() {
    // The tween scales this object's transform and its completion callback uses this, so it must
    // not outlive the component.
    _tween.Kill();
}

void TutorialArrowComponent::Show() {
    if (_isActive) {
        return;
    }
    // A hide still shrinking has to be stopped first, or its completion would switch the visual
    // off again under the shown arrow.
    _tween.Kill();
    SetVisualActive(true);
    platform::Transform& arrow = ArrowTransform();
    arrow.SetLocalScale(glm::vec3(kHiddenScale));
    // Without a tween runner nothing would advance the scale, so it is set to full size directly.
    if (platform::Tweens::Current() != nullptr) {
        _tween = platform::Tween::Scale(arrow, 1.0f, kTweenDuration)
                     .SetEase(platform::Ease::InOutBounce)
                     .SetTarget(this);
    } else {
        arrow.SetLocalScale(glm::vec3(1.0f));
    }
    _isActive = true;
}

void TutorialArrowComponent::Hide(bool instant, bool) {
    if (!_isActive) {
        return;
    }
    _isActive = false;
    _tween.Kill();
    platform::Transform& arrow = ArrowTransform();
    if (instant || platform::Tweens::Current() == nullptr) {
        arrow.SetLocalScale(glm::vec3(kHiddenScale));
        SetVisualActive(false);
        return;
    }
    // The visual stays on until the shrinking ends; switching it off here would cut the animation
    // short.
    _tween = platform::Tween::Scale(arrow, kHiddenScale, kTweenDuration)
                 .SetEase(platform::Ease::InBack)
                 .SetTarget(this)
                 .OnComplete([this] { SetVisualActive(false); });
}

void TutorialArrowComponent::SetTarget(platform::SceneObject* target) {
    _target = platform::Ref<platform::SceneObject>(target);
    if (target == nullptr) {
        Hide(false, false);
    } else {
        // When the arrow is already shown, only the target changes and the animation does not
        // restart.
        Show();
    }
}

glm::vec3 TutorialArrowComponent::PointedPosition() const {
    // With no target, or one that no longer exists, the arrow's own position is the answer.
    if (const platform::SceneObject* target = _target.Get()) {
        return target->GetTransform().Position();
    }
    return GetObject().GetTransform().Position();
}

platform::Transform& TutorialArrowComponent::ArrowTransform() {
    return GetObject().GetTransform();
}

void TutorialArrowComponent::SetVisualActive(bool active) {
    if (platform::SceneObject* visual = _visual.Get()) {
        visual->SetActive(active);
    }
}

}  // namespace Modules::MV
