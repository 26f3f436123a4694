#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/reflect/fields.h"
#include "platform/scene/scene_component.h"

class b2Body;

namespace platform {

enum class BodyType { Dynamic = 0, Kinematic = 1, Static = 2 };

// A simulated body on the ground plane. Its position and heading follow its object's
// transform when code moves the transform, and the transform follows the body after each
// physics step (dynamic bodies only).
class PhysicsBody final : public SceneComponent {
public:
    BodyType bodyType = BodyType::Dynamic;
    float mass = 1.0f;
    float linearDamping = 0.0f;
    bool freezeRotation = false;

    template <class V>
    void Fields(V& v) {
        v("bodyType", bodyType);
        v("mass", mass);
        v("linearDamping", linearDamping);
        v("freezeRotation", freezeRotation);
    }

    // Velocity in world space; y is always 0.
    glm::vec3 Velocity() const;
    void SetVelocity(const glm::vec3& velocity);
    // Speed on the ground plane.
    float Speed() const;
    bool IsSimulated() const { return _body != nullptr; }

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;
    b2Body* _body = nullptr;
    glm::vec3 _pendingVelocity{0.0f};
    glm::vec3 _syncedPosition{0.0f};
    float _syncedYaw = 0.0f;
    bool _registered = false;
};

}  // namespace platform

template <>
struct platform::reflect::EnumEntries<platform::BodyType> {
    static constexpr std::pair<platform::BodyType, const char*> entries[] = {
        {platform::BodyType::Dynamic, "Dynamic"},
        {platform::BodyType::Kinematic, "Kinematic"},
        {platform::BodyType::Static, "Static"}};
};
