/*
 * Picks the nearest open register with shoppers waiting and turns it into a goal, then finds that
 * register again in later views to tell whether the errand is over.
 */
#include "app/bot/serve_goal.h"

#include <algorithm>

namespace app::bot {

Goal ServeGoal(const WorldView& view, const std::vector<glm::vec2>& skipped) {
    const Register* best = nullptr;
    for (const Register& cashRegister : view.registers) {
        const bool passedOver = std::any_of(skipped.begin(), skipped.end(), [&](glm::vec2 place) {
            return glm::distance(place, cashRegister.cashierPlace) < 0.01f;
        });
        if (!cashRegister.open || cashRegister.waiting <= 0 || passedOver) {
            continue;
        }
        // The strict comparison keeps the register listed first when two are equally far from the
        // player.
        if (best == nullptr || glm::distance(view.player.position, cashRegister.cashierPlace) <
                                   glm::distance(view.player.position, best->cashierPlace)) {
            best = &cashRegister;
        }
    }
    if (best == nullptr) {
        return {};
    }
    Goal goal;
    goal.kind = Goal::Kind::Serve;
    goal.place = best->name;
    goal.position = best->cashierPlace;
    goal.radius = kCashierReach;
    goal.resource = kMoney;
    return goal;
}

const Register* RegisterOf(const Goal& goal, const WorldView& view) {
    for (const Register& cashRegister : view.registers) {
        // The goal holds a name and a position instead of a pointer into a view. Both must match,
        // so registers that share a name are told apart by their place.
        if (cashRegister.name == goal.place &&
            glm::distance(cashRegister.cashierPlace, goal.position) < 0.01f) {
            return &cashRegister;
        }
    }
    return nullptr;
}

bool ServeFinished(const Goal& goal, const WorldView& view) {
    const Register* cashRegister = RegisterOf(goal, view);
    // A register that is no longer found ends the goal just as an empty queue does.
    return cashRegister == nullptr || !cashRegister->open || cashRegister->waiting <= 0;
}

}  // namespace app::bot
