// The orientation pin: after every frame update, the object's rotation is the shortest arc from
// its forward direction to the chosen world axis.
#include "game/combat/vfx/rotation_freeze.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <ostream>
#include <string>

#include "platform/core/math.h"
#include "platform/log/log.h"
#include "support/runtime_fixture.h"

namespace Modules::MV::Utilities {
namespace {

// Turns its object every frame update, as game code moving it would.
class Turner final : public platform::SceneComponent {
public:
    glm::quat rotation{1, 0, 0, 0};
    void Update() override { GetTransform().SetRotation(rotation); }
};

// The same rotation (q and -q are one rotation).
::testing::AssertionResult SameRotation(const glm::quat& actual, const glm::quat& expected) {
    if (std::abs(glm::dot(actual, expected)) > 1.0f - 1e-5f) {
        return ::testing::AssertionSuccess();
    }
    const glm::vec3 euler = platform::EulerFromQuat(actual);
    return ::testing::AssertionFailure()
           << "rotation (euler " << euler.x << ", " << euler.y << ", " << euler.z << ")";
}

glm::quat About(float degrees, const glm::vec3& axis) {
    return glm::angleAxis(glm::radians(degrees), axis);
}

struct AxisCase {
    const char* name;
    glm::vec3 turnedTo;  // euler degrees the object has after its update
    FreezeAxis axis;
    glm::quat pinned;  // worked out by hand

    friend void PrintTo(const AxisCase& row, std::ostream* os) { *os << row.name; }
};

class RotationFreezeTest : public testing_support::RuntimeFixture,
                           public ::testing::WithParamInterface<AxisCase> {};

TEST_P(RotationFreezeTest, AfterTheUpdatesTheRotationIsTheArcFromTheForwardToTheAxis) {
    const AxisCase& row = GetParam();
    platform::SceneObject& object = AddObject("Marker");
    object.AddComponent<Turner>().rotation = platform::QuatFromEuler(row.turnedTo);
    object.AddComponent<RotationFreeze>()._axis = row.axis;
    Frame();
    EXPECT_TRUE(SameRotation(object.GetTransform().Rotation(), row.pinned));
}

const glm::vec3 kX(1, 0, 0), kY(0, 1, 0);

INSTANTIATE_TEST_SUITE_P(
    Axes, RotationFreezeTest,
    ::testing::Values(
        // Pitched up by 90 degrees: its forward already points up.
        AxisCase{"UpWithTheForwardAlreadyUpGivesTheIdentity",
                 {-90, 0, 0},
                 FreezeAxis::Up,
                 glm::quat(1, 0, 0, 0)},
        AxisCase{"ForwardWithTheForwardAheadGivesTheIdentity",
                 {0, 0, 0},
                 FreezeAxis::Forward,
                 glm::quat(1, 0, 0, 0)},
        AxisCase{"UpFromAheadTurnsAboutX", {0, 0, 0}, FreezeAxis::Up, About(-90, kX)},
        AxisCase{"RightFromAheadTurnsAboutY", {0, 0, 0}, FreezeAxis::Right, About(90, kY)},
        AxisCase{"ForwardFromAYawIsTheYawBack", {0, 30, 0}, FreezeAxis::Forward, About(-30, kY)},
        // A roll leaves the forward where it is, so the pin drops it.
        AxisCase{"ForwardDropsARoll", {0, 0, 40}, FreezeAxis::Forward, glm::quat(1, 0, 0, 0)},
        AxisCase{"RightFromBehindIsAQuarterTurn", {0, 180, 0}, FreezeAxis::Right, About(-90, kY)}),
    [](const auto& info) { return std::string(info.param.name); });

using RotationFreezeReportTest = testing_support::RuntimeFixture;

TEST_F(RotationFreezeReportTest, AnAxisThatNamesNoDirectionIsReportedOnceAndLeftAlone) {
    platform::LogCapture log;
    platform::SceneObject& holder = AddObject("Holder");
    platform::SceneObject& object =
        holder.AddChild(std::make_unique<platform::SceneObject>("Pinned"));
    const glm::quat turned = platform::QuatFromEuler({10, 20, 0});
    object.GetTransform().SetRotation(turned);
    object.AddComponent<RotationFreeze>()._axis = static_cast<FreezeAxis>(7);
    Frames(5);
    EXPECT_EQ(log.Count(platform::LogLevel::Error, "Holder/Pinned"), 1);
    EXPECT_EQ(log.Count(platform::LogLevel::Error, "_axis 7 names no axis"), 1);
    EXPECT_TRUE(SameRotation(object.GetTransform().Rotation(), turned));
}

}  // namespace
}  // namespace Modules::MV::Utilities
