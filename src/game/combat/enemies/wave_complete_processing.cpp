/*
 * Watches running waves during play and finishes those whose kill count has reached their total,
 * recording the win, removing the wave and raising signals for other systems. A lost fight takes
 * the other way out through ResetRunningWaves, which keeps the wave's entity and makes it ready to
 * be entered again.
 */
#include "game/combat/enemies/wave_complete_processing.h"

#include "core/boot/sdk_wrapper.h"
#include "core/game_states/game_states.h"
#include "core/view_binding/scene_view.h"
#include "game/combat/assistants/assistant_signals.h"
#include "game/combat/enemies/enemy_components.h"
#include "game/combat/enemies/enemy_views.h"
#include "game/combat/health/health_components.h"
#include "game/combat/player/player_components.h"
#include "game/combat/ultimates/ultimate_signals.h"
#include "platform/log/log.h"

namespace Modules::MV::Enemies {

void WaveCompleteProcessing::Resolve(platform::ecs::Resolver& resolver) {
    _world = &resolver.GetWorld();
    _gamePlay = &resolver.Filter<Core::GamePlayState>().End();
    _running = &resolver.Filter<Wave>().Inc<WaveRunningTag>().End();
    _movingDisabled = &resolver.Filter<Player::MovingDisabled>().End();
    _allies = &resolver.Filter<Health::Health>().Exc<Enemy>().End();
    _progress = &resolver.Inject<PlayerProgress>();
}

void WaveCompleteProcessing::Run() {
    if (_gamePlay->Empty() || _running->Empty()) {
        return;
    }
    // A snapshot, because Complete deletes the wave's entity, which changes the filter being
    // walked.
    for (platform::ecs::Entity entity : _running->Snapshot()) {
        const Wave& wave = _world->Get<Wave>(entity);
        // A wave with a total of 0 is left running; without the first test, 0 >= 0 would complete
        // it at once.
        if (wave.EnemiesTotalCount >= 1 && wave.EnemiesKilledCount >= wave.EnemiesTotalCount) {
            Complete(entity);
        }
    }
    // Written anew each frame while a wave runs, and once more in the frame that completes the
    // last one, so the full 3 seconds count from there.
    for (platform::ecs::Entity unit : *_allies) {
        _world->GetOrAdd<Health::HealthRestoring>(unit).HealthRestoringTime = HEALTH_RESTORE_DELAY;
    }
}

void WaveCompleteProcessing::Complete(platform::ecs::Entity waveEntity) {
    const Wave wave = _world->Get<Wave>(waveEntity);
    platform::Log::Info("Wave> Complete! All enemies " + std::to_string(wave.EnemiesKilledCount) +
                        " death.");
    _progress->GetCurrentLevelData().waves.completedUids.push_back(wave.UID);
    // Saved after the UID is added, so the stored progress includes this win.
    _progress->Save();
    Core::SDKWrapper::WaveEnd(wave.UID, false);
    _world->DelEntity(waveEntity);
    // Deletes each entity holding MovingDisabled, whoever made it, so that component belongs on an
    // entity of its own and not on a unit.
    for (platform::ecs::Entity entity : _movingDisabled->Snapshot()) {
        _world->DelEntity(entity);
    }
    _world->Add<WaveCompleteSignal>(_world->NewEntity());
    _world->Add<Ultimates::UltimateViewHideSignal>(_world->NewEntity());
    PlayerAssistants::AssistantRespawnSignal& revive =
        _world->Add<PlayerAssistants::AssistantRespawnSignal>(_world->NewEntity());
    revive.NotChangePosition = true;
    revive.NotVfx = false;
}

void ResetRunningWaves(platform::ecs::World& world) {
    std::string lastUid;
    // Collected first, because removing the tag in the second loop changes the pool that the first
    // one walks.
    std::vector<platform::ecs::Entity> running;
    for (platform::ecs::Entity entity : world.GetPool<WaveRunningTag>().Entities()) {
        if (world.Has<Wave>(entity) && world.Has<Core::SceneView>(entity)) {
            running.push_back(entity);
        }
    }
    for (platform::ecs::Entity entity : running) {
        // WaveActivateProcessing passes over tagged waves, so this lets the wave be triggered
        // again.
        world.Del<WaveRunningTag>(entity);
        Wave& wave = world.Get<Wave>(entity);
        wave.EnemiesKilledCount = 0;
        wave.WaveCurrentIdx = 0;
        lastUid = wave.UID;
        if (WaveTemplate* view = wave.View.Get()) {
            view->Prespawn();
        }
    }
    Core::SDKWrapper::WaveEnd(lastUid, true);
    // The same signal as for a won wave; the failure shows only in the true passed to WaveEnd.
    world.Add<WaveCompleteSignal>(world.NewEntity());
}

}  // namespace Modules::MV::Enemies
