/*
 * Gives bounds-checked access to orders and their steps, and validates the values after reading.
 * The lookups return null for an index out of range, which lets the order systems pass in stored
 * indices unchecked. CheckRead reports the first problem it meets, as a slash-separated path to
 * the field plus a message, and nothing when all checks pass.
 */
#include "arcade_mechanic/npc/clients/clients_config.h"

#include <string>

namespace Modules::ArcadeIdleMechanic {
namespace {

std::optional<platform::reflect::FieldProblem> Negative(const std::string& field, float value) {
    if (value < 0.0f) {
        return platform::reflect::FieldProblem{"/" + field,
                                               "expected 0 or more, got " + std::to_string(value)};
    }
    return std::nullopt;
}

}  // namespace

// The pointer refers into orderVariants, so it holds only as long as that vector is not changed.
const OrderParameters* ClientsConfig::Order(int orderId) const {
    if (orderId < 0 || orderId >= static_cast<int>(orderVariants.size())) {
        return nullptr;
    }
    return &orderVariants[orderId];
}

const OrderStepParameters* ClientsConfig::Step(int orderId, int stepIdx) const {
    const OrderParameters* order = Order(orderId);
    // An index equal to the number of steps also gives null: with two steps, 0 and 1 are valid and
    // 2 is past the end.
    if (order == nullptr || stepIdx < 0 || stepIdx >= static_cast<int>(order->orderSteps.size())) {
        return nullptr;
    }
    return &order->orderSteps[stepIdx];
}

std::optional<platform::reflect::FieldProblem> ClientsConfig::CheckRead() const {
    // Whole numbers are converted to float so that one table and one helper serve every field. The
    // names must match those in Fields for the reported path to point at the right value.
    const std::pair<const char*, float> values[] = {
        {"cashRegisterCashierPlaceRadius", cashRegisterCashierPlaceRadius},
        {"retargetCooldownInSeconds", retargetCooldownInSeconds},
        {"maxClientSpawnFromASingleSpawner", static_cast<float>(maxClientSpawnFromASingleSpawner)},
        {"clientSpawnLimitWithoutUpgrades", static_cast<float>(clientSpawnLimitWithoutUpgrades)},
        {"clientSpawnLimitWhenAppMinimized", static_cast<float>(clientSpawnLimitWhenAppMinimized)},
        {"minSpawnCooldown", minSpawnCooldown},
        {"lowerSpawnCooldownWithoutUpgrades", lowerSpawnCooldownWithoutUpgrades},
        {"upperSpawnCooldownWithoutUpgrades", upperSpawnCooldownWithoutUpgrades},
        {"cooldownDecreasePerEveryEvenUpgrade", cooldownDecreasePerEveryEvenUpgrade},
    };
    for (const auto& [field, value] : values) {
        if (auto problem = Negative(field, value)) {
            return problem;
        }
    }
    // Equal bounds pass, so 4 and 4 is a valid range, while a lower bound of 8 with an upper one
    // of 4 is reported against the upper field.
    if (upperSpawnCooldownWithoutUpgrades < lowerSpawnCooldownWithoutUpgrades) {
        return platform::reflect::FieldProblem{
            "/upperSpawnCooldownWithoutUpgrades",
            "expected at least lowerSpawnCooldownWithoutUpgrades"};
    }
    for (size_t i = 0; i < orderVariants.size(); ++i) {
        const OrderParameters& order = orderVariants[i];
        // Paths use zero-based positions; a bad amount in the first step of the second order is
        // reported at /orderVariants/1/orderSteps/0/requiredResourceAmount.
        const std::string at = "/orderVariants/" + std::to_string(i);
        if (order.cashRegisterRewardResourceAmount < 0) {
            return platform::reflect::FieldProblem{at + "/cashRegisterRewardResourceAmount",
                                                   "expected 0 or more"};
        }
        for (size_t s = 0; s < order.orderSteps.size(); ++s) {
            // Zero is accepted, since it is how a step says that nothing has to be fetched.
            if (order.orderSteps[s].requiredResourceAmount < 0) {
                return platform::reflect::FieldProblem{
                    at + "/orderSteps/" + std::to_string(s) + "/requiredResourceAmount",
                    "expected 0 or more"};
            }
        }
    }
    return std::nullopt;
}

}  // namespace Modules::ArcadeIdleMechanic
