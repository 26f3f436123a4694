#pragma once

#include "platform/ecs/systems.h"
#include "platform/ecs/world.h"

namespace Modules::MV {

// The player walking into a full item source: it turns empty (saved at once), and one unit of
// its kind is released at its spawn point and flies to the player. Entries by anything else (an
// enemy, a carrier) leave it full.
class ItemSourceInteractProcessing final : public platform::ecs::IRunSystem {
public:
    void Resolve(platform::ecs::Resolver& resolver) override;
    void Run() override;

private:
    void Use(platform::ecs::Entity source, platform::ecs::Entity player);

    platform::ecs::World* _world = nullptr;
    platform::ecs::Filter* _items = nullptr;
    platform::ecs::Filter* _gamePlay = nullptr;
};

}  // namespace Modules::MV
