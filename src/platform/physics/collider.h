#pragma once

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/geometry.h"
#include "platform/reflect/fields.h"
#include "platform/scene/scene_component.h"

class b2Fixture;

namespace platform {

class PhysicsBody;
class PhysicsWorld;

// A collision volume on a scene object. It belongs to the nearest PhysicsBody on its object or
// an ancestor; without one it is static. Physics runs on the ground plane (x, z); volumes
// extend along y only for their 3D bounds. Sizes are scaled by the object's lossy scale.
class Collider : public SceneComponent {
public:
    bool isTrigger = false;
    glm::vec3 center{0.0f};
    std::string layer = "Default";

    template <class V>
    void Fields(V& v) {
        v("isTrigger", isTrigger);
        v("center", center);
        v("layer", layer);
    }

    // World-space axis-aligned box around the volume.
    virtual Bounds GetBounds() const = 0;
    // The numbers that define the shape; a change rebuilds it at the next physics step.
    virtual glm::vec4 ShapeParameters() const = 0;
    // The body it moves with, or null when static.
    PhysicsBody* AttachedBody() const { return _body; }
    glm::vec3 WorldCenter() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;
    PhysicsBody* _body = nullptr;
    std::vector<b2Fixture*> _fixtures;
    // What the fixtures were built from.
    glm::vec3 _builtScale{1.0f};
    glm::vec4 _builtShape{0.0f};
    glm::vec3 _builtCenter{0.0f};
    bool _builtTrigger = false;
    std::string _builtLayer;
    bool _registered = false;
};

class SphereCollider final : public Collider {
public:
    float radius = 0.5f;

    template <class V>
    void Fields(V& v) {
        Collider::Fields(v);
        v("radius", radius);
    }
    // Radius times the largest absolute component of the lossy scale.
    float ScaledRadius() const;
    Bounds GetBounds() const override;
    glm::vec4 ShapeParameters() const override { return {radius, 0.0f, 0.0f, 0.0f}; }
};

class BoxCollider final : public Collider {
public:
    glm::vec3 size{1.0f};

    template <class V>
    void Fields(V& v) {
        Collider::Fields(v);
        v("size", size);
    }
    glm::vec3 ScaledSize() const;
    Bounds GetBounds() const override;
    glm::vec4 ShapeParameters() const override { return {size, 0.0f}; }
};

class CapsuleCollider final : public Collider {
public:
    float radius = 0.5f;
    float height = 2.0f;
    int direction = 1;  // axis of the capsule: 0 = x, 1 = y (upright), 2 = z

    template <class V>
    void Fields(V& v) {
        Collider::Fields(v);
        v("radius", radius);
        v("height", height);
        v("direction", direction);
    }
    float ScaledRadius() const;
    float ScaledHeight() const;
    Bounds GetBounds() const override;
    glm::vec4 ShapeParameters() const override {
        return {radius, height, static_cast<float>(direction), 0.0f};
    }
};

}  // namespace platform
