#pragma once

#include "platform/core/object.h"
#include "platform/scene/scene_component.h"
#include "platform/tween/tween.h"
#include "platform/ui/rect_transform.h"

namespace Modules::MV {

// Slides a screen element up or down to a set height when a step panel calls Execute.
class TutorialScroll final : public platform::SceneComponent {
public:
    platform::Ref<platform::RectTransform> _scrollRectElement;
    float _targetPositionY = 0.0f;
    float _duration = 0.5f;

    template <class V>
    void Fields(V& v) {
        v("_scrollRectElement", _scrollRectElement);
        v("_targetPositionY", _targetPositionY);
        v("_duration", _duration);
    }

    // Tweens the element's anchored position to (its x, `_targetPositionY`) in `_duration` s.
    void Execute();
    void OnDestroy() override;

private:
    platform::Tween _tween;
};

}  // namespace Modules::MV
