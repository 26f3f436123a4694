// The chests' pointer through the real executable: at the first level's start the west chest,
// the nearest, is off screen to the left and its pointer sits on the screen's edge on the line
// from the centre to where the chest projects; the south chest's pointer is hidden. Once the
// west chest is opened its pointer goes and the south chest's takes over, again at the edge
// towards it.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include <glm/glm.hpp>

#include "scenarios/game_process.h"
#include "scenarios/scripted_walk.h"

namespace scenarios {
namespace {

// The game scene's camera: pitched 55 degrees down, 60 degrees of vertical view, on the
// 540x960 headless screen.
constexpr float kPitch = 55.0f;
constexpr float kFov = 60.0f;
const glm::vec2 kScreen(540.0f, 960.0f);

glm::vec3 Position(const nlohmann::json& object) {
    const auto& p = object["position"];
    return {p[0].get<float>(), p[1].get<float>(), p[2].get<float>()};
}

// Where the camera at `eye` sees a world point, in pixels from the bottom-left corner.
glm::vec2 Project(glm::vec3 eye, glm::vec3 point) {
    const float pitch = glm::radians(kPitch);
    const glm::vec3 forward(0.0f, -std::sin(pitch), std::cos(pitch));
    const glm::vec3 up(0.0f, std::cos(pitch), std::sin(pitch));
    const glm::vec3 right(1.0f, 0.0f, 0.0f);
    const glm::vec3 d = point - eye;
    const float depth = glm::dot(d, forward);
    const float tanHalf = std::tan(glm::radians(kFov) * 0.5f);
    const glm::vec2 ndc(glm::dot(d, right) / (depth * tanHalf * kScreen.x / kScreen.y),
                        glm::dot(d, up) / (depth * tanHalf));
    return (ndc + 1.0f) * 0.5f * kScreen;
}

struct Pointer {
    bool hidden = true;
    bool near = false;
    bool farShown = false;
    glm::vec2 goal{0.0f};
    glm::vec2 projected{0.0f};  // the chest's own place on screen
};

Pointer ReadPointer(const nlohmann::json& dump, const std::string& chest) {
    Pointer pointer;
    const nlohmann::json* object = FindObject(dump, "Level 1/" + chest);
    const nlohmann::json* camera = FindObject(dump, "MainCamera");
    if (object == nullptr || camera == nullptr) {
        ADD_FAILURE() << "no " << chest << " or no camera in the dump";
        return pointer;
    }
    const nlohmann::json* fields = FieldsOf(*object, "TargetPointerComponent");
    const nlohmann::json* far = FindObject(dump, "Level 1/" + chest + "/Pointer/Icon/Far");
    if (fields == nullptr || far == nullptr) {
        ADD_FAILURE() << chest << " has no pointer";
        return pointer;
    }
    pointer.hidden = (*fields)["_onHidedFlag"].get<bool>();
    pointer.near = (*fields)["_onShowNearFlag"].get<bool>();
    pointer.farShown = (*far)["activeInHierarchy"].get<bool>();
    const auto& goal = (*fields)["_prevPos"];
    pointer.goal = {goal[0].get<float>(), goal[1].get<float>()};
    pointer.projected = Project(Position(*camera), Position(*object));
    return pointer;
}

// The far icon on the screen's edge (inside it by its half size and a margin, 38 px at most)
// on the line from the centre towards the chest's projection.
void ExpectOnTheEdgeTowardsTheChest(const Pointer& pointer) {
    EXPECT_FALSE(pointer.hidden);
    EXPECT_FALSE(pointer.near);
    EXPECT_TRUE(pointer.farShown);
    const glm::vec2 centre = kScreen * 0.5f;
    const glm::vec2 toChest = glm::normalize(pointer.projected - centre);
    const glm::vec2 toIcon = pointer.goal - centre;
    EXPECT_NEAR(toIcon.x * toChest.y - toIcon.y * toChest.x, 0.0f, 2.0f)
        << "icon (" << pointer.goal.x << ", " << pointer.goal.y << "), chest on screen at ("
        << pointer.projected.x << ", " << pointer.projected.y << ")";
    EXPECT_GT(glm::dot(toIcon, toChest), 0.0f) << "on the chest's side";
    const float toEdge = std::min(
        {pointer.goal.x, pointer.goal.y, kScreen.x - pointer.goal.x, kScreen.y - pointer.goal.y});
    EXPECT_GT(toEdge, 20.0f) << "the icon whole on screen";
    EXPECT_LT(toEdge, 60.0f) << "at the edge";
}

TEST(PointerScenario, TheChestPointerSitsOnTheEdgeTowardsTheNearestChestAndMovesOnOnceItIsOpened) {
    testing_support::TempDir dir;
    const std::string data = (dir.Path() / "data").string();
    // Stand 2 s after the tap, then walk west into the chest at (-16, -2.5) and stand there.
    const std::string walk = WriteWalk(dir, "walk.json", {{{-16.0f, -0.5f}, 3.3, 0.0}});
    const std::string start = (dir.Path() / "start.json").string();
    const std::string opened = (dir.Path() / "opened.json").string();
    GameRun run = RunGame({"--headless", "--seed", "1", "--data-dir", data, "--input", walk,
                           "--frames", "480", "--dump", "115:" + start, "--dump", "470:" + opened});
    ASSERT_EQ(run.exitCode, 0) << run.output;

    const nlohmann::json atStart = ReadJsonFile(start);
    const Pointer west = ReadPointer(atStart, "Chest 1");
    EXPECT_LT(west.projected.x, 0.0f) << "the west chest is off the left of the screen";
    ExpectOnTheEdgeTowardsTheChest(west);
    EXPECT_LT(west.goal.x, 60.0f) << "on the left edge";
    EXPECT_TRUE(ReadPointer(atStart, "Chest 2").hidden) << "one pointer for the materials";

    const nlohmann::json afterwards = ReadJsonFile(opened);
    ASSERT_TRUE(
        FindObject(afterwards, "Level 1/Chest 1/Empty")->at("activeInHierarchy").get<bool>())
        << "the walk opened the west chest";
    EXPECT_TRUE(ReadPointer(afterwards, "Chest 1").hidden);
    const Pointer south = ReadPointer(afterwards, "Chest 2");
    EXPECT_GT(south.projected.x, kScreen.x) << "the south chest is off to the right";
    ExpectOnTheEdgeTowardsTheChest(south);
}

}  // namespace
}  // namespace scenarios
