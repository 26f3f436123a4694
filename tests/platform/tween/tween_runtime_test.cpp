/*
 * Runs tweens inside the runtime fixture's frame loop to check how they meet object destruction
 * and the run's time scale. SetUp builds the scheduler on the run's own clock and hooks its Tick
 * into the AfterRoutines phase, so the tests only call Frame or Frames and change timeScale on
 * that clock.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/scene/scene.h"
#include "platform/scene/scene_object.h"
#include "platform/tween/tween.h"
#include "platform/tween/tweens.h"
#include "support/runtime_fixture.h"
#include "tween_fixture.h"

namespace platform {
namespace {

using tween_testing::Journal;
using tween_testing::Widget;

// Tweens ticking in a real frame loop, where destroyed objects are marked at once and deleted
// at the end of the frame.
class TweenRuntimeTest : public testing_support::RuntimeFixture {
protected:
    void SetUp() override {
        RuntimeFixture::SetUp();
        tweens = std::make_unique<Tweens>(Run().Clock());
        Run().AddHook(FramePhase::AfterRoutines, [this](float) { tweens->Tick(); });
    }
    // The hook still points at this scheduler, so no frame may run after the reset.
    void TearDown() override { tweens.reset(); }

    std::unique_ptr<Tweens> tweens;
    Journal journal;
};

TEST_F(TweenRuntimeTest, DestroyingTheTargetFromACallbackSilencesItsOtherTweensAtOnce) {
    SceneObject& box = AddObject("box");
    SceneObject& lid = box.AddChild(std::make_unique<SceneObject>("lid"));
    Widget& widget = box.AddComponent<Widget>();
    // This tween was made first and ticks first, so the box is destroyed before the other three
    // get a turn. The lid is its child and the widget its component, so they go with it, and not
    // even OnKill is called.
    Tween::Move(box.GetTransform(), {1.0f, 0.0f, 0.0f}, 1.0f).OnUpdate([&] {
        journal.push_back("move");
        Run().GetLifecycle().Destroy(box);
    });
    Tween::Scale(box.GetTransform(), 2.0f, 1.0f).OnUpdate([&] { journal.push_back("scale"); });
    Tween::MoveLocal(lid.GetTransform(), {0.0f, 1.0f, 0.0f}, 1.0f).OnKill([&] {
        journal.push_back("lid");
    });
    Tween::Fade(widget, 1.0f, 1.0f).OnComplete([&] { journal.push_back("fade"); });
    Frame();  // the move destroys the box; the others must not touch it, now or later
    Frames(3);
    EXPECT_EQ(journal, Journal{"move"});
    EXPECT_EQ(tweens->Count(), 0u);
}

TEST_F(TweenRuntimeTest, ScaledTweensFollowTheRunsTimeScale) {
    SceneObject& box = AddObject("box");
    Tween::MoveLocal(box.GetTransform(), {1.0f, 0.0f, 0.0f}, 1.0f);
    // Four frames at scale 0 add no scaled time, so the later two frames alone give 0.5.
    Run().Clock().timeScale = 0.0f;
    Frames(4, 0.25f);
    EXPECT_EQ(box.GetTransform().LocalPosition().x, 0.0f);
    Run().Clock().timeScale = 1.0f;
    Frames(2, 0.25f);
    EXPECT_FLOAT_EQ(box.GetTransform().LocalPosition().x, 0.5f);
}

}  // namespace
}  // namespace platform
