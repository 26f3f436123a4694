#pragma once

#include <map>
#include <string>
#include <vector>

#include "scenarios/game_process.h"

namespace scenarios {

// The first object of that name anywhere in a world dump, or null.
inline const nlohmann::json* FindNamed(const nlohmann::json& node, const std::string& name) {
    if (node.contains("name") && node["name"] == name) {
        return &node;
    }
    for (const auto& child : node.contains("children") ? node["children"] : node["objects"]) {
        if (const nlohmann::json* found = FindNamed(child, name)) {
            return found;
        }
    }
    return nullptr;
}

// The fields of the first component of `type` on the named object, or null.
inline nlohmann::json NamedFields(const nlohmann::json& dump, const std::string& name,
                                  const std::string& type) {
    const nlohmann::json* object = FindNamed(dump, name);
    const nlohmann::json* fields = object != nullptr ? FieldsOf(*object, type) : nullptr;
    return fields != nullptr ? *fields : nlohmann::json();
}

// How many of a resource kind the named holder counts.
inline int HeldCount(const nlohmann::json& dump, const std::string& holder, int kind) {
    const nlohmann::json inventory = NamedFields(dump, holder, "InventoryComponent");
    const nlohmann::json& counts = inventory["_resourceCountersInInventory"];
    const std::string key = std::to_string(kind);
    return counts.is_object() && counts.contains(key) ? counts[key].get<int>() : 0;
}

// For each pile cell under the object, how many units lie in it, by cell name.
inline std::map<std::string, int> PileCells(const nlohmann::json& node) {
    std::map<std::string, int> cells;
    const std::string name = node["name"];
    if (name.rfind("pileStorageCell", 0) == 0) {
        cells[name] = static_cast<int>(node["children"].size());
    }
    for (const auto& child : node["children"]) {
        for (const auto& [cell, units] : PileCells(child)) {
            cells[cell] = units;
        }
    }
    return cells;
}

// The components of every resource unit entity in a dump.
inline std::vector<const nlohmann::json*> UnitEntities(const nlohmann::json& dump) {
    std::vector<const nlohmann::json*> units;
    for (const auto& entity : dump["entities"]) {
        if (entity["components"].contains("Modules::ArcadeIdleMechanic::ResourceUnit")) {
            units.push_back(&entity["components"]);
        }
    }
    return units;
}

}  // namespace scenarios
