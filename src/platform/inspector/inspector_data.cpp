/*
 * Turns live engine state into plain rows and trees that can be drawn later without going back to
 * the engine. JSON from the world dump and from the reflected component dumps goes through
 * FieldRows, which recurses by way of AppendRows for nested values and ends in ValueText for
 * leaves. Preferences make no rows and only have their texts shortened. FrameTimes stands apart
 * from this path as a ring buffer of frame durations.
 */
#include "platform/inspector/inspector_data.h"

#include <algorithm>
#include <typeindex>

#include <fmt/format.h>

#include "platform/reflect/type_registry.h"

namespace platform {
namespace {

// Texts of content can be long (an inventory's JSON): a row shows their start.
constexpr size_t kMaxValueLength = 160;

// Vectors, colours and quaternions: a short list of numbers, shown on one row.
constexpr size_t kMaxInlineNumbers = 4;

// Integers keep all their digits; floats are cut to six significant ones, so a float 0.1 stored as
// the double 0.10000000149011612 reads 0.1.
std::string NumberText(const nlohmann::json& value) {
    if (!value.is_number_float()) {
        return value.dump();
    }
    const double number = value.get<double>();
    return number == 0.0 ? "0" : fmt::format("{:.6g}", number);  // no "-0"
}

bool IsShortVector(const nlohmann::json& value) {
    // A list of one number is not a vector: it stays a list with its own "[0]" row.
    if (!value.is_array() || value.size() < 2 || value.size() > kMaxInlineNumbers) {
        return false;
    }
    for (const nlohmann::json& element : value) {
        if (!element.is_number()) {
            return false;
        }
    }
    return true;
}

std::string ValueText(const nlohmann::json& value) {
    std::string text;
    if (value.is_string()) {
        text = value.get<std::string>();
    } else if (value.is_number()) {
        text = NumberText(value);
    } else if (IsShortVector(value)) {
        for (const nlohmann::json& element : value) {
            // Empty text marks the first element, so [1, 2.5] grows as "(1", then "(1, 2.5", and
            // is closed after the loop.
            text += (text.empty() ? "(" : ", ") + NumberText(element);
        }
        text += ")";
    } else {
        // Booleans, null and empty containers end here and read true, null, {} or [].
        text = value.dump();
    }
    if (text.size() > kMaxValueLength) {
        text = text.substr(0, kMaxValueLength) + "...";
    }
    return text;
}

void AppendRows(const std::string& name, const nlohmann::json& value, int depth,
                std::vector<FieldRow>& rows) {
    // Empty containers take the other branch, so they show as {} or [] and not as a heading with
    // nothing under it.
    if (value.is_structured() && !value.empty() && !IsShortVector(value)) {
        rows.push_back({name, "", depth});
        // Recursion adds the depth: {"items":[{"n":5}]} gives "items" at 0, "[0]" at 1 and "n"
        // with 5 at 2.
        std::vector<FieldRow> inner = FieldRows(value, depth + 1);
        rows.insert(rows.end(), inner.begin(), inner.end());
    } else {
        rows.push_back({name, ValueText(value), depth});
    }
}

}  // namespace

// Null gives no rows and a bare scalar one row called "value". An array passed in directly is
// split into indexed rows even when it is a short vector, because that test is made in AppendRows.
std::vector<FieldRow> FieldRows(const nlohmann::json& fields, int depth) {
    std::vector<FieldRow> rows;
    if (fields.is_object()) {
        for (const auto& [name, value] : fields.items()) {
            AppendRows(name, value, depth, rows);
        }
    } else if (fields.is_array()) {
        for (size_t i = 0; i < fields.size(); ++i) {
            AppendRows("[" + std::to_string(i) + "]", fields[i], depth, rows);
        }
    } else if (!fields.is_null()) {
        rows.push_back({"value", ValueText(fields), depth});
    }
    return rows;
}

std::vector<EntityView> GatherEntities(const ecs::World& world) {
    std::vector<EntityView> entities;
    for (const nlohmann::json& entity : world.Dump()) {
        // The entity is const here, and operator[] on a const JSON object requires the key to
        // exist, so the dump has to supply both "id" and "components".
        EntityView view{world.Name(), entity["id"].get<std::string>(), {}};
        for (const auto& [name, fields] : entity["components"].items()) {
            view.components.push_back({name, FieldRows(fields)});
        }
        entities.push_back(std::move(view));
    }
    return entities;
}

SceneNodeView GatherNode(const SceneObject& object) {
    SceneNodeView node{object.Name(), object.ActiveInHierarchy(), {}, {}};
    for (const auto& component : object.Components()) {
        if (component->IsDestroyed()) {
            continue;
        }
        // typeid on the dereferenced component gives its dynamic type, the key of the registry. A
        // type that is not registered still appears by name, without rows.
        const auto* type = reflect::TypeRegistry::Find(std::type_index(typeid(*component)));
        node.components.push_back({component->TypeName(), type ? FieldRows(type->dump(*component))
                                                               : std::vector<FieldRow>{}});
    }
    for (const auto& child : object.Children()) {
        // Skipping a destroyed child leaves out its whole subtree.
        if (!child->IsDestroyed()) {
            node.children.push_back(GatherNode(*child));
        }
    }
    return node;
}

std::vector<ecs::Systems::TimingRow> GatherTimings() {
    std::vector<ecs::Systems::TimingRow> rows;
    for (const ecs::Systems* root : ecs::Systems::Roots()) {
        root->AppendTimings(rows);
    }
    return rows;
}

std::vector<std::pair<std::string, std::string>> GatherPreferences(const PreferenceStore& store) {
    std::vector<std::pair<std::string, std::string>> entries = store.Entries();
    for (auto& entry : entries) {
        // Only the local list is shortened; keys stay whole.
        entry.second = ValueText(entry.second);
    }
    return entries;
}

// While the ring fills, _next stays 0. Once it is full, _next is the oldest slot, which is
// overwritten before the index moves on.
void FrameTimes::Add(float seconds) {
    if (_ring.size() < kCapacity) {
        _ring.push_back(seconds);
        return;
    }
    _ring[_next] = seconds;
    _next = (_next + 1) % kCapacity;
}

// Joins the part from _next to the end with the part before it: with _next at 3, slots 3 to 239
// come first, then 0 to 2. While filling, the second part is empty.
std::vector<float> FrameTimes::Values() const {
    std::vector<float> values(_ring.begin() + static_cast<std::ptrdiff_t>(_next), _ring.end());
    values.insert(values.end(), _ring.begin(), _ring.begin() + static_cast<std::ptrdiff_t>(_next));
    return values;
}

float FrameTimes::Latest() const {
    if (_ring.empty()) {
        return 0.0f;
    }
    // Adding kCapacity before subtracting keeps the unsigned index from wrapping: with _next at 0
    // the newest slot is 239.
    return _ring.size() < kCapacity ? _ring.back() : _ring[(_next + kCapacity - 1) % kCapacity];
}

float FrameTimes::Largest() const {
    return _ring.empty() ? 0.0f : *std::max_element(_ring.begin(), _ring.end());
}

}  // namespace platform
