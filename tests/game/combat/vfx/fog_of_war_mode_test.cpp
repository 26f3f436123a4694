// The camera mode that keeps what the camera has drawn. Headless runs draw no image, so the
// renderer's part (an image drawn) is played by calling the camera's ImageDrawn, and the state
// is read on the camera.
#include "game/combat/vfx/fog_of_war_mode.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "platform/log/log.h"
#include "support/runtime_fixture.h"

namespace Modules::MV {
namespace {

using platform::CameraClear;

// Two expected values are kept because one image can't tell the modes apart for good: the second
// shows that the choice made after the first image holds.
struct ModeCase {
    const char* name;
    bool isDynamic;
    CameraClear afterFirstImage;
    CameraClear afterSecondImage;

    friend void PrintTo(const ModeCase& row, std::ostream* os) { *os << row.name; }
};

class FogOfWarModeTest : public testing_support::RuntimeFixture,
                         public ::testing::WithParamInterface<ModeCase> {};

TEST_P(FogOfWarModeTest, TheCameraClearsToItsColourFirstAndThenAsTheModeSays) {
    const ModeCase& row = GetParam();
    platform::SceneObject& object = AddObject("Fog Camera");
    // The object stays inactive while it is put together, so that _isDynamic has the row's value
    // before SetActive(true) brings the mode to life. Added to an active object, the mode could
    // start before the flag is set.
    object.SetActive(false);
    auto& camera = object.AddComponent<platform::Camera>();
    // DepthOnly differs from the SolidColor expected below, so the first check passes only if the
    // mode itself wrote the value.
    camera.clearMode = CameraClear::DepthOnly;  // as a designer might have left it
    object.AddComponent<FogOfWarMode>()._isDynamic = row.isDynamic;
    object.SetActive(true);
    EXPECT_EQ(camera.clearMode, CameraClear::SolidColor) << "set when the mode is created";

    Frames(3);
    EXPECT_EQ(camera.clearMode, CameraClear::SolidColor)
        << "frames without an image change nothing";
    camera.ImageDrawn();
    EXPECT_EQ(camera.clearMode, row.afterFirstImage);
    camera.ImageDrawn();
    EXPECT_EQ(camera.clearMode, row.afterSecondImage);
}

INSTANTIATE_TEST_SUITE_P(Modes, FogOfWarModeTest,
                         ::testing::Values(ModeCase{"KeepsWhatWasDrawnAfterTheFirstImage", false,
                                                    CameraClear::DepthOnly, CameraClear::DepthOnly},
                                           ModeCase{"DynamicKeepsClearingEveryImage", true,
                                                    CameraClear::SolidColor,
                                                    CameraClear::SolidColor}),
                         [](const auto& info) { return std::string(info.param.name); });

using FogOfWarModeSetupTest = testing_support::RuntimeFixture;

// The camera sits on the parent and the mode on the child, so a lookup that climbed the hierarchy
// would find a camera and fail this test. The error names the object by its full path, Rig/Fog.
TEST_F(FogOfWarModeSetupTest, WithoutACameraOnItsObjectItSaysSoAndDoesNothing) {
    platform::LogCapture log;
    platform::SceneObject& rig = AddObject("Rig");
    rig.AddComponent<platform::Camera>();
    platform::SceneObject& object = rig.AddChild(std::make_unique<platform::SceneObject>("Fog"));
    object.AddComponent<FogOfWarMode>();
    EXPECT_EQ(log.Count(platform::LogLevel::Error, "FogOfWarMode on Rig/Fog: needs a Camera"), 1);
    // An image is played on the parent's camera too, since a mode wrongly attached to it could
    // change the clear mode only at that point. The test never sets clearMode, so SolidColor here
    // is the value the camera started with.
    rig.GetComponent<platform::Camera>()->ImageDrawn();
    EXPECT_EQ(rig.GetComponent<platform::Camera>()->clearMode, CameraClear::SolidColor)
        << "a camera of another object is not its camera";
}

}  // namespace
}  // namespace Modules::MV
