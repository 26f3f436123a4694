#pragma once

#include "platform/core/object.h"
#include "platform/ecs/entity.h"
#include "platform/ecs/world.h"
#include "platform/tween/tween.h"
#include "platform/ui/canvas.h"
#include "ui_screens/ui_entity.h"

namespace Modules::MV::UnsafeZones {

// The overlay that darkens the screen while a fight in the dark goes on. Its fades run in real
// time, so a paused or slowed game never leaves it half dark. Repeated shows and hides are
// ignored.
class DangerZoneMaskUI final : public UI::AUIEntity {
public:
    platform::Ref<platform::CanvasGroup> _canvasGroup;
    float _fadeTime = 2.5f;   // seconds of the fade back to clear
    float _fadeValue = 0.5f;  // alpha of the darkening, 0 to 1

    template <class V>
    void Fields(V& v) {
        v("_canvasGroup", _canvasGroup);
        v("_fadeTime", _fadeTime);
        v("_fadeValue", _fadeValue);
        v.State("_isShowed", _isShowed);
    }

    // Registers the overlay on the screen's entity, clear.
    void Init(platform::ecs::World& world, platform::ecs::Entity screen) override;
    // Darkens to _fadeValue over 1.5 s.
    void Show();
    // Clears over _fadeTime.
    void Hide();

    bool IsShowed() const { return _isShowed; }

private:
    static constexpr float kShowTime = 1.5f;

    void FadeTo(float alpha, float duration);

    platform::Tween _tween;
    bool _isShowed = false;
};

}  // namespace Modules::MV::UnsafeZones
