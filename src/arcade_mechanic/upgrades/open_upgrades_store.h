#pragma once

#include "platform/ecs/systems.h"

namespace Modules::ArcadeIdleMechanic {

// Opens the stores asked to open: marks them open and shows the store's screen.
class OpenUpgradesStore final : public platform::ecs::IRunSystem {
public:
    static constexpr int StoreScreenLayer = 1;
    static constexpr int StoreScreenId = 0;

    void Resolve(platform::ecs::Resolver& resolver) override;
    void Run() override;

private:
    platform::ecs::World* _world = nullptr;
    platform::ecs::Filter* _toOpen = nullptr;
};

}  // namespace Modules::ArcadeIdleMechanic
