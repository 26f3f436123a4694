#pragma once

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/ecs/systems.h"
#include "platform/ecs/world.h"
#include "platform/prefs/preference_store.h"
#include "platform/scene/scene_object.h"

namespace platform {

// What the inspector shows, gathered from the engine through the same field visitor as the
// world dump: a component's rows are its dumped fields, nested records and lists indented
// under their name, short lists of numbers (vectors, colours) on one row. Plain data, so it is gathered (a few times a second) apart from drawing.
struct FieldRow {
    std::string name;
    std::string value;  // empty for a record or list whose rows follow
    int depth = 0;
};

struct ComponentView {
    std::string name;
    std::vector<FieldRow> fields;
};

struct EntityView {
    std::string world;
    std::string id;
    std::vector<ComponentView> components;
};

struct SceneNodeView {
    std::string name;
    bool active = true;  // in hierarchy
    std::vector<ComponentView> components;
    std::vector<SceneNodeView> children;
};

struct SceneView {
    std::string name;
    std::vector<SceneNodeView> roots;
};

// A dumped value as rows: an object's or array's members one depth further in.
std::vector<FieldRow> FieldRows(const nlohmann::json& fields, int depth = 0);
// Every live entity of `world` with its components' rows, in slot order.
std::vector<EntityView> GatherEntities(const ecs::World& world);
SceneNodeView GatherNode(const SceneObject& object);
// Every root group's timing rows (see Systems::AppendTimings).
std::vector<ecs::Systems::TimingRow> GatherTimings();
std::vector<std::pair<std::string, std::string>> GatherPreferences(const PreferenceStore& store);

// The durations of the last kCapacity frames, oldest first.
class FrameTimes {
public:
    static constexpr size_t kCapacity = 240;

    void Add(float seconds);
    std::vector<float> Values() const;
    float Latest() const;
    float Largest() const;

private:
    std::vector<float> _ring;
    size_t _next = 0;
};

}  // namespace platform
