#pragma once

#include "app/bot/world_view.h"
#include "platform/app/runtime.h"
#include "platform/core/object.h"
#include "platform/ecs/world.h"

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

private:
    Modules::Core::EcsStartup* Host();
    void ReadScreen(platform::ecs::World& world, WorldView& view);
    void ReadLevel(platform::ecs::World& world, WorldView& view);
    void ReadPlayer(platform::ecs::World& world, WorldView& view);
    void ReadZones(platform::ecs::World& world, WorldView& view);
    void ReadGates(platform::ecs::World& world, WorldView& view);
    void ReadStick(platform::ecs::World& world, WorldView& view);

    platform::Runtime& _runtime;
    platform::Ref<Modules::Core::EcsStartup> _host;
};

}  // namespace app::bot
