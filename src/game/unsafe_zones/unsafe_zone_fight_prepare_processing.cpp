/*
 * Lowers each marked player's grace time by the frame's delta and, once it has run out, opens the
 * fight. StartFight adds UnsafeZoneFightStarted, places a movement hold, shows the overlays and
 * calls JumpAttack, which files its enemies as EnemySpawnSignal entities through
 * RequestFightEnemy. The fight system files its own enemies through the same function.
 */
#include "game/unsafe_zones/unsafe_zone_fight_prepare_processing.h"

#include "core/game_states/game_states.h"
#include "core/level_loading/level_components.h"
#include "core/view_binding/scene_view.h"
#include "game/combat/enemies/enemy_components.h"
#include "game/combat/player/player_components.h"
#include "game/unsafe_zones/danger_zone_mask_ui.h"
#include "game/unsafe_zones/unsafe_zone_components.h"
#include "platform/app/runtime.h"
#include "platform/log/log.h"

namespace Modules::MV::UnsafeZones {

void RequestFightEnemy(platform::ecs::World& world, int type, const glm::vec3& position,
                       float delay, bool underground) {
    Enemies::EnemySpawnSignal& request = world.Add<Enemies::EnemySpawnSignal>(world.NewEntity());
    request.EnemyType = static_cast<Enemies::EnemyType>(type);
    request.Position = position;
    // The test is for exactly 0, so a caller that wants no delay at all cannot ask for it with 0;
    // any other value is passed on as it is.
    request.Delay =
        delay == 0.0f ? platform::Runtime::Current().GetRandom().Range(0.0f, 0.5f) : delay;
    request.Underground = underground;
}

void UnsafeZoneFightPrepareProcessing::Resolve(platform::ecs::Resolver& resolver) {
    _world = &resolver.GetWorld();
    _gamePlay = &resolver.Filter<Core::GamePlayState>().End();
    // Excluding UnsafeZoneFightStarted keeps the start to once per fight; without it the spent
    // timer would open a new fight on every run.
    _players = &resolver.Filter<Player::Player>()
                    .Inc<UnsafeZone>()
                    .Inc<Core::SceneView>()
                    .Exc<UnsafeZoneFightStarted>()
                    .End();
    _masks = &resolver.Filter<DangerZoneMaskView>().End();
    _time = &resolver.Inject<Core::TimeService>();
}

void UnsafeZoneFightPrepareProcessing::Run() {
    if (_gamePlay->Empty()) {
        return;
    }
    for (platform::ecs::Entity player : *_players) {
        float& left = _world->Get<UnsafeZone>(player).Time;
        // The run that uses up the time does not start the fight: 0.01 left less a 0.02 delta
        // gives -0.01, and the next run finds it and starts.
        if (left > 0.0f) {
            left -= _time->DeltaTime;
            continue;
        }
        StartFight(player);
    }
}

void UnsafeZoneFightPrepareProcessing::StartFight(platform::ecs::Entity player) {
    platform::Log::Info("Time left! Fight!");
    _world->Add<UnsafeZoneFightStarted>(player);
    // A level entity: a hold left by a level that ends mid-fight goes with that level.
    const platform::ecs::Entity hold = _world->NewEntity();
    // The hold sits on an entity of its own, not on the player. Winning the fight removes it by
    // clearing MovingDisabled from whatever carries it.
    _world->Add<Player::MovingDisabled>(hold);
    _world->Add<Core::LevelEntityTag>(hold);
    for (platform::ecs::Entity mask : *_masks) {
        if (DangerZoneMaskUI* view = _world->Get<DangerZoneMaskView>(mask).View.Get()) {
            view->Show();
        }
    }
    // Without a scene object there is no position to surround, so the jump attack is left out,
    // though the fight has already begun.
    if (const platform::SceneObject* object =
            _world->Get<Core::SceneView>(player).SceneObject.Get()) {
        JumpAttack(object->GetTransform().Position());
    }
}

// Enemy k comes 0.4 + 0.6 k seconds after the start, 2.6 to 5.6 units away in a random
// direction.
void UnsafeZoneFightPrepareProcessing::JumpAttack(const glm::vec3& around) {
    platform::Random& random = platform::Runtime::Current().GetRandom();
    for (int k = 1; k <= JUMP_ATTACK_ENEMIES; ++k) {
        const glm::vec2 point = random.InsideUnitCircle();
        const float length = glm::length(point);
        // Dividing by the length leaves a pure direction, so the distance is set by the next line
        // alone. A point at the exact centre has no direction; the zero vector avoids dividing by
        // zero and puts that enemy on the player's own position.
        const glm::vec2 direction = length > 0.0f ? point / length : glm::vec2(0.0f);
        const float distance = random.Range(0.0f, 3.0f) + SPAWN_JUMP_DISTANCE;
        // The circle's y becomes the world's z, so the enemies keep the player's height. The first
        // delay is 1.0 s and the ninth 5.8 s; none is 0, so none is replaced by a random one.
        RequestFightEnemy(*_world, static_cast<int>(Enemies::EnemyType::EnemySlow),
                          around + glm::vec3(direction.x * distance, 0.0f, direction.y * distance),
                          0.4f + 0.6f * static_cast<float>(k), true);
    }
}

}  // namespace Modules::MV::UnsafeZones
