#pragma once

#include "platform/animation/animator.h"
#include "platform/core/object.h"
#include "platform/scene/scene_component.h"
#include "platform/ui/graphic.h"

namespace Modules::MV {

// One counter of the inventory panel: an icon and a number ("5", or "2/7" with a maximum). Its
// appearance plays again on every update: the animator's "Hide" then "Show" states, or without
// an animator a short swell of the counter.
class ResourceCounter final : public platform::SceneComponent {
public:
    platform::Ref<platform::Text> _counterText;
    platform::Ref<platform::Image> _resourceIcon;
    platform::Ref<platform::Animator> _animator;

    template <class V>
    void Fields(V& v) {
        v("_counterText", _counterText);
        v("_resourceIcon", _resourceIcon);
        v("_animator", _animator);
        v.State("_isShowed", _isShowed);
    }

    // `maxCount` -1: the value alone.
    void SetCounter(int value, int maxCount);
    bool IsShowed() const { return _isShowed; }

private:
    void Swell();

    bool _isShowed = false;
    glm::vec3 _normalScale{1.0f};
    bool _scaleKnown = false;
};

}  // namespace Modules::MV
