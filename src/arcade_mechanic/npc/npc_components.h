#pragma once

#include "platform/core/object.h"
#include "platform/ecs/entity.h"
#include "platform/navigation/navigation_agent.h"
#include "platform/scene/scene_object.h"

namespace Modules::ArcadeIdleMechanic {

class WaitingLineComponent;
class ClientSpawnerComponent;

// An NPC that walks on the navigation mesh with its agent.
struct Navigation {
    platform::Ref<platform::NavigationAgent> Agent;
    float StoppingDistance = 0.0f;
    float MaxSpeedWithoutUpgrades = 0.0f;

    template <class V>
    void Fields(V& v) {
        v("Agent", Agent);
        v("StoppingDistance", StoppingDistance);
        v("MaxSpeedWithoutUpgrades", MaxSpeedWithoutUpgrades);
    }
};

// The entity an NPC is heading for (a storage, source, cash register, bin or exit).
struct MovementTarget {
    platform::ecs::Entity TargetEntity;

    template <class V>
    void Fields(V& v) {
        v.State("TargetEntity", TargetEntity);
    }
};

// One-frame: change the NPC's movement target; the null entity sets none.
struct SetMovementTargetSignal {
    platform::ecs::Entity TargetEntity;

    template <class V>
    void Fields(V& v) {
        v.State("TargetEntity", TargetEntity);
    }
};

// Where NPCs stand at a target zone: clients at the first point, carriers at the second.
struct MovementTargetsForNPC {
    platform::Ref<platform::SceneObject> ClientTargetTransform;
    platform::Ref<platform::SceneObject> CarrierTargetTransform;

    template <class V>
    void Fields(V& v) {
        v("ClientTargetTransform", ClientTargetTransform);
        v("CarrierTargetTransform", CarrierTargetTransform);
    }
};

// The target zone has a waiting line.
struct WaitingLine {
    platform::Ref<WaitingLineComponent> Line;

    template <class V>
    void Fields(V& v) {
        v("Line", Line);
    }
};

// The client stands in the waiting line of this zone.
struct IsInWaitingLine {
    platform::ecs::Entity LineEntity;

    template <class V>
    void Fields(V& v) {
        v.State("LineEntity", LineEntity);
    }
};

// The client is at the head of its waiting line.
struct FirstInWaitingLineTag {};

// On a storage for clients: how many clients fetch from it; present while at least one does.
struct TargetedClients {
    int TargetedByClientsCount = 0;

    template <class V>
    void Fields(V& v) {
        v.State("TargetedByClientsCount", TargetedByClientsCount);
    }
};

struct ClientTag {};
// Can serve a cash register (the player, a worker).
struct CashierTag {};

// A cash register; `HasCashier` is recomputed every frame.
struct CashRegister {
    platform::Ref<platform::SceneObject> CashierPlaceTransform;
    bool HasCashier = false;

    template <class V>
    void Fields(V& v) {
        v("CashierPlaceTransform", CashierPlaceTransform);
        v.State("HasCashier", HasCashier);
    }
};

// The client is heading for a cash register to pay.
struct ClientHasCashRegisterTargetTag {};
// The client was served at a register and carries the payment to the money storage.
struct VisitedCashierTag {};
// The payment is dropped; the client may leave.
struct CompletedCashRegisterTag {};

// Where clients leave the level.
struct ClientExit {
    platform::Ref<platform::SceneObject> Transform;

    template <class V>
    void Fields(V& v) {
        v("Transform", Transform);
    }
};

struct ClientSpawnerTag {};

// On a spawner: itself; on a spawned client: the spawner that made it.
struct ClientSpawner {
    platform::Ref<ClientSpawnerComponent> Spawner;

    template <class V>
    void Fields(V& v) {
        v("Spawner", Spawner);
    }
};

// A spawner's countdown to its next client.
struct SpawnCooldown {
    float RemainingTime = 0.0f;

    template <class V>
    void Fields(V& v) {
        v.State("RemainingTime", RemainingTime);
    }
};

}  // namespace Modules::ArcadeIdleMechanic
