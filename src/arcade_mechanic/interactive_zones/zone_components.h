#pragma once

#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/view_binding/marker_component.h"
#include "platform/ecs/entity.h"
#include "platform/reflect/json_writer.h"

namespace Modules::ArcadeIdleMechanic {

// Interactor markers.
struct ZoneInteractorTag {};          // can enter zones
struct PlayerInteractorTag {};        // the player
struct EmployeeZoneInteractorTag {};  // the player and the carriers
struct ClientZoneInteractorTag {};    // clients

// Zone state used across the module.
struct LockedTag {};                // the zone's activations are ignored
struct SelfInteractorTag {};        // the zone is its own interactor (self-spawning source)
struct ZoneTimersAreRunningTag {};  // the zone has interactors and their countdowns run
struct UnlockableZoneTag {};        // an unlockable plot: interactors must stand still on it

// A place where interactors do something; its type selects its interaction parameters.
struct InteractiveZone {
    // Only one interactor at a time may reserve the zone (taking from a source).
    bool CanBeOccupied = false;
    int InteractiveZoneType = 0;

    template <class V>
    void Fields(V& v) {
        v("CanBeOccupied", CanBeOccupied);
        v("InteractiveZoneType", InteractiveZoneType);
    }
};

// Who interacts with the zone now, in order of arrival.
struct CurrentlyInteractingList {
    std::vector<platform::ecs::Entity> Interactors;

    template <class V>
    void Fields(V& v) {
        v.State("Interactors", Interactors);
    }
};

// The countdown of every interactor and the base periods they start from (seconds).
struct InteractionTimers {
    std::unordered_map<platform::ecs::Entity, float> RemainingTimeUntilActivationPerInteractor;
    float PlayerTimeUntilActivationWithoutUpgrades = 0.0f;
    float CarrierTimeUntilActivationWithoutUpgrades = 0.0f;
    float ClientTimeUntilActivationWithoutUpgrades = 0.0f;
    float AutoResourceSpawnTimeWithoutUpgrades = 0.0f;

    template <class V>
    void Fields(V& v) {
        // Dumps key the countdowns by entity text; the map itself is run-time state only.
        std::map<std::string, float> remaining;
        for (const auto& [interactor, time] : RemainingTimeUntilActivationPerInteractor) {
            remaining[platform::reflect::EntityToString(interactor)] = time;
        }
        v.State("RemainingTimeUntilActivationPerInteractor", remaining);
        v("PlayerTimeUntilActivationWithoutUpgrades", PlayerTimeUntilActivationWithoutUpgrades);
        v("CarrierTimeUntilActivationWithoutUpgrades", CarrierTimeUntilActivationWithoutUpgrades);
        v("ClientTimeUntilActivationWithoutUpgrades", ClientTimeUntilActivationWithoutUpgrades);
        v("AutoResourceSpawnTimeWithoutUpgrades", AutoResourceSpawnTimeWithoutUpgrades);
    }
};

// The zone is reserved by this interactor.
struct OccupiedForTaking {
    platform::ecs::Entity InteractorEntity;

    template <class V>
    void Fields(V& v) {
        v.State("InteractorEntity", InteractorEntity);
    }
};

// One-frame: these interactors entered the zone this frame.
struct StartInteractionSignal {
    std::vector<platform::ecs::Entity> Interactors;

    template <class V>
    void Fields(V& v) {
        v.State("Interactors", Interactors);
    }
};

// One-frame: this interactor left the zone (one per zone and frame; the last write wins).
struct EndInteractionSignal {
    platform::ecs::Entity InteractorEntity;

    template <class V>
    void Fields(V& v) {
        v.State("InteractorEntity", InteractorEntity);
    }
};

// One-frame: these interactors failed the zone's start conditions this frame.
struct ZoneConditionsNotMetSignal {
    std::vector<platform::ecs::Entity> BlockInteractors;

    template <class V>
    void Fields(V& v) {
        v.State("BlockInteractors", BlockInteractors);
    }
};

// One-frame: a request to unlock the zone.
struct UnlockedSignal {
    bool UnlockedDuringGameplay = false;

    template <class V>
    void Fields(V& v) {
        v.State("UnlockedDuringGameplay", UnlockedDuringGameplay);
    }
};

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
