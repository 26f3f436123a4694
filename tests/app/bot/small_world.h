#pragma once

#include <string>

#include "app/bot/world_view.h"

namespace app::bot::testing {

constexpr int kCrates = 1;

// Small worlds for the bot's decisions: the player at the origin, places around it.
inline Zone Desk(const std::string& name, glm::vec2 position, int money, bool refilled = true) {
    Zone zone;
    zone.name = name;
    zone.position = position;
    zone.radius = 1.3f;
    zone.use = ZoneUse::Take;
    zone.kinds = {kMoney};
    if (money > 0) {
        zone.held[kMoney] = money;
    }
    zone.refilled = refilled;
    return zone;
}

inline Zone Shelf(const std::string& name, glm::vec2 position, int crates) {
    Zone zone = Desk(name, position, 0);
    zone.kinds = {kCrates};
    if (crates > 0) {
        zone.held[kCrates] = crates;
    }
    return zone;
}

inline Zone Bin(glm::vec2 position) {
    Zone zone;
    zone.name = "Bin";
    zone.position = position;
    zone.use = ZoneUse::Bin;
    zone.kinds = {kCrates};
    zone.room[kCrates] = 99;
    return zone;
}

// A storage for clients with room for this many crates.
inline Zone Counter(glm::vec2 position, int room) {
    Zone zone;
    zone.name = "Counter";
    zone.position = position;
    zone.use = ZoneUse::Put;
    zone.kinds = {kCrates};
    zone.room[kCrates] = room;
    return zone;
}

inline Gate GateAt(const std::string& name, glm::vec2 position, int kind, int remaining,
                   int instalment) {
    Gate gate;
    gate.name = name;
    gate.position = position;
    gate.radius = 1.2f;
    gate.kind = kind;
    gate.remaining = remaining;
    gate.instalment = instalment;
    return gate;
}

// The player with money in the wallet and crates on the stack, room for `room` more units.
inline Player PlayerWith(int money, int crates, int room = 10) {
    Player player;
    player.present = true;
    player.money = money;
    if (crates > 0) {
        player.carried[kCrates] = crates;
    }
    player.room[kMoney] = 99;
    player.room[kCrates] = room;
    return player;
}

}  // namespace app::bot::testing
