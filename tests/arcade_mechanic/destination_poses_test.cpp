// The poses of a frame's flight destinations: read once per destination, anew every frame.
#include "arcade_mechanic/transfer/destination_poses.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "platform/core/math.h"

namespace arcade_tests {
namespace {

using Modules::ArcadeIdleMechanic::DestinationPose;
using Modules::ArcadeIdleMechanic::DestinationPoses;

// Checks a per-frame store of poses: BeginFrame opens a frame with an expected count, Of returns a
// destination's pose, and Reads tells how many times a transform was read since. Each place's
// position and turn come from one number, so a pose returned for the wrong destination shows at
// once. The first test counts reads, and the second moves places in mid-frame.
class DestinationPosesTest : public ::testing::Test {
protected:
    // Destination i stands at (i, 0, 2i), turned i % 170 degrees about y.
    void MakePlaces(int count) {
        for (int i = 0; i < count; ++i) {
            places.push_back(std::make_unique<platform::SceneObject>("place"));
            Move(i, static_cast<float>(i));
        }
    }
    void Move(int i, float to) {
        places[i]->GetTransform().SetPosition({to, 0.0f, 2.0f * to});
        // The turn wraps at 170, so 175 gives 5 degrees. Staying below 180 lets the angle come
        // back from the quaternion unchanged.
        places[i]->GetTransform().SetRotation(
            platform::QuatFromEuler({0.0f, std::fmod(to, 170.0f), 0.0f}));
    }
    static void ExpectPose(const DestinationPose& pose, float at) {
        EXPECT_NEAR(pose.Position.x, at, 1e-4f);
        EXPECT_NEAR(pose.Position.z, 2.0f * at, 1e-4f);
        EXPECT_NEAR(pose.EulerAngles.y, std::fmod(at, 170.0f), 1e-3f);
    }

    std::vector<std::unique_ptr<platform::SceneObject>> places;
    DestinationPoses poses;
};

TEST_F(DestinationPosesTest, EachDestinationIsReadOnceAFrameUpToTheSharedLimit) {
    constexpr int kLimit = static_cast<int>(DestinationPoses::kMaxShared);
    struct Case {
        const char* name;
        // A hint, not a bound: with 4 announced, 300 destinations are still read once each.
        size_t announced;  // BeginFrame's count
        int destinations;
        int asksEach;
        size_t reads;
    };
    // In the last row the 100 places past the limit are read at each of 3 asks, which adds 300
    // reads to the limit's own.
    const Case cases[] = {
        {"as many as announced", 40, 40, 3, 40},
        {"more than announced", 4, 300, 2, 300},
        {"none announced", 0, 20, 1, 20},
        {"past the limit: the rest are read at every ask", 5000, kLimit + 100, 3, kLimit + 3 * 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The places are replaced for each case while the store is kept, so BeginFrame must forget
        // poses of objects that no longer exist.
        places.clear();
        MakePlaces(c.destinations);
        poses.BeginFrame(c.announced);
        // Asking in full rounds means a place comes up again only after all the others, so
        // remembering just the last pose would not pass.
        for (int ask = 0; ask < c.asksEach; ++ask) {
            for (int i = 0; i < c.destinations; ++i) {
                ExpectPose(poses.Of(*places[i]), static_cast<float>(i));
            }
        }
        EXPECT_EQ(poses.Reads(), c.reads);
    }
}

TEST_F(DestinationPosesTest, ANewFrameReadsWhereTheDestinationsHaveMoved) {
    MakePlaces(10);
    for (int frame = 0; frame < 3; ++frame) {
        SCOPED_TRACE(frame);
        poses.BeginFrame(10);
        for (int i = 0; i < 10; ++i) {
            // In frame 1 place 3 stands at 10, then moves to 17; the second ask must still give
            // 10. That makes 20 asks but 10 reads.
            ExpectPose(poses.Of(*places[i]), static_cast<float>(i + 7 * frame));
            Move(i, static_cast<float>(i + 7 * (frame + 1)));  // seen only next frame
            ExpectPose(poses.Of(*places[i]), static_cast<float>(i + 7 * frame));
        }
        EXPECT_EQ(poses.Reads(), 10u);
    }
}

}  // namespace
}  // namespace arcade_tests
