/*
 * Lets clients into the level around one spot, at a pace and up to a cap that depend on the number
 * of open client storages. EntityInit ties the component to its entity; Update then waits until
 * that entity has no SpawnCooldown, derives the cap and the next countdown from OpenBuildings, and
 * spawns through SpawnRandomClient. The active count rises there and falls through
 * DecreaseActiveClientsCount, so room under the cap comes back only through that call.
 */
#include "arcade_mechanic/npc/client_spawner_component.h"

#include <algorithm>

#include "arcade_mechanic/interactive_zones/zone_components.h"
#include "arcade_mechanic/npc/npc_components.h"
#include "arcade_mechanic/resources/resource_components.h"
#include "core/game_states/game_states.h"
#include "core/level_loading/level_components.h"
#include "core/view_binding/view_element.h"
#include "platform/app/runtime.h"
#include "platform/log/log.h"

namespace Modules::ArcadeIdleMechanic {

void ClientSpawnerComponent::EntityInit(platform::ecs::Entity entity, platform::ecs::World& world,
                                        bool) {
    _world = &world;
    _entity = entity;
    world.GetOrAdd<ClientSpawnerTag>(entity);
    world.GetOrAdd<ClientSpawner>(entity).Spawner = platform::Ref<ClientSpawnerComponent>(this);
}

const ClientsConfig& ClientSpawnerComponent::Config() const {
    // One shared default object, so the returned reference stays valid when no config is set.
    static const ClientsConfig defaults;
    const ClientsConfig* config = clientsConfig.Get();
    return config != nullptr ? *config : defaults;
}

void ClientSpawnerComponent::SpawnRandomClient() {
    if (clientVariantsTemplates.empty()) {
        return;
    }
    const int index = _random.Range(0, static_cast<int>(clientVariantsTemplates.size()));
    const platform::ObjectTemplate* chosen = clientVariantsTemplates[index].Get();
    if (chosen == nullptr) {
        // The error is logged once per component, since later draws can hit an unset template
        // again.
        if (!_reported) {
            platform::Log::Error("ClientSpawnerComponent on " + GetObject().Path() +
                                 ": client template " + std::to_string(index) + " is not set");
            _reported = true;
        }
        return;
    }
    SpawnClient(*chosen);
    _numberOfActiveClients += 1;
    _spawnedClients += 1;
}

void ClientSpawnerComponent::SpawnClient(const platform::ObjectTemplate& clientTemplate) {
    platform::Runtime& runtime = platform::Runtime::Current();
    // The unit circle is laid on the ground plane: its y becomes the z offset, and the height
    // stays the spawner's.
    const glm::vec2 offset = runtime.GetRandom().InsideUnitCircle();
    const platform::Transform& transform = GetObject().GetTransform();
    platform::SceneObject& clone = runtime.Scenes().Instantiate(
        clientTemplate, transform.Position() + glm::vec3(offset.x, 0.0f, offset.y),
        transform.Rotation());
    auto* element = clone.GetComponent<Core::ViewElement>();
    if (element == nullptr || _world == nullptr || !platform::ecs::World::Exists(_world)) {
        return;
    }
    const platform::ecs::Entity client = _world->NewEntity();
    element->Spawn(client, *_world);
    _world->GetOrAdd<Core::LevelEntityTag>(client);
    _world->GetOrAdd<ClientSpawner>(client).Spawner = platform::Ref<ClientSpawnerComponent>(this);
}

bool ClientSpawnerComponent::CanSpawn(int maxSpawnCountIncrease) const {
    const ClientsConfig& config = Config();
    // With a single-spawner maximum of 4, a base of 3 and an increase of 2, the limit is min(4, 5)
    // = 4; while minimized, a setting of 1 lowers it to 1.
    int limit = std::min(config.maxClientSpawnFromASingleSpawner,
                         config.clientSpawnLimitWithoutUpgrades + maxSpawnCountIncrease);
    if (_minimized) {
        limit = std::min(limit, config.clientSpawnLimitWhenAppMinimized);
    }
    return _numberOfActiveClients < limit;
}

void ClientSpawnerComponent::DecreaseActiveClientsCount() {
    // Stops at zero: a negative count would let in more clients than the limit.
    _numberOfActiveClients = std::max(0, _numberOfActiveClients - 1);
}

float ClientSpawnerComponent::NextCooldown(int buildings) {
    const ClientsConfig& config = Config();
    // Integer division makes the speedup grow at every second building: with 5 buildings and 0.5
    // per pair it is 1, so a draw of 4 gives 3, unless the configured minimum is higher.
    const float speedup =
        config.cooldownDecreasePerEveryEvenUpgrade * static_cast<float>(buildings / 2);
    const float drawn = _random.Range(config.lowerSpawnCooldownWithoutUpgrades,
                                      config.upperSpawnCooldownWithoutUpgrades);
    return std::max(config.minSpawnCooldown, drawn - speedup);
}

int ClientSpawnerComponent::OpenBuildings() const {
    const size_t storages = _world->Filter<ResourceStorageForClientsTag>()
                                .Inc<ResourceInventory>()
                                .Exc<LockedTag>()
                                .End()
                                .Count();
    // One open storage counts as no building, and the clamp keeps none at 0 instead of -1.
    return std::max(0, static_cast<int>(storages) - 1);
}

void ClientSpawnerComponent::Update() {
    if (_world == nullptr || !platform::ecs::World::Exists(_world) || !_world->IsAlive(_entity) ||
        _world->Has<SpawnCooldown>(_entity) || _world->Has<LockedTag>(_entity) ||
        _world->Filter<Core::GamePlayState>().End().Empty()) {
        return;
    }
    const int buildings = OpenBuildings();
    if (CanSpawn(SpawnCountIncrease(buildings))) {
        SpawnRandomClient();
    }
    // Started even when the cap refused a client, so the next attempt waits a countdown too. The
    // check at the top makes sure that the component isn't there yet.
    _world->Add<SpawnCooldown>(_entity).RemainingTime = NextCooldown(buildings);
}

}  // namespace Modules::ArcadeIdleMechanic
