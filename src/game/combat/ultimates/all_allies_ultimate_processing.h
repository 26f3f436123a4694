#pragma once

#include "platform/ecs/systems.h"

namespace Modules::MV::Ultimates {

struct UltimateOwner;

// Instant ultimates: the player and then every living assistant have their health changed by
// the signal's amount (a negative amount heals; health stays within 0 and its maximum), each
// with the owner's effect on it. Runs in every state.
class AllAlliesUltimateProcessing final : public platform::ecs::IRunSystem {
public:
    void Resolve(platform::ecs::Resolver& resolver) override;
    void Run() override;

private:
    void Affect(platform::ecs::Filter& allies, float damage, const UltimateOwner& owner);

    platform::ecs::World* _world = nullptr;
    platform::ecs::Filter* _signals = nullptr;
    platform::ecs::Filter* _owners = nullptr;
    platform::ecs::Filter* _players = nullptr;
    platform::ecs::Filter* _assistants = nullptr;
};

}  // namespace Modules::MV::Ultimates
