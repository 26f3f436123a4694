#pragma once

#include <functional>
#include <string>

#include <glm/glm.hpp>

#include "platform/navigation/navigation_agent.h"
#include "platform/navigation/navigation_obstacle.h"
#include "platform/navigation/navigation_surface.h"
#include "platform/navigation/navigation_world.h"
#include "platform/scene/scene_object.h"
#include "support/runtime_fixture.h"

namespace platform::testing_navigation {

inline glm::vec3 Position(const NavigationAgent& agent) {
    return agent.GetTransform().Position();
}
inline float GroundDistance(glm::vec3 a, glm::vec3 b) {
    return glm::length(glm::vec2(a.x - b.x, a.z - b.z));
}

// A 20 x 20 ground centred on the origin with two boxes: a wall 8 wide across the middle
// (x -4..4 at z = 0) and a block at (6, 5). Agents start south of the wall, destinations are to
// the north, so walking there means going round the wall.
class NavigationFixture : public testing_support::RuntimeFixture {
protected:
    static constexpr float kDt = 1.0f / 60.0f;

    void SetUp() override {
        RuntimeFixture::SetUp();
        BuildLevel();
    }

    void BuildLevel() {
        ground = &AddArea("Ground", {0, 0, 0}, {20, 20});
        wall = &AddBox("Wall", {0, 1, 0}, {8, 2, 1});
        block = &AddBox("Block", {6, 1, 5}, {2, 2, 2});
    }

    NavigationWorld& World() { return Run().Navigation(); }

    SceneObject& AddArea(const std::string& name, glm::vec3 position, glm::vec2 size) {
        SceneObject& object = AddObject(name);
        object.GetTransform().SetPosition(position);
        auto& surface = object.AddComponent<NavigationSurface>();
        surface.source = NavigationSurfaceSource::Area;
        surface.size = size;
        return object;
    }

    SceneObject& AddBox(const std::string& name, glm::vec3 position, glm::vec3 scale) {
        SceneObject& object = AddObject(name);
        object.GetTransform().SetPosition(position);
        object.GetTransform().SetLocalScale(scale);
        object.AddComponent<NavigationObstacle>();
        return object;
    }

    // An agent built while inactive, so its fields are set before it joins the crowd.
    NavigationAgent& AddAgent(const std::string& name, glm::vec3 position,
                              const std::function<void(NavigationAgent&)>& setUp = {}) {
        SceneObject& object = AddObject(name);
        object.SetActive(false);
        object.GetTransform().SetPosition(position);
        auto& agent = object.AddComponent<NavigationAgent>();
        if (setUp) {
            setUp(agent);
        }
        object.SetActive(true);
        return agent;
    }

    // Runs frames until `done` holds or `seconds` pass; returns whether it held. `eachFrame`
    // runs after every frame.
    bool RunUntil(float seconds, const std::function<bool()>& done,
                  const std::function<void()>& eachFrame = {}) {
        for (int frame = 0; frame < static_cast<int>(seconds / kDt); ++frame) {
            Frame(kDt);
            if (eachFrame) {
                eachFrame();
            }
            if (done()) {
                return true;
            }
        }
        return false;
    }

    // Runs until the agent stands still at the end of its path (within the 0.1 that counts as
    // there).
    bool RunUntilArrived(NavigationAgent& agent, float seconds,
                         const std::function<void()>& eachFrame = {}) {
        return RunUntil(
            seconds,
            [&] {
                return agent.RemainingDistance() <= agent.stoppingDistance + 0.15f &&
                       glm::length(agent.Velocity()) < 0.05f;
            },
            eachFrame);
    }

    SceneObject* ground = nullptr;
    SceneObject* wall = nullptr;
    SceneObject* block = nullptr;
};

}  // namespace platform::testing_navigation
