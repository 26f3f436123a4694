/*
 * Compares each view with what earlier ones left in the maps and in _screen, and words only the
 * changes. Every block compares before it stores, so a gate, upgrade or civilian seen for the
 * first time is only remembered and gives no line.
 */
#include "app/bot/milestones.h"

#include <fmt/format.h>

namespace app::bot {
namespace {

// The position tells gates of one name apart: "Shop" at (1.234, 5) becomes "Shop (1.23, 5.00)".
std::string GateKey(const Gate& gate) {
    return fmt::format("{} ({:.2f}, {:.2f})", gate.name, gate.position.x, gate.position.y);
}

}  // namespace

std::string Milestones::At(const std::string& what, double time) {
    return fmt::format("{} at {:.1f} s", what, time);
}

std::vector<std::string> Milestones::Observe(const WorldView& view) {
    std::vector<std::string> lines;
    if (!view.levelSpawned.empty()) {
        lines.push_back(At("level loaded " + view.levelSpawned, view.time));
        // Must come before the gates and civilians are read, or one at the same place in the last
        // level would pass on its old state. _levels stays, since it is keyed by upgrade and not
        // by place.
        _locked.clear();
        _captive.clear();
    }
    for (const Gate& gate : view.gates) {
        const std::string key = GateKey(gate);
        auto known = _locked.find(key);
        if (known != _locked.end() && known->second && !gate.locked) {
            lines.push_back(At("unlocked " + gate.name, view.time));
        }
        _locked[key] = gate.locked;
    }
    for (const Offer& offer : view.store.offers) {
        auto known = _levels.find(offer.upgradeId);
        // A jump from level 2 to 4 between two views gives one line, naming level 4.
        if (known != _levels.end() && offer.level > known->second) {
            lines.push_back(
                At(fmt::format("upgraded {} to level {}", offer.name, offer.level), view.time));
        }
        _levels[offer.upgradeId] = offer.level;
    }
    for (const CivilianSpot& civilian : view.civilians) {
        const std::string key =
            fmt::format("({:.2f}, {:.2f})", civilian.reward.x, civilian.reward.y);
        const bool captive = civilian.state == CivilianSpot::State::Captive;
        auto known = _captive.find(key);
        if (known != _captive.end() && known->second && !captive) {
            lines.push_back(At("rescued a civilian", view.time));
        }
        _captive[key] = captive;
    }
    if (view.screen != _screen) {
        if (view.screen == Screen::Gameplay) {
            lines.push_back(At("round started", view.time));
        } else if (view.screen == Screen::RoundCompleted) {
            lines.push_back(At("round completed", view.time));
        } else if (view.screen == Screen::RoundFailed) {
            lines.push_back(At("round failed", view.time));
        }
        // Stored for screens without a line too, so coming back to gameplay from one of them
        // reports a round start again.
        _screen = view.screen;
    }
    return lines;
}

}  // namespace app::bot
