#pragma once

#include <string>

#include <glm/glm.hpp>

#include "platform/reflect/fields.h"
#include "platform/scene/scene_component.h"

namespace platform {

// A unit that walks on the navigation mesh. All agents move together once per frame (see
// NavigationCrowd), avoiding each other, and their objects' transforms follow: x and z from the
// agent, y left as it is. Disabling the component takes the agent off the mesh and leaves the
// transform alone; enabling it again places it where the transform then is. Moving the
// transform by other means (a knock-back) moves the agent there before its next step.
class NavigationAgent final : public SceneComponent {
public:
    float speed = 3.5f;             // the most it walks, units per second
    float acceleration = 8.0f;      // units per second squared
    float stoppingDistance = 0.0f;  // it stops this far before its destination
    float radius = 0.5f;            // other agents keep this far away
    float height = 2.0f;
    bool updateRotation = true;   // turn the object to face where it walks
    float angularSpeed = 360.0f;  // degrees per second

    template <class V>
    void Fields(V& v) {
        v("speed", speed);
        v("acceleration", acceleration);
        v("stoppingDistance", stoppingDistance);
        v("radius", radius);
        v("height", height);
        v("updateRotation", updateRotation);
        v("angularSpeed", angularSpeed);
    }

    // Walks to the point of the mesh nearest `point`, or as near as it can get when that point
    // cannot be reached. False (and nothing changes) when the agent is not on the mesh or no
    // mesh is anywhere near the point.
    bool SetDestination(const glm::vec3& point);
    // Stops walking (it slows down at its acceleration).
    void ResetPath();
    bool HasDestination() const { return _hasDestination; }
    // The point of the mesh it walks to.
    glm::vec3 Destination() const { return _destination; }

    // Velocity in world space (y is 0); zero when off the mesh or disabled.
    glm::vec3 Velocity() const;
    // Length of the way left to the destination (0 without one).
    float RemainingDistance() const;
    // Whether the agent stands on the mesh; one that is off it does not move.
    bool IsOnMesh() const;
    // Puts the agent (and its object) at the point of the mesh nearest `point`, without a
    // destination. False (and nothing changes) when there is no mesh at the point.
    bool Warp(const glm::vec3& point);
    // Whether a complete path leads from the agent to `point`, which must lie on the mesh.
    bool HasPathTo(const glm::vec3& point) const;

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class NavigationCrowd;

    // What the crowd applied last, to notice changes of the public fields.
    struct Applied {
        float speed = -1.0f;
        float acceleration = -1.0f;
        float radius = -1.0f;
        float height = -1.0f;
    };

    int _crowdIndex = -1;       // slot in the crowd; -1 while off the mesh
    bool _placementDue = true;  // off the mesh: try to place it at the next chance
    glm::vec3 _placementTriedAt{0.0f};
    bool _hasDestination = false;
    glm::vec3 _destination{0.0f};
    bool _arrived = false;           // within the stopping distance: holding still on its path
    float _heldDistance = 0.0f;      // how near the path's end it came to rest
    bool _destinationMoved = false;  // since the last step
    bool _avoiding = true;           // steers round others (not on the last stretch or stopped)
    glm::vec3 _written{0.0f};        // where the crowd last put the transform
    Applied _applied;
    bool _reported = false;
};

}  // namespace platform
