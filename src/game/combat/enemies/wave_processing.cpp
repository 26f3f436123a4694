/*
 * Advances each running wave by frame time while a play state exists. Run adds the time step to
 * the counter stored in the wave itself, so several waves progress independently, and passes a due
 * group to Release. Release creates one spawn request entity and one progress signal entity for
 * each enemy with a valid spawn point. A wave releases at most one group in a run.
 */
#include "game/combat/enemies/wave_processing.h"

#include "core/game_states/game_states.h"
#include "game/combat/enemies/enemy_components.h"
#include "platform/app/runtime.h"
#include "platform/log/log.h"

namespace Modules::MV::Enemies {

void WaveProcessing::Resolve(platform::ecs::Resolver& resolver) {
    _world = &resolver.GetWorld();
    _gamePlay = &resolver.Filter<Core::GamePlayState>().End();
    _running = &resolver.Filter<Wave>().Inc<WaveRunningTag>().End();
    _time = &resolver.Inject<Core::TimeService>();
}

void WaveProcessing::Run() {
    if (_gamePlay->Empty()) {
        return;
    }
    for (platform::ecs::Entity entity : *_running) {
        Wave& wave = _world->Get<Wave>(entity);
        if (wave.Waves.empty()) {
            platform::Log::Error("Wave> Wave not configured or empty");
            continue;
        }
        // After the last group is released the index equals the group count, while the wave can
        // still carry its running tag. This check keeps the lookup below in range.
        if (wave.WaveCurrentIdx >= static_cast<int>(wave.Waves.size())) {
            continue;
        }
        wave.SpawnSpanTimeCounter += _time->DeltaTime;
        if (wave.SpawnSpanTimeCounter >= wave.Waves[wave.WaveCurrentIdx].delayStart) {
            Release(wave, wave.WaveCurrentIdx);
            ++wave.WaveCurrentIdx;
            // The counter restarts at zero, so overshoot is not carried over: a delayStart of 2
            // reached at 2.1 still leaves the next group its full delay.
            wave.SpawnSpanTimeCounter = 0.0f;
        }
    }
}

void WaveProcessing::Release(Wave& wave, int group) {
    platform::Random& random = platform::Runtime::Current().GetRandom();
    _prevDelay = 0.0f;
    for (const WaveEnemyParameter& enemy : wave.Waves[group].enemies) {
        // Delays add up within the group: delayStart values of 1, 0.5 and 0.5 give 1, 1.5 and 2
        // before jitter. The sum comes before the spawn point check, so a skipped enemy still
        // pushes back those after it.
        _prevDelay += enemy.delayStart;
        if (enemy.spawnPointId < 0 ||
            enemy.spawnPointId >= static_cast<int>(wave.SpawnPosition.size())) {
            platform::Log::Error("Wave> " + wave.UID + ": spawn point " +
                                 std::to_string(enemy.spawnPointId) + " does not exist (" +
                                 std::to_string(wave.SpawnPosition.size()) + " points)");
            --wave.EnemiesTotalCount;  // never spawned, so the wave can still be won
            continue;
        }
        EnemySpawnSignal& request = _world->Add<EnemySpawnSignal>(_world->NewEntity());
        request.EnemyType = enemy.enemyType;
        request.Position = wave.SpawnPosition[static_cast<size_t>(enemy.spawnPointId)];
        request.Delay = _prevDelay + random.Range(0.0f, SPAWN_JITTER);
        request.Underground = false;
        // The signal carries no data. Its reader takes the index from the wave, which Run raises
        // as soon as this method returns.
        _world->Add<WaveProgressSignal>(_world->NewEntity());
    }
}

}  // namespace Modules::MV::Enemies
