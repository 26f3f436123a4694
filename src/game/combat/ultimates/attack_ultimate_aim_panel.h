#pragma once

#include <functional>
#include <vector>

#include "platform/core/object.h"
#include "platform/scene/scene_component.h"
#include "platform/scene/scene_object.h"
#include "platform/tween/sequence.h"
#include "platform/ui/graphic.h"
#include "platform/ui/pointer_events.h"

namespace Modules::MV::Ultimates {

// The full-screen panel of an aim: letterbox bars slide in and the screen dims a little while
// the finger aims; lifting the finger anywhere on it fires the aimed attack. Keep its object
// inactive in the screen: it shows itself when an aim starts.
class AttackUltimateAimPanel final : public platform::SceneComponent,
                                     public platform::IPointerDownHandler,
                                     public platform::IPointerUpHandler {
public:
    static constexpr float LETTERBOX_ANIMATION_DURATION = 0.6f;
    static constexpr float DimAlpha = 0.03f;

    std::vector<platform::Ref<platform::SceneObject>> _stvorGo;  // the letterbox bars
    platform::Ref<platform::Image> _stvorImage;                  // the dimming backdrop

    template <class V>
    void Fields(V& v) {
        v("_stvorGo", _stvorGo);
        v("_stvorImage", _stvorImage);
    }

    // Stores what lifting the finger does and shows the panel.
    void WaitAimed(std::function<void()> action);
    void AnimateOn();
    void AnimateOff();
    // The finger was lifted: fires the stored action (once) and hides the panel.
    void Release();
    // Drops the stored action without firing it and hides the panel.
    void Dismiss();
    bool IsWaiting() const { return static_cast<bool>(_onAimedAction); }

    void OnPointerDown(const platform::PointerEventData&) override {}
    void OnPointerUp(const platform::PointerEventData&) override { Release(); }
    void OnDestroy() override;

private:
    void ScaleBars(float scale, float duration);

    std::function<void()> _onAimedAction;
    platform::Sequence _sequence;
};

}  // namespace Modules::MV::Ultimates
