#pragma once

#include "core/view_binding/view_component.h"
#include "game/tutorials/tutorial_config.h"
#include "platform/core/object.h"
#include "platform/scene/scene_object.h"
#include "platform/tween/tween.h"

namespace Modules::MV {

// A world-space arrow over a spot of the level that belongs to one step type: shown (bouncing in)
// while a step of that type is current, hidden otherwise. Every arrow starts hidden.
class TutorialArrowComponent final : public Core::ViewComponent {
public:
    static constexpr float kTweenDuration = 1.25f;
    static constexpr float kHiddenScale = 0.01f;

    MV::TutorialType _tutorialType = MV::TutorialType::Start;
    platform::Ref<platform::SceneObject> _visual;

    template <class V>
    void Fields(V& v) {
        v("_tutorialType", _tutorialType);
        v("_visual", _visual);
        v.State("_target", _target);
        v.State("_isActive", _isActive);
    }

    void EntityInit(platform::ecs::Entity ecsEntity, platform::ecs::World& ecsWorld,
                    bool parentOnScene) override;
    void OnDestroy() override;

    void Show();
    void Hide(bool instant, bool completed);
    // An empty target hides the arrow (tweened), any other shows it.
    void SetTarget(platform::SceneObject* target);

    MV::TutorialType tutorialType() const { return _tutorialType; }
    bool IsActive() const { return _isActive; }
    // Where the arrow points on the ground: its target's place, else its own.
    glm::vec3 PointedPosition() const;

private:
    platform::Transform& ArrowTransform();
    void SetVisualActive(bool active);

    platform::Ref<platform::SceneObject> _target;
    bool _isActive = false;
    platform::Tween _tween;
};

}  // namespace Modules::MV
