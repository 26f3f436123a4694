#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/app/time.h"
#include "platform/core/animatable.h"
#include "platform/scene/scene_component.h"
#include "platform/tween/tweens.h"

namespace platform::tween_testing {

using Journal = std::vector<std::string>;

// Drives a scheduler like the frame loop does: the clock advances, then tweens tick. Frames of
// 0.25 s keep the arithmetic exact.
class TweenFixture : public ::testing::Test {
protected:
    void Frame(float dt = 0.25f) {
        time.unscaledDeltaTime = dt;
        time.unscaledTime += dt;
        time.deltaTime = dt * time.timeScale;
        time.time += time.deltaTime;
        ++time.frameCount;
        tweens.Tick();
    }
    void Frames(int count, float dt = 0.25f) {
        for (int i = 0; i < count; ++i) {
            Frame(dt);
        }
    }
    // Tweens `value` (a variable of the test) to `end`.
    Tween FloatTo(float& value, float end, float duration) {
        return tweens.To([&value] { return value; }, [&value](float v) { value = v; }, end,
                         duration);
    }
    // A callback that writes `entry` to the journal.
    std::function<void()> Note(std::string entry) {
        return [this, entry] { journal.push_back(entry); };
    }

    TimeState time;
    Tweens tweens{time};
    Journal journal;
};

// A screen widget stand-in with every animatable property.
class Widget final : public SceneComponent,
                     public IAlphaTarget,
                     public IFillTarget,
                     public IColorTarget {
public:
    float GetAlpha() const override { return alpha; }
    void SetAlpha(float value) override { alpha = value; }
    float GetFill() const override { return fill; }
    void SetFill(float value) override { fill = value; }
    Color GetColor() const override { return color; }
    void SetColor(const Color& value) override { color = value; }

    float alpha = 0.0f;
    float fill = 0.0f;
    Color color{0.0f, 0.0f, 0.0f, 1.0f};
};

}  // namespace platform::tween_testing
