/*
 * Chooses the next errand by trying sources in a fixed order and taking the first that yields a
 * goal: an upgrade, a gate that can take a full instalment, serving, a chest, stocking, dumping,
 * gathering and last a fallback. The gates to pay are listed and sorted once, and that order also
 * steers gathering and the fallback. Places in `skipped` are left out of the candidates at each
 * step. Helpers pass pointers into the view, which must outlive the call, while the returned goal
 * holds copies.
 */
#include "app/bot/goal_chooser.h"

#include <algorithm>

#include "app/bot/chest_goal.h"
#include "app/bot/serve_goal.h"
#include "app/bot/store_errand.h"

namespace app::bot {
namespace {

struct Want {
    int kind;
    int amount;  // units to hold (the wallet's balance for money)
};

bool Skipped(const std::vector<glm::vec2>& skipped, glm::vec2 position) {
    return std::any_of(skipped.begin(), skipped.end(),
                       [&](glm::vec2 p) { return glm::distance(p, position) < 0.01f; });
}

// The listed kinds are what a Take zone hands out and what a Put zone or a bin accepts. Being
// listed says nothing about stock or room, which callers test separately.
bool Gives(const Zone& zone, int kind) {
    return std::find(zone.kinds.begin(), zone.kinds.end(), kind) != zone.kinds.end();
}

Goal GoalAt(Goal::Kind kind, const std::string& place, glm::vec2 position, float radius) {
    Goal goal;
    goal.kind = kind;
    goal.place = place;
    goal.position = position;
    goal.radius = radius;
    return goal;
}

// Gates still to pay, the cheapest (then the nearest) first.
std::vector<const Gate*> GatesToPay(const WorldView& view, const std::vector<glm::vec2>& skipped) {
    std::vector<const Gate*> gates;
    for (const Gate& gate : view.gates) {
        if (gate.locked && !gate.unlocking && gate.remaining > 0 &&
            !Skipped(skipped, gate.position)) {
            gates.push_back(&gate);
        }
    }
    const glm::vec2 from = view.player.position;
    // A gate with 20 remaining comes before one with 50 however far away it is; distance only
    // settles equal prices, and the stable sort keeps the view's order when both are equal.
    std::stable_sort(gates.begin(), gates.end(), [&](const Gate* a, const Gate* b) {
        if (a->remaining != b->remaining) {
            return a->remaining < b->remaining;
        }
        return glm::distance(from, a->position) < glm::distance(from, b->position);
    });
    return gates;
}

Goal PayGoal(const Gate& gate) {
    Goal goal = GoalAt(Goal::Kind::Pay, gate.name, gate.position, gate.radius);
    goal.resource = gate.kind;
    return goal;
}

// The nearest open zone of a use that passes `accept`, or null.
template <class Accept>
const Zone* NearestZone(const WorldView& view, ZoneUse use, const std::vector<glm::vec2>& skipped,
                        Accept accept) {
    const Zone* best = nullptr;
    float bestDistance = 0.0f;
    for (const Zone& zone : view.zones) {
        // `accept` runs last, so it sees only open zones of the wanted use that are not passed
        // over.
        if (zone.use != use || !zone.open || Skipped(skipped, zone.position) || !accept(zone)) {
            continue;
        }
        const float distance = glm::distance(view.player.position, zone.position);
        if (best == nullptr || distance < bestDistance) {
            best = &zone;
            bestDistance = distance;
        }
    }
    return best;
}

// All three conditions must hold for the same kind, matching the test that ends a Stock errand, so
// a storage chosen by this is not finished on arrival unless something has changed.
bool CanPut(const Zone& zone, const Player& player, int kind) {
    return Gives(zone, kind) && Count(zone.room, kind) > 0 && Count(player.carried, kind) > 0;
}

Goal StockGoal(const WorldView& view, const std::vector<glm::vec2>& skipped) {
    const Zone* zone = NearestZone(view, ZoneUse::Put, skipped, [&](const Zone& z) {
        return std::any_of(z.kinds.begin(), z.kinds.end(),
                           [&](int kind) { return CanPut(z, view.player, kind); });
    });
    return zone ? GoalAt(Goal::Kind::Stock, zone->name, zone->position, zone->radius) : Goal{};
}

// Carried kinds that no gate to pay and no open storage for clients takes.
std::vector<int> UnwantedKinds(const WorldView& view, const std::vector<const Gate*>& gates) {
    // The gates given here already exclude those passed over, so a kind wanted only by such a gate
    // counts as unwanted for now.
    std::vector<int> kinds;
    for (const auto& carried : view.player.carried) {
        // A copy: clang 14 cannot capture a structured binding in the lambdas below.
        const int kind = carried.first;
        if (carried.second <= 0 || kind == kMoney) {
            // Money is left out, so it can never be dumped.
            continue;
        }
        const bool paid = std::any_of(gates.begin(), gates.end(),
                                      [&](const Gate* gate) { return gate->kind == kind; });
        // Room is not asked for: a storage that is full at the moment still protects its kinds
        // from the bin.
        const bool stocked = std::any_of(view.zones.begin(), view.zones.end(), [&](const Zone& z) {
            return z.use == ZoneUse::Put && z.open && Gives(z, kind);
        });
        if (!paid && !stocked) {
            kinds.push_back(kind);
        }
    }
    return kinds;
}

Goal DumpGoal(const WorldView& view, const std::vector<const Gate*>& gates,
              const std::vector<glm::vec2>& skipped) {
    const std::vector<int> unwanted = UnwantedKinds(view, gates);
    // A bin qualifies when it has room for at least one of the unwanted kinds; with nothing
    // unwanted, none does.
    const Zone* bin = NearestZone(view, ZoneUse::Bin, skipped, [&](const Zone& z) {
        return std::any_of(unwanted.begin(), unwanted.end(),
                           [&](int kind) { return Gives(z, kind) && Count(z.room, kind) > 0; });
    });
    if (bin == nullptr) {
        return {};
    }
    Goal goal = GoalAt(Goal::Kind::Dump, bin->name, bin->position, bin->radius);
    // The goal lists each unwanted kind this bin accepts, not just the one that made it qualify,
    // so one stop can clear several.
    for (int kind : unwanted) {
        if (Gives(*bin, kind)) {
            goal.kinds.push_back(kind);
        }
    }
    return goal;
}

// What to collect, most wanted first: each gate's price, then the room of storages for clients.
std::vector<Want> Wants(const WorldView& view, const std::vector<const Gate*>& gates) {
    std::vector<Want> wants;
    // The first want for a kind stands and later ones are ignored, not summed. With gates asking
    // 30 and 80 of one kind, the want is 30; the 80 gets its turn once the cheaper gate is off the
    // list.
    auto add = [&](int kind, int amount) {
        auto known = std::find_if(wants.begin(), wants.end(),
                                  [&](const Want& want) { return want.kind == kind; });
        if (known == wants.end()) {
            wants.push_back({kind, amount});
        }
    };
    for (const Gate* gate : gates) {
        add(gate->kind, gate->remaining);
    }
    for (const Zone& zone : view.zones) {
        if (zone.use == ZoneUse::Put && zone.open) {
            for (int kind : zone.kinds) {
                // The amount is a total to hold. Carrying 3 with room for 5 more gives 8; a full
                // storage gives just what is carried, which asks for nothing extra.
                add(kind, Count(view.player.carried, kind) + Count(zone.room, kind));
            }
        }
    }
    return wants;
}

// Where to collect a kind: the nearest place holding the whole need, else the one holding most
// (nearest first), else the nearest one that is being refilled.
const Zone* CollectPlace(const WorldView& view, int kind, int need,
                         const std::vector<glm::vec2>& skipped) {
    auto gives = [&](const Zone& zone) { return Gives(zone, kind); };
    // `need` is the missing part, not the whole target. An endless zone passes whatever it holds
    // now.
    const Zone* enough = NearestZone(view, ZoneUse::Take, skipped, [&](const Zone& zone) {
        return gives(zone) && (zone.endless || Count(zone.held, kind) >= need);
    });
    if (enough != nullptr) {
        return enough;
    }
    const Zone* most = nullptr;
    for (const Zone& zone : view.zones) {
        if (zone.use != ZoneUse::Take || !zone.open || !gives(zone) ||
            Skipped(skipped, zone.position) || Count(zone.held, kind) <= 0) {
            continue;
        }
        if (most == nullptr || Count(zone.held, kind) > Count(most->held, kind)) {
            most = &zone;
        }
    }
    if (most != nullptr) {
        return most;
    }
    // Reached when no candidate holds a single unit: the bot goes to wait where the kind will come
    // back.
    return NearestZone(view, ZoneUse::Take, skipped,
                       [&](const Zone& zone) { return gives(zone) && zone.refilled; });
}

Goal CollectGoal(const Zone& zone, int kind, int target) {
    Goal goal = GoalAt(Goal::Kind::Collect, zone.name, zone.position, zone.radius);
    goal.resource = kind;
    goal.target = target;
    return goal;
}

Goal GatherGoal(const WorldView& view, const std::vector<const Gate*>& gates,
                const std::vector<glm::vec2>& skipped) {
    for (const Want& want : Wants(view, gates)) {
        const int have = Available(view.player, want.kind);
        // A want already met, or one the player has no room for, gives way to the next.
        if (have >= want.amount || Count(view.player.room, want.kind) <= 0) {
            continue;
        }
        // With 50 wanted and 20 available, the place is sought for the missing 30, but the goal's
        // target is 50 because Finished compares it with the total. When no place is found the
        // loop goes on to the next want.
        if (const Zone* zone = CollectPlace(view, want.kind, want.amount - have, skipped)) {
            return CollectGoal(*zone, want.kind, want.amount);
        }
    }
    return {};
}

// Nothing better to do: pay any gate something, else take money wherever there is some.
Goal FallbackGoal(const WorldView& view, const std::vector<const Gate*>& gates,
                  const std::vector<glm::vec2>& skipped) {
    // No gate could be paid a full instalment by now, so any amount above zero will do, and the
    // cheapest gate with something to give it is taken.
    for (const Gate* gate : gates) {
        if (Available(view.player, gate->kind) > 0) {
            return PayGoal(*gate);
        }
    }
    if (Count(view.player.room, kMoney) > 0) {
        const Zone* zone = NearestZone(view, ZoneUse::Take, skipped, [&](const Zone& z) {
            return Gives(z, kMoney) && (z.endless || Count(z.held, kMoney) > 0);
        });
        if (zone != nullptr) {
            // The target is the wallet plus what lies there: 40 held and 25 waiting make 65, so
            // the errand ends when the pile is taken.
            return CollectGoal(*zone, kMoney, view.player.money + Count(zone->held, kMoney));
        }
    }
    return {};
}

}  // namespace

Goal ChooseGoal(const WorldView& view, const std::vector<glm::vec2>& skipped) {
    // An upgrade makes every later errand quicker, so it comes first once it is affordable.
    if (Goal shop = ShopGoal(view, skipped); shop.kind != Goal::Kind::None) {
        return shop;
    }
    const std::vector<const Gate*> gates = GatesToPay(view, skipped);
    for (const Gate* gate : gates) {
        // The threshold is one instalment, but at least 1 and at most what is left: an instalment
        // of 10 with 4 remaining needs 4, and an instalment of 0 needs 1. The first gate in price
        // order that meets it wins, so a dearer gate is paid when the cheaper one's kind is short.
        if (Available(view.player, gate->kind) >=
            std::min(std::max(gate->instalment, 1), gate->remaining)) {
            return PayGoal(*gate);
        }
    }
    // From here each step runs only while the goal is still empty, so the order of these blocks is
    // the order of priority.
    Goal goal = ServeGoal(view, skipped);
    if (goal.kind == Goal::Kind::None) {
        goal = ChooseChest(view, skipped);
    }
    if (goal.kind == Goal::Kind::None) {
        goal = StockGoal(view, skipped);
    }
    if (goal.kind == Goal::Kind::None) {
        goal = DumpGoal(view, gates, skipped);
    }
    if (goal.kind == Goal::Kind::None) {
        goal = GatherGoal(view, gates, skipped);
    }
    if (goal.kind == Goal::Kind::None) {
        goal = FallbackGoal(view, gates, skipped);
    }
    return goal;
}

}  // namespace app::bot
