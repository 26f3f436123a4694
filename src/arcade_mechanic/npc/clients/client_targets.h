#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/core/object.h"

namespace Modules::ArcadeIdleMechanic {

// On one entity: the orders that can be served now, in the order they became available.
struct AvailableOrders {
    std::vector<int> AvailableOrderIds;

    template <class V>
    void Fields(V& v) {
        v.State("AvailableOrderIds", AvailableOrderIds);
    }
};

// The client's order in progress: its index in the config's order variants and its step.
struct OngoingOrder {
    int OrderId = 0;
    int CurrentStepIdx = 0;

    template <class V>
    void Fields(V& v) {
        v.State("OrderId", OrderId);
        v.State("CurrentStepIdx", CurrentStepIdx);
    }
};

// The client finished every step of this order.
struct CompletedOrder {
    int OrderId = 0;

    template <class V>
    void Fields(V& v) {
        v.State("OrderId", OrderId);
    }
};

// The client has a task: fetch, drop, pay or leave.
struct ClientHasTargetTag {};
// One-frame: choose a storage for clients to fetch from.
struct ClientSearchForGatherTargetSignal {};
// Set when a fetch target is assigned; stays afterwards.
struct FoundGatherTargetSignal {};

// A client's current order step: what it must fetch, and what it must pay.
struct ClientHasResourceGatherTarget {
    int AmountToGather = 0;
    int RequiredResourceTypeId = 0;

    template <class V>
    void Fields(V& v) {
        v("AmountToGather", AmountToGather);
        v("RequiredResourceTypeId", RequiredResourceTypeId);
    }
};

struct ClientHasRewardTarget {
    int AmountToPut = 0;
    int RewardResourceTypeId = 0;

    template <class V>
    void Fields(V& v) {
        v("AmountToPut", AmountToPut);
        v("RewardResourceTypeId", RewardResourceTypeId);
    }
};

// While present the client keeps its storage.
struct RetargetCooldown {
    float RemainingTime = 0.0f;

    template <class V>
    void Fields(V& v) {
        v.State("RemainingTime", RemainingTime);
    }
};

// One-frame: the step's amount is fetched; the money storage of the storage it came from.
struct ResourceGatherStepCompletedSignal {
    std::optional<std::string> MoneyStorageId;

    template <class V>
    void Fields(V& v) {
        v.State("MoneyStorageId", MoneyStorageId);
    }
};

// One-frame: the step's drop is done.
struct ResourceRewardStepCompletedSignal {};

}  // namespace Modules::ArcadeIdleMechanic
