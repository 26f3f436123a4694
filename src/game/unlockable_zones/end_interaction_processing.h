#pragma once

#include "platform/ecs/systems.h"

namespace Modules::MV::UnlockableZones {

// Takes off a pad's list, with their countdowns, the interactor that stepped off and every
// interactor that failed the pad's conditions; the pad's countdowns stop when nobody is left.
// Interactors that no longer exist stay on the list, where everything skips them.
class EndInteractionProcessing final : public platform::ecs::IRunSystem {
public:
    void Resolve(platform::ecs::Resolver& resolver) override;
    void Run() override;

private:
    void Remove(platform::ecs::Entity zone, platform::ecs::Entity interactor);

    platform::ecs::World* _world = nullptr;
    platform::ecs::Filter* _ended = nullptr;
    platform::ecs::Filter* _blocked = nullptr;
};

}  // namespace Modules::MV::UnlockableZones
