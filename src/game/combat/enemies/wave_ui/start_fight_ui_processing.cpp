/*
 * Calls ShowAndHide on the start banners when at least one WaveStartSignal exists; several signals
 * in the same run still trigger each view entity only once.
 */
#include "game/combat/enemies/wave_ui/start_fight_ui_processing.h"

#include "game/combat/enemies/enemy_components.h"
#include "game/combat/enemies/start_fight_ui.h"

namespace Modules::MV::Enemies {

void StartFightUIProcessing::Resolve(platform::ecs::Resolver& resolver) {
    _world = &resolver.GetWorld();
    _started = &resolver.Filter<WaveStartSignal>().End();
    _views = &resolver.Filter<StartFightView>().End();
}

void StartFightUIProcessing::Run() {
    if (_started->Empty()) {
        return;
    }
    for (platform::ecs::Entity entity : *_views) {
        // The reference can resolve to null, so such a view entity is skipped.
        if (StartFightUI* view = _world->Get<StartFightView>(entity).View.Get()) {
            view->ShowAndHide();
        }
    }
}

}  // namespace Modules::MV::Enemies
