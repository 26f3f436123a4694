/*
 * Picks a waiting fight to walk into, tells when that errand is over and remembers lost fights.
 * ChooseFight stores the wave's uid as the goal's place, and FightFinished finds the wave by it in
 * later views; both ask FitToFight, so an errand is not chosen only to end at once for lack of
 * fitness. FightMemory has to observe play before the failure screen, because the fights it marks
 * as lost are those last seen running.
 */
#include "app/bot/fight_goal.h"

#include <algorithm>
#include <limits>

namespace app::bot {
namespace {

// Health at or above this share counts as full (regeneration may stop a hair short of it).
constexpr float kFullHealth = 0.98f;
// Seconds of game time a lost fight is passed over.
constexpr double kAfterDefeat = 180.0;
// Walked round with this much room beyond a trigger's rim (world units).
constexpr float kTriggerMargin = 0.5f;

const Fight* FightOf(const Goal& goal, const WorldView& view) {
    for (const Fight& fight : view.combat.fights) {
        if (fight.uid == goal.place) {
            return &fight;
        }
    }
    return nullptr;
}

bool Skipped(glm::vec2 position, const std::vector<glm::vec2>& skipped) {
    for (glm::vec2 place : skipped) {
        if (glm::distance(place, position) < 0.01f) {
            return true;
        }
    }
    return false;
}

}  // namespace

bool FitToFight(const Combat& combat) {
    // With health at 0.5 the side is unfit while recovery runs and fit when it does not; at 0.99
    // with one ally down the same rule applies.
    const bool whole = combat.playerHealth >= kFullHealth && combat.alliesDown == 0;
    return whole || !combat.playerRecovering;
}

std::optional<Goal> ChooseFight(const WorldView& view, const std::vector<glm::vec2>& skipped) {
    // A level without gates gives false here, so no fight is chosen in it.
    const bool campStarted = std::any_of(view.gates.begin(), view.gates.end(),
                                         [](const Gate& gate) { return !gate.locked; });
    if (!campStarted || !FitToFight(view.combat) || view.combat.held) {
        return std::nullopt;
    }
    const Fight* nearest = nullptr;
    float best = std::numeric_limits<float>::max();
    for (const Fight& fight : view.combat.fights) {
        const float distance = glm::distance(fight.position, view.player.position);
        // A running fight is no candidate, since FightFinished would end its errand at once.
        if (!fight.running && !Skipped(fight.position, skipped) && distance < best) {
            best = distance;
            nearest = &fight;
        }
    }
    if (nearest == nullptr) {
        return std::nullopt;
    }
    Goal goal;
    goal.kind = Goal::Kind::Fight;
    goal.place = nearest->uid;
    goal.position = nearest->position;
    goal.radius = nearest->radius;
    return goal;
}

bool FightFinished(const Goal& goal, const WorldView& view) {
    const Fight* fight = FightOf(goal, view);
    return fight == nullptr || fight->running || view.combat.held || !FitToFight(view.combat);
}

void FightMemory::Observe(const WorldView& view) {
    if (view.screen == Screen::RoundFailed) {
        // A fight lost at 100 seconds is kept until 280.
        for (const Fight& fight : _running) {
            _lost.emplace_back(fight.position, view.time + kAfterDefeat);
        }
        // The failure screen can last many frames; emptying the list makes each defeat count once.
        _running.clear();
        return;
    }
    // Other screens leave the running fights as they were, so a screen between play and failure
    // does not lose them.
    if (view.screen != Screen::Gameplay) {
        return;
    }
    _running.clear();
    for (const Fight& fight : view.combat.fights) {
        if (fight.running) {
            _running.push_back(fight);
        }
    }
}

std::vector<glm::vec2> FightMemory::Lost(double now) const {
    std::vector<glm::vec2> places;
    for (const auto& [place, until] : _lost) {
        if (until > now) {
            places.push_back(place);
        }
    }
    return places;
}

std::vector<Circle> FightsToAvoid(const WorldView& view, const Goal& goal) {
    std::vector<Circle> triggers;
    for (const Fight& fight : view.combat.fights) {
        // For an errand of another kind no fight is exempt, even if its uid equals the place's
        // name.
        if (goal.kind != Goal::Kind::Fight || fight.uid != goal.place) {
            triggers.push_back({fight.position, fight.radius + kTriggerMargin});
        }
    }
    return triggers;
}

}  // namespace app::bot
