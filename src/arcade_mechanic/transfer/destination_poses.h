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
// by object whose slots count as empty unless stamped with the current frame, so starting a
// frame clears nothing. It stays small enough to stay in cache: past kMaxShared destinations
// in a frame, the others are read for each unit (as cheap as a first read, never wrong).
class DestinationPoses {
public:
    static constexpr size_t kMaxShared = 512;

    // Forgets the last frame's poses and makes room for `destinations` (more may come).
    void BeginFrame(size_t destinations);
    DestinationPose Of(const platform::SceneObject& destination);
    // How many poses were read from transforms this frame.
    size_t Reads() const { return _reads; }

private:
    struct Slot {
        const platform::SceneObject* destination = nullptr;
        uint32_t frame = 0;  // the frame that filled the slot; 0: never
        DestinationPose pose;
    };

    void Grow();
    size_t Home(const platform::SceneObject* destination) const;
    static DestinationPose Read(const platform::SceneObject& destination);

    std::vector<Slot> _slots;  // a power of two in size, at most half of them filled
    uint32_t _frame = 0;
    size_t _filled = 0;
    size_t _reads = 0;
};

}  // namespace Modules::ArcadeIdleMechanic
