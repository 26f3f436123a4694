/*
 * Turns the tutorial's shown arrows into one goal for the bot. ShownArrows collects the ground
 * points, and LeadsSomewhere drops them all when none marks the end of a step. ErrandAt then
 * gathers the doable errands around each arrow and keeps the one nearest to that arrow, after
 * which GoalAtArrows picks among the arrows by distance to the player. ContinueButton is a
 * separate path that finds where to tap. Goals are worked out from the view passed in, and nothing
 * is remembered between calls.
 */
#include "app/bot/tutorial_guide.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "app/bot/fight_goal.h"
#include "app/bot/scene_search.h"
#include "game/tutorials/tutorial_arrow_component.h"
#include "game/tutorials/tutorial_components.h"
#include "game/tutorials/tutorial_next_step_button.h"
#include "platform/ui/button.h"
#include "platform/ui/rect_transform.h"

namespace app::bot {
namespace {

namespace MV = Modules::MV;

// What stands this near an arrow (world units) is what it points at.
constexpr float kPointedReach = 2.0f;
// How close the bot walks up to a captive: well within any rescue radius.
constexpr float kRescueReach = 1.2f;

Goal GoalAt(Goal::Kind kind, const std::string& place, glm::vec2 position, float radius) {
    Goal goal;
    goal.kind = kind;
    goal.place = place;
    goal.position = position;
    goal.radius = radius;
    return goal;
}

// The reach grows with the place's own radius: a pad of radius 1.5 matches while its centre is
// less than 3.5 units from the arrow.
bool Near(glm::vec2 arrow, glm::vec2 place, float radius) {
    return glm::distance(arrow, place) < kPointedReach + radius;
}

// The errands at the places near an arrow, each with how far its place is from the arrow.
using Candidates = std::vector<std::pair<float, Goal>>;

// A gate is offered as soon as the player has anything of its kind. The amount is not compared
// with what remains, so a gate may be paid in parts.
void AddGate(const WorldView& view, glm::vec2 arrow, Candidates& found) {
    for (const Gate& gate : view.gates) {
        if (!Near(arrow, gate.position, gate.radius) || !gate.locked || gate.unlocking ||
            gate.remaining <= 0 || Available(view.player, gate.kind) <= 0) {
            continue;
        }
        Goal goal = GoalAt(Goal::Kind::Pay, gate.name, gate.position, gate.radius);
        goal.resource = gate.kind;
        found.emplace_back(glm::distance(arrow, gate.position), goal);
    }
}

// Takes the first kind in the zone's list that the player has room for and the zone can give, so
// the list's order decides between kinds.
std::optional<Goal> TakeErrand(const Zone& zone, const Player& player) {
    for (int kind : zone.kinds) {
        const int room = Count(player.room, kind);
        const int held = Count(zone.held, kind);
        // An empty zone still counts when it is endless or refilled, since waiting there can bring
        // something.
        if (room <= 0 || (!zone.endless && held <= 0 && !zone.refilled)) {
            continue;
        }
        Goal goal = GoalAt(Goal::Kind::Collect, zone.name, zone.position, zone.radius);
        goal.resource = kind;
        // The target is the amount to own afterwards. A wallet of 50 at a pad holding 30 aims for
        // 80, and at an empty pad for 51, so the goal is never already met. For other kinds, 2
        // available and room for 3 give 5.
        goal.target =
            kind == kMoney ? player.money + std::max(held, 1) : Available(player, kind) + room;
        return goal;
    }
    return std::nullopt;
}

// One kind that the player carries and the zone has room for is enough. The goal names no
// resource, because the errand is about the zone and not about a single kind.
std::optional<Goal> StockErrand(const Zone& zone, const Player& player) {
    for (int kind : zone.kinds) {
        if (Count(zone.room, kind) > 0 && Count(player.carried, kind) > 0) {
            return GoalAt(Goal::Kind::Stock, zone.name, zone.position, zone.radius);
        }
    }
    return std::nullopt;
}

void AddZone(const WorldView& view, glm::vec2 arrow, Candidates& found) {
    for (const Zone& zone : view.zones) {
        if (!zone.open || !Near(arrow, zone.position, zone.radius)) {
            continue;
        }
        // Stays empty for a zone that is neither for taking nor for putting, and for one where
        // nothing can be moved now.
        std::optional<Goal> goal;
        if (zone.use == ZoneUse::Take) {
            goal = TakeErrand(zone, view.player);
        } else if (zone.use == ZoneUse::Put) {
            goal = StockErrand(zone, view.player);
        }
        if (goal) {
            found.emplace_back(glm::distance(arrow, zone.position), *goal);
        }
    }
}

void AddFight(const WorldView& view, glm::vec2 arrow, Candidates& found) {
    // While fights are held or the bot is unfit, no fight is offered, whatever the arrow points
    // at.
    if (view.combat.held || !FitToFight(view.combat)) {
        return;
    }
    for (const Fight& fight : view.combat.fights) {
        if (!fight.running && Near(arrow, fight.position, fight.radius)) {
            found.emplace_back(glm::distance(arrow, fight.position),
                               GoalAt(Goal::Kind::Fight, fight.uid, fight.position, fight.radius));
        }
    }
}

void AddRescue(const WorldView& view, glm::vec2 arrow, Candidates& found) {
    for (const CivilianSpot& civilian : view.civilians) {
        // A captive has no radius of its own, so it must stand less than 2 units from the arrow.
        // The goals share the place name "civilian", which leaves the position to tell captives
        // apart.
        if (civilian.state == CivilianSpot::State::Captive &&
            Near(arrow, civilian.position, 0.0f)) {
            found.emplace_back(
                glm::distance(arrow, civilian.position),
                GoalAt(Goal::Kind::Rescue, "civilian", civilian.position, kRescueReach));
        }
    }
}

// What the arrow points at: of the places near it that the bot can do something at now, the
// nearest to the arrow.
std::optional<Goal> ErrandAt(const WorldView& view, glm::vec2 arrow) {
    Candidates found;
    AddGate(view, arrow, found);
    AddZone(view, arrow, found);
    AddFight(view, arrow, found);
    AddRescue(view, arrow, found);
    // On equal distances the errand added first wins, so the order of the calls above matters:
    // gate, zone, fight, rescue.
    const auto nearest = std::min_element(
        found.begin(), found.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    if (nearest == found.end()) {
        return std::nullopt;
    }
    return nearest->second;
}

// Whether an arrow points at something that ends a step: a gate still to pay, a fight still to
// win, a captive, or a pad that gives crates. Arrows at the errands on the way (a desk with
// money, a shelf to stock) lead only while one of those is there; otherwise (a level without
// the gate) the tutorial cannot lead anywhere and the economy's choice plays on.
bool LeadsSomewhere(const WorldView& view, const std::vector<glm::vec2>& arrows) {
    for (glm::vec2 arrow : arrows) {
        for (const Gate& gate : view.gates) {
            // Unlike AddGate, this does not ask whether the player can pay. A gate that is still
            // too dear keeps the arrows leading, so errands that earn for it can be chosen.
            if (gate.locked && gate.remaining > 0 && Near(arrow, gate.position, gate.radius)) {
                return true;
            }
        }
        // A running fight, or one the bot is not fit for, counts here too, although AddFight would
        // not offer it.
        for (const Fight& fight : view.combat.fights) {
            if (Near(arrow, fight.position, fight.radius)) {
                return true;
            }
        }
        for (const CivilianSpot& civilian : view.civilians) {
            if (civilian.state == CivilianSpot::State::Captive &&
                Near(arrow, civilian.position, 0.0f)) {
                return true;
            }
        }
        for (const Zone& zone : view.zones) {
            // A pad that gives nothing but money does not count by itself; one other kind in its
            // list is enough.
            const bool crates = std::any_of(zone.kinds.begin(), zone.kinds.end(),
                                            [](int kind) { return kind != kMoney; });
            if (zone.open && zone.use == ZoneUse::Take && crates &&
                Near(arrow, zone.position, zone.radius)) {
                return true;
            }
        }
    }
    return false;
}

}  // namespace

std::optional<Goal> GoalAtArrows(const WorldView& view, const std::vector<glm::vec2>& arrows,
                                 const std::vector<glm::vec2>& skipped) {
    // Also the way out when no arrow is shown, as an empty list leads nowhere.
    if (!LeadsSomewhere(view, arrows)) {
        return std::nullopt;
    }
    std::optional<Goal> best;
    float bestDistance = std::numeric_limits<float>::infinity();
    // A gate that can be paid comes first: paying is what the other errands are for.
    auto rank = [&](const Goal& goal) {
        // The offset puts gates ahead of the rest: a gate 30 units away ranks -970 and beats a
        // shelf 2 units away at 2. Two gates still compare by distance. This holds while distances
        // stay below 1000.
        const float distance = glm::distance(view.player.position, goal.position);
        return goal.kind == Goal::Kind::Pay ? distance - 1000.0f : distance;
    };
    for (glm::vec2 arrow : arrows) {
        std::optional<Goal> goal = ErrandAt(view, arrow);
        const bool passedOver =
            goal && std::any_of(skipped.begin(), skipped.end(), [&](glm::vec2 place) {
                return glm::distance(place, goal->position) < 0.01f;
            });
        // An arrow contributes a single errand, so when that one is passed over the choice falls
        // to the other arrows.
        if (!goal || passedOver) {
            continue;
        }
        const float distance = rank(*goal);
        if (distance < bestDistance) {
            best = goal;
            bestDistance = distance;
        }
    }
    return best;
}

std::optional<glm::vec2> TutorialGuide::ContinueButton() const {
    for (MV::TutorialNextStepButton* button :
         ActiveComponents<MV::TutorialNextStepButton>(_runtime)) {
        const platform::RectTransform* rect = platform::RectTransform::Of(button->GetObject());
        const platform::Button* widget = button->_button.Get();
        // A button without a widget is still accepted; only a widget that refuses presses rules it
        // out.
        if (rect == nullptr || button->NextId() < 0 ||
            (widget != nullptr && !widget->IsInteractable())) {
            continue;
        }
        // The rectangle is x, y, width and height: (100, 40, 200, 60) has its centre at (200, 70).
        const glm::vec4 area = rect->ScreenRect();
        const glm::vec2 point(area.x + area.z / 2.0f, area.y + area.w / 2.0f);
        // The raycast may hit a child of the button, such as its label, so the walk goes up the
        // parents. If it ends without meeting the button, something else takes the press there.
        for (const platform::SceneObject* hit = _runtime.UI().Raycast(point); hit != nullptr;
             hit = hit->Parent()) {
            if (hit == &button->GetObject()) {
                return point;
            }
        }
    }
    return std::nullopt;
}

std::vector<glm::vec2> TutorialGuide::ShownArrows(platform::ecs::World& world) {
    std::vector<glm::vec2> arrows;
    for (platform::ecs::Entity entity : world.Filter<MV::TutorialArrow>().End()) {
        const MV::TutorialArrowComponent* arrow =
            world.Get<MV::TutorialArrow>(entity).Component.Get();
        if (arrow != nullptr && arrow->IsActive()) {
            const glm::vec3 at = arrow->PointedPosition();
            // Height is dropped: the second component of a ground point is world z, as in the
            // positions the arrows are compared with.
            arrows.emplace_back(at.x, at.z);
        }
    }
    return arrows;
}

std::optional<Goal> TutorialGuide::Errand(const WorldView& view, platform::ecs::World* world,
                                          const std::vector<glm::vec2>& skipped) const {
    if (world == nullptr) {
        return std::nullopt;
    }
    return GoalAtArrows(view, ShownArrows(*world), skipped);
}

}  // namespace app::bot
