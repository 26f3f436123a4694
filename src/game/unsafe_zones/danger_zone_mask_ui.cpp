/*
 * Fades one canvas group between clear and a dark alpha. Init stores the overlay in the world and
 * clears it; after that Show and Hide check and flip _isShowed and leave the alpha to FadeTo.
 */
#include "game/unsafe_zones/danger_zone_mask_ui.h"

#include <algorithm>

#include "game/unsafe_zones/unsafe_zone_components.h"
#include "platform/scene/scene_object.h"

namespace Modules::MV::UnsafeZones {

void DangerZoneMaskUI::Init(platform::ecs::World& world, platform::ecs::Entity screen) {
    world.GetOrAdd<DangerZoneMaskView>(screen).View = platform::Ref<DangerZoneMaskUI>(this);
    if (platform::CanvasGroup* group = _canvasGroup.Get()) {
        group->alpha = 0.0f;
    }
    GetObject().SetActive(true);
    _isShowed = false;
}

void DangerZoneMaskUI::Show() {
    if (_isShowed) {
        return;
    }
    _isShowed = true;
    FadeTo(std::clamp(_fadeValue, 0.0f, 1.0f), kShowTime);
}

void DangerZoneMaskUI::Hide() {
    if (!_isShowed) {
        return;
    }
    _isShowed = false;
    FadeTo(0.0f, std::max(_fadeTime, 0.0f));
}

void DangerZoneMaskUI::FadeTo(float alpha, float duration) {
    // Without the kill, a Hide during the 1.5 s darkening would leave two tweens writing the same
    // alpha.
    _tween.Kill();
    if (platform::CanvasGroup* group = _canvasGroup.Get()) {
        _tween = platform::Tween::Fade(*group, alpha, duration).SetRealtime();
    }
}

}  // namespace Modules::MV::UnsafeZones
