// The poses of a frame's flight destinations: read once per destination, anew every frame.
#include "arcade_mechanic/transfer/destination_poses.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/core/math.h"

namespace arcade_tests {
namespace {

using Modules::ArcadeIdleMechanic::DestinationPose;
using Modules::ArcadeIdleMechanic::DestinationPoses;

class DestinationPosesTest : public ::testing::Test {
protected:
    // Destination i stands at (i, 0, 2i), turned i degrees about y.
    void MakePlaces(int count) {
        for (int i = 0; i < count; ++i) {
            places.push_back(std::make_unique<platform::SceneObject>("place"));
            Move(i, static_cast<float>(i));
        }
    }
    void Move(int i, float to) {
        places[i]->GetTransform().SetPosition({to, 0.0f, 2.0f * to});
        places[i]->GetTransform().SetRotation(platform::QuatFromEuler({0.0f, to, 0.0f}));
    }
    static void ExpectPose(const DestinationPose& pose, float at) {
        EXPECT_NEAR(pose.Position.x, at, 1e-4f);
        EXPECT_NEAR(pose.Position.z, 2.0f * at, 1e-4f);
        EXPECT_NEAR(pose.EulerAngles.y, at, 1e-3f);
    }

    std::vector<std::unique_ptr<platform::SceneObject>> places;
    DestinationPoses poses;
};

TEST_F(DestinationPosesTest, EachDestinationIsReadOnceAFrameWhateverRoomWasAnnounced) {
    struct Case {
        const char* name;
        size_t announced;  // BeginFrame's count
        int destinations;
        int asksEach;
    };
    const Case cases[] = {
        {"as many as announced", 40, 40, 3},
        {"more than announced: the table grows and keeps what it read", 4, 300, 2},
        {"none announced", 0, 20, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        places.clear();
        MakePlaces(c.destinations);
        poses.BeginFrame(c.announced);
        for (int ask = 0; ask < c.asksEach; ++ask) {
            for (int i = 0; i < c.destinations; ++i) {
                ExpectPose(poses.Of(*places[i]), static_cast<float>(i));
            }
        }
        EXPECT_EQ(poses.Count(), static_cast<size_t>(c.destinations));
    }
}

TEST_F(DestinationPosesTest, ANewFrameReadsWhereTheDestinationsHaveMoved) {
    MakePlaces(10);
    for (int frame = 0; frame < 3; ++frame) {
        SCOPED_TRACE(frame);
        poses.BeginFrame(10);
        for (int i = 0; i < 10; ++i) {
            ExpectPose(poses.Of(*places[i]), static_cast<float>(i + 7 * frame));
            Move(i, static_cast<float>(i + 7 * (frame + 1)));  // seen only next frame
            ExpectPose(poses.Of(*places[i]), static_cast<float>(i + 7 * frame));
        }
        EXPECT_EQ(poses.Count(), 10u);
    }
}

}  // namespace
}  // namespace arcade_tests
