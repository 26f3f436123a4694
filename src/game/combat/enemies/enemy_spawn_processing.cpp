#include "game/combat/enemies/enemy_spawn_processing.h"

#include "core/level_loading/level_components.h"
#include "game/combat/animations/unit_animations_component.h"
#include "game/combat/enemies/enemy_components.h"
#include "game/combat/enemies/enemy_views.h"
#include "platform/app/runtime.h"
#include "platform/log/log.h"
#include "platform/navigation/navigation_world.h"

namespace Modules::MV::Enemies {
namespace {

// How far off the walkable ground a place may lie and still be moved onto it: farther than any
// enemy is asked to appear from a player who stands on it.
constexpr float kWalkableReach = 8.0f;

}  // namespace

void EnemySpawnProcessing::Resolve(platform::ecs::Resolver& resolver) {
    _world = &resolver.GetWorld();
    _requests = &resolver.Filter<EnemySpawnSignal>().End();
    _time = &resolver.Inject<Core::TimeService>();
    _config = &resolver.Inject<GameConfig>();
}

void EnemySpawnProcessing::Run() {
    for (platform::ecs::Entity entity : *_requests) {
        EnemySpawnSignal& request = _world->Get<EnemySpawnSignal>(entity);
        request.Delay -= _time->DeltaTime;
        if (request.Delay > 0.0f) {
            continue;
        }
        const EnemySpawnSignal served = request;
        _world->DelEntity(entity);
        Spawn(served);
    }
}

void EnemySpawnProcessing::Spawn(const EnemySpawnSignal& request) {
    const EnemiesConfig* enemies = _config->enemiesConfig();
    const platform::ObjectTemplate* enemy = nullptr;
    try {
        enemy =
            enemies != nullptr ? enemies->Get(request.EnemyType)._spawnedTemplate.Get() : nullptr;
    } catch (const std::out_of_range& error) {
        platform::Log::Error(error.what());
        return;
    }
    if (enemy == nullptr) {
        platform::Log::Error("EnemySpawnProcessing: no template to spawn for enemy type " +
                             std::to_string(static_cast<int>(request.EnemyType)));
        return;
    }
    platform::SceneObject& clone = platform::Runtime::Current().Scenes().Instantiate(
        *enemy, OnWalkableGround(request.Position), glm::quat(1, 0, 0, 0));
    auto* element = clone.GetComponent<EnemyTemplate>();
    if (element == nullptr) {
        platform::Log::Error("Enemy template " + clone.Name() + " has no EnemyTemplate");
        platform::Runtime::Current().Scenes().Destroy(clone);
        return;
    }
    if (element->_config.Get() == nullptr) {
        // Enemy templates named by the config cannot name it back: they get it here.
        element->_config = _config->_enemiesConfig;
    }
    const platform::ecs::Entity unit = _world->NewEntity();
    _world->Add<Core::LevelEntityTag>(unit);
    element->Spawn(unit, *_world);
    if (request.Underground) {
        if (auto* animations = Animations::AnimationsOf(*_world, unit)) {
            animations->Jump();
        }
    }
}

glm::vec3 EnemySpawnProcessing::OnWalkableGround(const glm::vec3& place) {
    const std::optional<glm::vec3> point =
        platform::Runtime::Current().Navigation().NearestPoint(place, kWalkableReach);
    // Without a mesh within reach the place stays as asked.
    return point ? glm::vec3(point->x, place.y, point->z) : place;
}

}  // namespace Modules::MV::Enemies
