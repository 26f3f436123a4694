#pragma once

#include <vector>

#include "core/view_binding/marker_component.h"
#include "platform/ecs/entity.h"

namespace Modules::ArcadeIdleMechanic {

// Interactor markers.
struct ZoneInteractorTag {};          // can enter zones
struct PlayerInteractorTag {};        // the player
struct EmployeeZoneInteractorTag {};  // the player and the carriers
struct ClientZoneInteractorTag {};    // clients

// Zone state used across the module.
struct LockedTag {};          // the zone's activations are ignored
struct SelfInteractorTag {};  // the zone is its own interactor (self-spawning source)

// One-frame: the interaction completed for these interactors this frame.
struct ActivateZoneSignal {
    std::vector<platform::ecs::Entity> ActivatedBy;

    template <class V>
    void Fields(V& v) {
        v.State("ActivatedBy", ActivatedBy);
    }
};

// The scene components that give a holder its interactor markers.
class ZoneInteractorComponent final : public Core::MarkerComponent<ZoneInteractorTag> {};
class PlayerInteractorComponent final : public Core::MarkerComponent<PlayerInteractorTag> {};
class EmployeeZoneInteractorComponent final
    : public Core::MarkerComponent<EmployeeZoneInteractorTag> {};
class ClientZoneInteractorComponent final : public Core::MarkerComponent<ClientZoneInteractorTag> {
};

}  // namespace Modules::ArcadeIdleMechanic
