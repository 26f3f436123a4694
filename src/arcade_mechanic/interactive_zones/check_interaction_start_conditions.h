#pragma once

#include "platform/ecs/systems.h"

namespace Modules::ArcadeIdleMechanic {

// Tests every interactor of every zone, every frame, against what the zone needs before an
// interaction may count: something to take or to put, room for it, standing still on an
// unlockable plot, a cashier at a register, no other interactor's reservation, heading for this
// zone and not waiting in a line. An interactor that fails is listed in the zone's
// ZoneConditionsNotMetSignal, so EndInteraction drops it and its countdown.
class CheckInteractionStartConditions final : public platform::ecs::IRunSystem {
public:
    void Resolve(platform::ecs::Resolver& resolver) override;
    void Run() override;

private:
    bool ConditionsMet(platform::ecs::Entity zone, platform::ecs::Entity interactor);
    bool SourceConditionsMet(platform::ecs::Entity zone, platform::ecs::Entity interactor);
    bool StorageConditionsMet(platform::ecs::Entity zone, platform::ecs::Entity interactor);
    bool CashRegisterConditionsMet(platform::ecs::Entity zone, platform::ecs::Entity interactor);
    bool ReservationAllows(platform::ecs::Entity zone, platform::ecs::Entity interactor);
    // The zone gives to the interactor.
    bool CanTake(platform::ecs::Entity zone, platform::ecs::Entity interactor);
    // The interactor gives to the zone.
    bool CanPut(platform::ecs::Entity zone, platform::ecs::Entity interactor);
    // Holds at least one of the kind, or gives without holding.
    bool Holds(platform::ecs::Entity holder, int typeId);
    bool IsEmployee(platform::ecs::Entity interactor);
    bool IsClient(platform::ecs::Entity interactor);

    platform::ecs::World* _world = nullptr;
    platform::ecs::Filter* _zones = nullptr;
    platform::ecs::Filter* _holders = nullptr;
};

}  // namespace Modules::ArcadeIdleMechanic
