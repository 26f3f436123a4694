/*
 * Translates wave signals into calls on the counter views while a play state exists. The signals
 * only say that something happened; the figures come from the waves that are running at that
 * moment. Start, progress and completion are handled in this order, so if all three are present in
 * one run the counters end up hidden.
 */
#include "game/combat/enemies/wave_ui/wave_counter_ui_processing.h"

#include "core/game_states/game_states.h"
#include "game/combat/enemies/enemy_components.h"
#include "game/combat/enemies/wave_counter_ui.h"

namespace Modules::MV::Enemies {

void WaveCounterUIProcessing::Resolve(platform::ecs::Resolver& resolver) {
    _world = &resolver.GetWorld();
    _gamePlay = &resolver.Filter<Core::GamePlayState>().End();
    _started = &resolver.Filter<WaveStartSignal>().End();
    _progress = &resolver.Filter<WaveProgressSignal>().End();
    _completed = &resolver.Filter<WaveCompleteSignal>().End();
    _running = &resolver.Filter<Wave>().Inc<WaveRunningTag>().End();
    _views = &resolver.Filter<WaveCounterView>().End();
}

void WaveCounterUIProcessing::Run() {
    if (_gamePlay->Empty()) {
        return;
    }
    for ([[maybe_unused]] platform::ecs::Entity signal : *_started) {
        for (platform::ecs::Entity entity : *_running) {
            const Wave& wave = _world->Get<Wave>(entity);
            for (WaveCounterUI* view : Views()) {
                view->Show(wave.Waves, static_cast<int>(wave.PreSpawnEnemies.size()));
            }
        }
    }
    // WaveProcessing adds one signal per requested enemy, so a group of five repeats the same
    // update five times. The repeats do no harm to the figures, because absolute values are
    // passed, not increments.
    for ([[maybe_unused]] platform::ecs::Entity signal : *_progress) {
        for (platform::ecs::Entity entity : *_running) {
            const Wave& wave = _world->Get<Wave>(entity);
            for (WaveCounterUI* view : Views()) {
                view->UpdateData(wave.WaveCurrentIdx, wave.EnemiesKilledCount, 0);
            }
        }
    }
    // Running waves are not consulted here, so hiding also works when the finished wave has
    // already lost its running tag.
    for ([[maybe_unused]] platform::ecs::Entity signal : *_completed) {
        for (WaveCounterUI* view : Views()) {
            view->Hide();
        }
    }
}

// Collects the pointers anew on each call and drops references that resolve to null, so callers
// need no check.
std::vector<WaveCounterUI*> WaveCounterUIProcessing::Views() const {
    std::vector<WaveCounterUI*> views;
    for (platform::ecs::Entity entity : *_views) {
        if (WaveCounterUI* view = _world->Get<WaveCounterView>(entity).View.Get()) {
            views.push_back(view);
        }
    }
    return views;
}

}  // namespace Modules::MV::Enemies
