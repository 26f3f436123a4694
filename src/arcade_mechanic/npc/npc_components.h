#pragma once

#include "platform/core/object.h"
#include "platform/ecs/entity.h"
#include "platform/scene/scene_object.h"

namespace Modules::ArcadeIdleMechanic {

// The entity an NPC is heading for (a storage, source, cash register, bin or exit).
struct MovementTarget {
    platform::ecs::Entity TargetEntity;

    template <class V>
    void Fields(V& v) {
        v.State("TargetEntity", TargetEntity);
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

}  // namespace Modules::ArcadeIdleMechanic
