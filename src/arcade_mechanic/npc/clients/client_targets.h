#pragma once

namespace Modules::ArcadeIdleMechanic {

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

}  // namespace Modules::ArcadeIdleMechanic
