/*
 * Counts down the respawn requests left by PlayerDeathProcessing and, when one is due, puts the
 * level back into a playable order. Run consumes the request and calls Respawn, which clears the
 * fight before it revives the player and lifts the movement lock. RespawnPlayer picks the place
 * through NearestRespawnPoint and hands the actual move to MoveTo. The death markers on the player
 * are shared with PlayerDeathProcessing, so both have to go for the next death to be noticed.
 */
#include "game/combat/player/player_respawn_processing.h"

#include "core/game_states/game_states.h"
#include "core/view_binding/scene_view.h"
#include "game/combat/animations/unit_animations_component.h"
#include "game/combat/assistants/assistant_signals.h"
#include "game/combat/enemies/enemy_components.h"
#include "game/combat/enemies/wave_complete_processing.h"
#include "game/combat/health/health_components.h"
#include "game/combat/navigation/navigation_components.h"
#include "game/combat/player/player_components.h"
#include "game/unlockable_zones/unlockable_zone_components.h"
#include "game/unlockable_zones/zone_unlock_progress_component.h"
#include "game/unsafe_zones/danger_zone_mask_ui.h"
#include "game/unsafe_zones/unsafe_zone_components.h"
#include "shared/utils/utils.h"

namespace Modules::MV::Player {

void PlayerRespawnProcessing::Resolve(platform::ecs::Resolver& resolver) {
    _world = &resolver.GetWorld();
    _gamePlay = &resolver.Filter<Core::GamePlayState>().End();
    _signals = &resolver.Filter<PlayerRespawnSignal>().End();
    _players = &resolver.Filter<Player>().Inc<Core::SceneView>().End();
    // Only an entity that carries both components counts: Unlockable tells whether the zone is
    // open, PlayerRespawn where to stand.
    _respawnPoints = &resolver.Filter<UnlockableZones::Unlockable>().Inc<PlayerRespawn>().End();
    _movingDisabled = &resolver.Filter<MovingDisabled>().End();
    _livingEnemies = &resolver.Filter<Enemies::Enemy>().Exc<Health::IsDead>().End();
    _enemyRequests = &resolver.Filter<Enemies::EnemySpawnSignal>().End();
    _masks = &resolver.Filter<UnsafeZones::DangerZoneMaskView>().End();
    _time = &resolver.Inject<Core::TimeService>();
}

void PlayerRespawnProcessing::Run() {
    if (_gamePlay->Empty()) {
        return;
    }
    for (platform::ecs::Entity signal : *_signals) {
        float& delay = _world->Get<PlayerRespawnSignal>(signal).Delay;
        // The rest of the wait is kept in the request itself. Because of the gameplay check above,
        // it stands still in other states: with 4.5 s set and 1.5 s played, 3 s remain however
        // long the interruption lasts.
        delay -= _time->DeltaTime;
        if (delay > 0.0f) {
            continue;
        }
        // The request goes first, so it is served once. The delay reference points into it and
        // must not be used from here on.
        _world->DelEntity(signal);
        Respawn();
    }
}

void PlayerRespawnProcessing::Respawn() {
    Enemies::ResetRunningWaves(*_world);
    ClearEnemies();
    for (platform::ecs::Entity player : *_players) {
        RespawnPlayer(player);
    }
    // Removing the component changes the filter being walked, hence the loop over a snapshot.
    for (platform::ecs::Entity entity : _movingDisabled->Snapshot()) {
        _world->Del<MovingDisabled>(entity);
    }
    _world->Add<PlayerAssistants::AssistantRespawnSignal>(_world->NewEntity());
    for (platform::ecs::Entity mask : *_masks) {
        if (UnsafeZones::DangerZoneMaskUI* view =
                _world->Get<UnsafeZones::DangerZoneMaskView>(mask).View.Get()) {
            view->Hide();
        }
    }
    // The state is requested last, when the enemies, the player and the masks have already been
    // dealt with.
    Core::StateFactory::CreateState<Core::RoundFailedState>(*_world);
}

void PlayerRespawnProcessing::RespawnPlayer(platform::ecs::Entity player) {
    platform::SceneObject* object = _world->Get<Core::SceneView>(player).SceneObject.Get();
    if (object == nullptr) {
        return;
    }
    // The object has not been moved yet, so the distance is measured from where the player fell.
    const std::optional<glm::vec3> point = NearestRespawnPoint(object->GetTransform().Position());
    const glm::vec3 position = point.value_or(_world->Get<Player>(player).StartSpawn);
    // This tag and IsDead must both be gone when the method ends. If IsDead stayed behind alone,
    // PlayerDeathProcessing would take it for a new death and start another respawn.
    _world->Del<PlayerRespawningTag>(player);
    if (_world->Has<Health::Health>(player)) {
        Health::Health& health = _world->Get<Health::Health>(player);
        // Refilled before IsDead is removed, so the player does not count as living on spent
        // health.
        health.SetCurrentValue(health.MaxValue);
    }
    _world->Del<Health::IsDead>(player);
    if (auto* animations = Animations::AnimationsOf(*_world, player)) {
        animations->Death(false, nullptr);
    }
    MoveTo(player, *object, position);
    _world->Del<UnsafeZones::UnsafeZoneFightStarted>(player);
}

// Every living enemy goes at the end of this frame, and no requested one comes any more.
void PlayerRespawnProcessing::ClearEnemies() {
    for (platform::ecs::Entity enemy : _livingEnemies->Snapshot()) {
        _world->GetOrAdd<Shared::DestroyTag>(enemy).DestroyTime = 0.0f;
    }
    // Pending spawn requests are dropped as well; otherwise they could still bring in enemies
    // after the living ones were cleared.
    for (platform::ecs::Entity request : _enemyRequests->Snapshot()) {
        _world->DelEntity(request);
    }
}

// A unit on the navigation mesh is taken off it while it is moved, so its agent starts over
// from the new place.
void PlayerRespawnProcessing::MoveTo(platform::ecs::Entity player, platform::SceneObject& object,
                                     const glm::vec3& position) {
    platform::NavigationAgent* agent =
        _world->Has<Navigations::Navigation>(player)
            ? _world->Get<Navigations::Navigation>(player).Agent.Get()
            : nullptr;
    if (agent != nullptr) {
        agent->SetEnabled(false);
    }
    object.GetTransform().SetPosition(position);
    if (agent != nullptr) {
        agent->SetEnabled(true);
    }
}

// Scans the points for the smallest straight-line distance, height included, not the walking
// distance. Locked zones and missing views or points are skipped. With open points 12 and 7 units
// away the second wins; with none the result is empty and RespawnPlayer falls back to StartSpawn.
std::optional<glm::vec3> PlayerRespawnProcessing::NearestRespawnPoint(const glm::vec3& from) const {
    float best = NO_POINT_DISTANCE;
    std::optional<glm::vec3> found;
    for (platform::ecs::Entity zone : *_respawnPoints) {
        const UnlockableZones::ZoneUnlockProgressComponent* progress =
            _world->Get<UnlockableZones::Unlockable>(zone).View.Get();
        const platform::SceneObject* point = _world->Get<PlayerRespawn>(zone).Point.Get();
        if (progress == nullptr || !progress->isUnlocked() || point == nullptr) {
            continue;
        }
        const glm::vec3 position = point->GetTransform().Position();
        const float distance = glm::distance(from, position);
        // The strict comparison keeps the first of two equally near points. As best starts at
        // NO_POINT_DISTANCE, a point 9999 units away or farther is not chosen.
        if (distance < best) {
            best = distance;
            found = position;
        }
    }
    _findedSpawn = found.has_value();
    return found;
}

}  // namespace Modules::MV::Player
