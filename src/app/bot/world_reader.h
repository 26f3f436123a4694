#pragma once

#include <vector>

#include "app/bot/path_finder.h"
#include "app/bot/world_view.h"
#include "platform/app/runtime.h"
#include "platform/core/object.h"
#include "platform/ecs/world.h"
#include "platform/physics/collider.h"

namespace Modules::Core {
class EcsStartup;
}

namespace app::bot {

// Reads what the bot decides from, without changing anything: the game scene's ECS world (the
// round's state, the player, the arcade zones, the gates, the joystick), the player's wallet in
// the application container, and the screen widgets to tap. Everything is found by its
// components, so any level built from the same kit reads the same way.
class WorldReader {
public:
    explicit WorldReader(platform::Runtime& runtime) : _runtime(runtime) {}

    WorldView Read();
    // The footprints of everything solid the player would bump into: colliders that are not
    // triggers, on active objects other than the player, on layers that meet the player's.
    // It walks the scene trees, so the bot asks only when it plans a way.
    std::vector<Box> Solids();
    // The game scene's ECS world, once its host is built.
    platform::ecs::World* GameWorld();
    // The settings screen's controls; it walks the scene trees, so only while the bot uses them.
    SettingsControls Settings();

private:
    Modules::Core::EcsStartup* Host();
    void ReadScreen(platform::ecs::World& world, WorldView& view);
    void ReadLevel(platform::ecs::World& world, WorldView& view);
    void ReadPlayer(platform::ecs::World& world, WorldView& view);
    void ReadZones(platform::ecs::World& world, WorldView& view);
    void ReadGates(platform::ecs::World& world, WorldView& view);
    void ReadStore(platform::ecs::World& world, WorldView& view);
    void ReadStick(platform::ecs::World& world, WorldView& view);
    void ReadCivilians(platform::ecs::World& world, WorldView& view);
    void ReadWaves(platform::ecs::World& world, WorldView& view);
    // The fights, the hold and the fitness of the player's side (combat_reader.cpp).
    void ReadCombat(platform::ecs::World& world, WorldView& view);

    platform::Runtime& _runtime;
    platform::Ref<Modules::Core::EcsStartup> _host;
    // The player's scene object and collider, as last read.
    platform::Ref<platform::SceneObject> _player;
    platform::Ref<platform::Collider> _playerCollider;
};

}  // namespace app::bot
