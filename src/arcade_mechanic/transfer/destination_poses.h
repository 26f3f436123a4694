#pragma once

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "platform/scene/scene_object.h"

namespace Modules::ArcadeIdleMechanic {

// Where a flight's destination stands this frame: its world position and Euler angles.
struct DestinationPose {
    glm::vec3 Position{0.0f};
    glm::vec3 EulerAngles{0.0f};
};

// The poses of one frame's destinations, each read from its transform the first time a unit
// asks for it and shared by every other unit flying to the same place. An open-addressed table
// by object; a slot counts as empty unless stamped with the current frame, so starting a frame
// clears nothing.
class DestinationPoses {
public:
    // Forgets the last frame's poses and makes room for `destinations` without growing.
    void BeginFrame(size_t destinations);
    DestinationPose Of(const platform::SceneObject& destination);
    // Distinct destinations read this frame.
    size_t Count() const { return _poses.size(); }

private:
    struct Slot {
        const platform::SceneObject* destination = nullptr;
        uint32_t frame = 0;  // the frame that filled the slot; 0: never
        uint32_t pose = 0;   // index into _poses
    };

    void Resize(size_t destinations);
    size_t Home(const platform::SceneObject* destination) const;

    std::vector<Slot> _slots;  // a power of two in size, at most half full
    std::vector<DestinationPose> _poses;
    uint32_t _frame = 0;
};

}  // namespace Modules::ArcadeIdleMechanic
