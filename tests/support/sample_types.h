/*
 * Sample types for tests of named fields, references and type registration. A type lists its
 * fields in a Fields() template that passes a name and a mutable reference to a visitor, so one
 * list can serve visitors that read and visitors that write. Nested structs and asset references
 * are described the same way, and RegisterSampleTypes() has to run before the types can be found
 * by name.
 */
#pragma once

#include <string>
#include <vector>

#include "platform/core/asset_ref.h"
#include "platform/core/color.h"
#include "platform/core/object.h"
#include "platform/ecs/entity.h"
#include "platform/reflect/fields.h"
#include "platform/reflect/type_registry.h"
#include "platform/scene/scene_component.h"
#include "platform/scene/scene_object.h"

namespace testing_support {

enum class SampleKind { Money = 0, Supplies = 1 };

}  // namespace testing_support

// Sits between the two namespace blocks because a specialization must be declared in a namespace
// that encloses its template. It gives the text names of the enum's values.
template <>
struct platform::reflect::EnumEntries<testing_support::SampleKind> {
    static constexpr std::pair<testing_support::SampleKind, const char*> entries[] = {
        {testing_support::SampleKind::Money, "Money"},
        {testing_support::SampleKind::Supplies, "Supplies"}};
};

namespace testing_support {

// A config asset with a reference to another asset.
class SampleConfig : public platform::Object {
public:
    float value = 0.0f;
    // Refers to its own type, so configs can be linked into a chain.
    platform::AssetRef<SampleConfig> next;

    template <class V>
    void Fields(V& v) {
        v("value", value);
        v("next", next);
    }
};

// A plain struct, not registered by name; it is reached through the stages list of
// SampleComponent.
struct SampleStage {
    float percent = 0.0f;
    std::vector<platform::Ref<platform::SceneObject>> objects;

    template <class V>
    void Fields(V& v) {
        v("percent", percent);
        v("objects", objects);
    }
};

// A scene component with a field of every designer-data kind.
class SampleComponent : public platform::SceneComponent {
public:
    // Several defaults here are not zero or empty, so a field left untouched can be told from one
    // that was set to zero.
    int count = 1;
    float speed = 2.0f;
    bool flag = false;
    std::string label = "default";
    SampleKind kind = SampleKind::Money;
    glm::vec3 offset{0.0f};
    // glm takes w first, so this is the identity rotation.
    glm::quat turn{1, 0, 0, 0};
    platform::Color tint;
    std::vector<int> numbers;
    std::vector<SampleStage> stages;
    platform::Ref<platform::SceneObject> target;
    platform::Ref<SampleComponent> peer;
    platform::AssetRef<SampleConfig> config;
    platform::Ref<platform::Object> anything;
    platform::ecs::Entity entity;  // run-time state only

    template <class V>
    void Fields(V& v) {
        v("count", count);
        v("speed", speed);
        v("flag", flag);
        v("label", label);
        v("kind", kind);
        v("offset", offset);
        v("turn", turn);
        v("tint", tint);
        v("numbers", numbers);
        v("stages", stages);
        v("target", target);
        v("peer", peer);
        v("config", config);
        v("anything", anything);
        // Goes through State() and not the call operator, so a visitor can treat run-time values
        // apart from designer data. A visitor used here must provide both.
        v.State("entity", entity);
    }
};

// A component without declared fields.
class PlainComponent : public platform::SceneComponent {};

// Inline, so that several test sources can include this header without duplicate definitions.
inline void RegisterSampleTypes() {
    platform::reflect::TypeRegistry::Register<SampleConfig>("SampleConfig");
    platform::reflect::TypeRegistry::Register<SampleComponent>("SampleComponent");
    platform::reflect::TypeRegistry::Register<PlainComponent>("PlainComponent");
}

}  // namespace testing_support
