/*
 * Checks how the ground light is gathered from a running scene: whether darkness is on, its colour
 * and edge, and the lit circles as ground positions with world radii. The tests place settings and
 * circle components on scene objects, change them, then gather again and read the resulting plain
 * data, so nothing is drawn. Gathering does not advance a frame, which lets a test see a change at
 * once; where time or the end of a frame matters, the test runs frames itself. Circles are
 * collected whether or not there are settings, but count for nothing until an enabled settings
 * component on an active object makes the light active.
 */
#include "platform/render/lit_circle.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/log/log.h"
#include "platform/render/render_components.h"
#include "platform/scene/scene_object.h"
#include "platform/tween/tween.h"
#include "support/runtime_fixture.h"

namespace platform {
namespace {

class GroundLightTest : public testing_support::RuntimeFixture {
protected:
    GroundLightSettings& Settings() {
        return AddObject("Darkness").AddComponent<GroundLightSettings>();
    }
    LitCircle& Circle(glm::vec3 position, float radius, const std::string& name = "Light") {
        SceneObject& object = AddObject(name);
        object.GetTransform().SetPosition(position);
        LitCircle& circle = object.AddComponent<LitCircle>();
        circle.radius = radius;
        return circle;
    }
    // Reads the render world of the current run as it stands. Call it again after a change,
    // because a result gathered earlier is a snapshot that the tests compare by value.
    GroundLight Gather() { return GroundLight::Gather(Run().Rendering()); }
};

TEST_F(GroundLightTest, NothingIsDarkWithoutEnabledSettings) {
    // The circle comes first and alone, to show that a lit circle by itself does not turn darkness
    // on.
    Circle({0, 0, 0}, 3.0f);
    EXPECT_FALSE(Gather().active);

    GroundLightSettings& settings = Settings();
    settings.darkColor = {0.1f, 0.2f, 0.3f, 1.0f};
    settings.edgeSoftness = 0.75f;
    GroundLight light = Gather();
    ASSERT_TRUE(light.active);
    EXPECT_EQ(light.darkColor, settings.darkColor);
    EXPECT_FLOAT_EQ(light.edgeSoftness, 0.75f);
    EXPECT_EQ(light.circles.size(), 1u);

    // The two switches are tried one at a time, each turned back on before the next, so each
    // failure points to a single cause.
    settings.SetEnabled(false);
    EXPECT_FALSE(Gather().active) << "the component's enabled flag switches it off";
    settings.SetEnabled(true);
    settings.GetObject().SetActive(false);
    EXPECT_FALSE(Gather().active);
    settings.GetObject().SetActive(true);
    Run().Scenes().Destroy(settings.GetObject());
    EXPECT_FALSE(Gather().active) << "destroyed settings stop at once";
}

TEST_F(GroundLightTest, CirclesSitUnderTheirObjectsWithTheRadiusScaledByWorldX) {
    Settings();
    struct Case {
        const char* name;
        glm::vec3 position;
        glm::vec3 parentScale;
        glm::vec3 scale;
        float radius;
        glm::vec2 centre;
        float worldRadius;
    };
    // The world radius is the radius times the x scales of the object and its parent, without
    // sign. "Parent scale counts" gives 1 * 1.5 * 2 = 3, and "mirrored" gives 1 * |-2| = 2. The
    // scales of 9 on y and z in "own scale x" must not matter.
    const Case cases[] = {
        {"plain", {2, 0, -3}, {1, 1, 1}, {1, 1, 1}, 1.5f, {2, -3}, 1.5f},
        {"raised objects light the ground below",
         {1, 4, 1},
         {1, 1, 1},
         {1, 1, 1},
         1.0f,
         {1, 1},
         1.0f},
        {"own scale x", {0, 0, 0}, {1, 1, 1}, {3, 9, 9}, 2.0f, {0, 0}, 6.0f},
        {"parent scale counts", {0, 0, 0}, {2, 1, 1}, {1.5f, 1, 1}, 1.0f, {0, 0}, 3.0f},
        {"mirrored", {0, 0, 0}, {1, 1, 1}, {-2, 1, 1}, 1.0f, {0, 0}, 2.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SceneObject& parent = AddObject("Zone");
        parent.GetTransform().SetLocalScale(c.parentScale);
        SceneObject& object = parent.AddChild(std::make_unique<SceneObject>("Light"));
        object.GetTransform().SetPosition(c.position);
        object.GetTransform().SetLocalScale(c.scale);
        object.AddComponent<LitCircle>().radius = c.radius;
        GroundLight light = Gather();
        ASSERT_EQ(light.circles.size(), 1u);
        // A centre is a point on the ground plane, so its y holds the world z.
        EXPECT_NEAR(light.circles[0].centre.x, c.centre.x, 1e-5f);
        EXPECT_NEAR(light.circles[0].centre.y, c.centre.y, 1e-5f);
        EXPECT_NEAR(light.circles[0].radius, c.worldRadius, 1e-5f);
        // Destroying the parent takes its child circle along; otherwise the next case would gather
        // two circles and fail its size check.
        Run().Scenes().Destroy(parent);
        Frame();
    }
}

TEST_F(GroundLightTest, AScaleTweenGrowsTheCircleFromNothing) {
    Settings();
    LitCircle& circle = Circle({5, 0, 5}, 1.0f);
    circle.GetTransform().SetLocalScale(glm::vec3(0.0f));
    EXPECT_TRUE(Gather().circles.empty()) << "a circle of scale 0 lights nothing";
    Tween::Scale(circle.GetTransform(), 4.0f, 3.5f).SetEase(Ease::Linear);
    // 7 * 0.25 = 1.75 s, where a linear tween from 0 to 4 stands at 2.
    Frames(7, 0.25f);  // half of the 3.5 s
    ASSERT_EQ(Gather().circles.size(), 1u);
    EXPECT_NEAR(Gather().circles[0].radius, 2.0f, 1e-3f);
    // Another 5 s runs well past the remaining 1.75 s, so the scale must rest at its target and
    // not overshoot.
    Frames(20, 0.25f);
    EXPECT_NEAR(Gather().circles[0].radius, 4.0f, 1e-5f);
}

TEST_F(GroundLightTest, OnlyLiveCirclesAreGathered) {
    Settings();
    LitCircle& kept = Circle({1, 0, 0}, 1.0f, "Kept");
    LitCircle& hidden = Circle({2, 0, 0}, 1.0f, "Hidden");
    LitCircle& disabled = Circle({3, 0, 0}, 1.0f, "Disabled");
    LitCircle& destroyed = Circle({4, 0, 0}, 1.0f, "Destroyed");
    LitCircle& removed = Circle({5, 0, 0}, 1.0f, "Removed");
    // Shows that all five count beforehand, so the drop to one comes from the four changes below.
    ASSERT_EQ(Gather().circles.size(), 5u);

    hidden.GetObject().SetActive(false);
    disabled.SetEnabled(false);
    Run().Scenes().Destroy(destroyed.GetObject());
    Run().GetLifecycle().Destroy(removed);
    GroundLight light = Gather();
    ASSERT_EQ(light.circles.size(), 1u) << "the same frame they go";
    EXPECT_FLOAT_EQ(light.circles[0].centre.x, kept.GetTransform().Position().x);
    Frame();
    EXPECT_EQ(Gather().circles.size(), 1u);
    // Looks at the registered circles themselves, since gathering could also hide dead entries
    // that were still registered.
    EXPECT_EQ(Run().Rendering().litCircles.size(), 1u) << "gone from the render world";

    // Only the hidden and the disabled circle can return, which makes three with the kept one.
    hidden.GetObject().SetActive(true);
    disabled.SetEnabled(true);
    EXPECT_EQ(Gather().circles.size(), 3u);
}

TEST_F(GroundLightTest, CirclesOverTheCapAreLeftOutWithOneWarning) {
    Settings();
    LogCapture log;
    // Eight more than the cap; the warning expected below speaks of 40 circles, the full number
    // and not the number kept.
    for (int i = 0; i < GroundLight::kMaxCircles + 8; ++i) {
        Circle({static_cast<float>(i), 0, 0}, 0.5f);
    }
    GroundLight light = Gather();
    ASSERT_EQ(light.circles.size(), static_cast<size_t>(GroundLight::kMaxCircles));
    // Circle i stands at x = i, so the last one kept must be at the cap minus one.
    EXPECT_FLOAT_EQ(light.circles.back().centre.x, GroundLight::kMaxCircles - 1.0f)
        << "the first circles enabled are kept";
    Gather();
    Frames(3);
    Gather();
    EXPECT_EQ(log.Count(LogLevel::Warning, "40 lit circles"), 1) << "warned once per run";
}

TEST_F(GroundLightTest, BadValuesAreReportedWithTheObject) {
    LogCapture log;
    GroundLightSettings& settings = Settings();
    settings.edgeSoftness = -1.0f;
    // A negative radius drops this circle alone, while the negative softness above is taken as 0
    // and the light stays active.
    Circle({0, 0, 0}, -2.0f, "Broken");
    Circle({3, 0, 0}, 1.0f, "Fine");
    GroundLight light = Gather();
    // Gathers the same bad values a second time, so that the counts of 1 below prove they are not
    // reported again.
    Gather();
    ASSERT_EQ(light.circles.size(), 1u);
    EXPECT_FLOAT_EQ(light.circles[0].centre.x, 3.0f);
    EXPECT_FLOAT_EQ(light.edgeSoftness, 0.0f);
    EXPECT_EQ(log.Count(LogLevel::Error, "LitCircle on Broken: radius -2"), 1);
    EXPECT_EQ(log.Count(LogLevel::Error, "GroundLightSettings on Darkness: edgeSoftness -1"), 1);
}

TEST_F(GroundLightTest, DesignerDataComesFromTheScene) {
    dir.Write("scenes/boot.json", R"({"objects": [
        {"name": "Darkness", "components": [{"type": "GroundLightSettings",
            "darkColor": [0.3, 0.3, 0.4], "edgeSoftness": 1.25}]},
        {"name": "Off", "components": [{"type": "GroundLightSettings", "enabled": false}]},
        {"name": "Ground", "scale": [30, 1, 30], "components": [{"type": "MeshRenderer",
            "mesh": "Plane", "litByCircles": true}]},
        {"name": "Zone", "position": [4, 0, 2], "scale": 2, "components": [
            {"type": "LitCircle", "radius": 3}]}]})");
    Frame();
    GroundLight light = Gather();
    ASSERT_TRUE(light.active);
    EXPECT_FLOAT_EQ(light.edgeSoftness, 1.25f);
    EXPECT_FLOAT_EQ(light.darkColor.b, 0.4f);
    ASSERT_EQ(light.circles.size(), 1u);
    // The object at (4, 0, 2) gives the centre (4, 2), and its scale of 2 doubles the radius of 3.
    EXPECT_EQ(light.circles[0].centre, glm::vec2(4, 2));
    EXPECT_FLOAT_EQ(light.circles[0].radius, 6.0f);
    EXPECT_TRUE(ActiveScene().Find("Ground")->GetComponent<MeshRenderer>()->litByCircles);
    EXPECT_FALSE(ActiveScene().Find("Off")->GetComponent<GroundLightSettings>()->Enabled());
}

}  // namespace
}  // namespace platform
