/*
 * Turns the running game into one JSON snapshot. DumpWorld flattens the entities of the live ECS
 * worlds into one list, then walks the root objects of the loaded scenes and adds the clock and
 * the audio, vibration and analytics counters. Each root goes through DumpObject, which calls
 * itself for the children, so a scene becomes nested trees. Destroyed objects and components that
 * their owners still hold are left out at each level.
 */
#include "app/world_dump.h"

#include <typeindex>

#include "platform/analytics/analytics.h"
#include "platform/device/vibration.h"
#include "platform/ecs/world.h"
#include "platform/reflect/type_registry.h"

namespace app {

nlohmann::json DumpObject(const platform::SceneObject& object) {
    glm::vec3 position = object.GetTransform().Position();
    nlohmann::json components = nlohmann::json::array();
    nlohmann::json fields = nlohmann::json::array();
    for (const auto& component : object.Components()) {
        if (!component->IsDestroyed()) {
            components.push_back(component->TypeName());
            const auto* type =
                platform::reflect::TypeRegistry::Find(std::type_index(typeid(*component)));
            // Entry i here belongs to entry i of "components". An unregistered type still gets an
            // empty object, because skipping it would shift the entries after it.
            fields.push_back(type ? type->dump(*component) : nlohmann::json::object());
        }
    }
    nlohmann::json children = nlohmann::json::array();
    for (const auto& child : object.Children()) {
        // Skipping a destroyed child drops its whole subtree, since the recursion never gets below
        // it.
        if (!child->IsDestroyed()) {
            children.push_back(DumpObject(*child));
        }
    }
    return {{"name", object.Name()},
            {"active", object.ActiveSelf()},
            {"activeInHierarchy", object.ActiveInHierarchy()},
            {"position", {position.x, position.y, position.z}},
            {"components", components},
            {"fields", fields},
            {"children", children}};
}

nlohmann::json DumpWorld(platform::Runtime& runtime) {
    nlohmann::json entities = nlohmann::json::array();
    for (const platform::ecs::World* world : platform::ecs::World::Live()) {
        for (nlohmann::json& entity : world->Dump()) {
            entity["world"] = world->Name();
            entities.push_back(std::move(entity));
        }
    }
    nlohmann::json objects = nlohmann::json::array();
    for (const platform::Scene* scene : runtime.Scenes().LoadedScenes()) {
        for (const auto& root : scene->Roots()) {
            if (root->IsDestroyed()) {
                continue;
            }
            nlohmann::json node = DumpObject(*root);
            // Only roots carry the scene name; a nested object belongs to the scene of its root.
            node["scene"] = scene->Name();
            objects.push_back(std::move(node));
        }
    }
    const platform::TimeState& time = runtime.Clock();
    // Per request: how often it was asked for and how often its effect was played.
    nlohmann::json sounds = nlohmann::json::object();
    platform::Audio& audio = runtime.GetAudio();
    // The cast needs the SoundRequest values to run from 0 to kSoundRequestCount - 1 without gaps.
    for (int i = 0; i < platform::kSoundRequestCount; ++i) {
        const auto request = static_cast<platform::SoundRequest>(i);
        sounds[std::string(platform::SoundRequestName(request))] = {
            {"requested", audio.RequestCount(request)}, {"played", audio.PlayCount(request)}};
    }
    return {{"frame", time.frameCount},
            {"time", time.time},
            {"unscaledTime", time.unscaledTime},
            {"device",
             {{"vibrations", platform::Vibration::Count()},
              {"analyticsEvents", platform::Analytics::SentCount()},
              {"audioDevice", audio.Device().Name()},
              {"musicPlaying", audio.MusicPlaying()},
              {"sounds", sounds}}},
            {"entities", entities},
            {"objects", objects}};
}

}  // namespace app
