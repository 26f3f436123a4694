#pragma once

#include <optional>
#include <vector>

#include "platform/core/object.h"
#include "platform/reflect/fields.h"

namespace Modules::ArcadeIdleMechanic {

// One step of an order: fetch an amount of one resource, then maybe drop a reward.
struct OrderStepParameters {
    int requiredResourceTypeId = 0;
    int requiredResourceAmount = 0;  // fetched only when above 0
    int rewardResourceTypeId = -1;
    int rewardResourceAmount = 0;  // dropped only when above 0

    template <class V>
    void Fields(V& v) {
        v("requiredResourceTypeId", requiredResourceTypeId);
        v("requiredResourceAmount", requiredResourceAmount);
        v("rewardResourceTypeId", rewardResourceTypeId);
        v("rewardResourceAmount", rewardResourceAmount);
    }
};

// An order a client can place: its steps in order, and what it pays at the cash register.
struct OrderParameters {
    std::vector<OrderStepParameters> orderSteps;
    int cashRegisterRewardResourceTypeId = 0;
    int cashRegisterRewardResourceAmount = 0;

    template <class V>
    void Fields(V& v) {
        v("orderSteps", orderSteps);
        v("cashRegisterRewardResourceTypeId", cashRegisterRewardResourceTypeId);
        v("cashRegisterRewardResourceAmount", cashRegisterRewardResourceAmount);
    }
};

// Client spawning, orders and payment.
class ClientsConfig final : public platform::Object {
public:
    std::vector<OrderParameters> orderVariants;
    float cashRegisterCashierPlaceRadius = 1.0f;
    float retargetCooldownInSeconds = 15.0f;
    int maxClientSpawnFromASingleSpawner = 4;
    int clientSpawnLimitWithoutUpgrades = 2;
    int clientSpawnLimitWhenAppMinimized = 1;
    float minSpawnCooldown = 2.0f;
    float lowerSpawnCooldownWithoutUpgrades = 4.0f;
    float upperSpawnCooldownWithoutUpgrades = 8.0f;
    float cooldownDecreasePerEveryEvenUpgrade = 0.5f;

    template <class V>
    void Fields(V& v) {
        v("orderVariants", orderVariants);
        v("cashRegisterCashierPlaceRadius", cashRegisterCashierPlaceRadius);
        v("retargetCooldownInSeconds", retargetCooldownInSeconds);
        v("maxClientSpawnFromASingleSpawner", maxClientSpawnFromASingleSpawner);
        v("clientSpawnLimitWithoutUpgrades", clientSpawnLimitWithoutUpgrades);
        v("clientSpawnLimitWhenAppMinimized", clientSpawnLimitWhenAppMinimized);
        v("minSpawnCooldown", minSpawnCooldown);
        v("lowerSpawnCooldownWithoutUpgrades", lowerSpawnCooldownWithoutUpgrades);
        v("upperSpawnCooldownWithoutUpgrades", upperSpawnCooldownWithoutUpgrades);
        v("cooldownDecreasePerEveryEvenUpgrade", cooldownDecreasePerEveryEvenUpgrade);
    }

    // The step of an order, or null when the ids name none.
    const OrderStepParameters* Step(int orderId, int stepIdx) const;
    const OrderParameters* Order(int orderId) const;

    // Amounts and times a designer cannot mean: negative counts, times or radii.
    std::optional<platform::reflect::FieldProblem> CheckRead() const;
};

}  // namespace Modules::ArcadeIdleMechanic
