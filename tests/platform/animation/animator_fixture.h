/*
 * Shared setup for the animator tests: it writes clips, controllers and templates as JSON files,
 * loads a small rig from them and gives access to its parts. A test writes its clips and
 * controller first, then calls Spawn(), then plays frames and reads the transforms and probes. The
 * probes store what the Animator sets and the events it sends, so no rendering component is
 * needed.
 */
#pragma once

#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <glm/glm.hpp>

#include "platform/animation/animation_event_receiver.h"
#include "platform/animation/animation_types.h"
#include "platform/animation/animator.h"
#include "platform/core/animatable.h"
#include "platform/reflect/type_registry.h"
#include "platform/scene/scene_object.h"
#include "support/runtime_fixture.h"

namespace platform::testing_animation {

// Takes every animatable property and journals the animation events it hears.
class AnimProbe : public SceneComponent,
                  public IColorTarget,
                  public IAlphaTarget,
                  public IFillTarget,
                  public IAnimationEventReceiver {
public:
    // The setters store the value unchanged, without clamping, so a test sees exactly what was
    // written.
    Color GetColor() const override { return color; }
    void SetColor(const Color& value) override { color = value; }
    float GetAlpha() const override { return alpha; }
    void SetAlpha(float value) override { alpha = value; }
    float GetFill() const override { return fill; }
    void SetFill(float value) override { fill = value; }
    void OnAnimationEvent(const std::string& function) override { events.push_back(function); }

    Color color;
    float alpha = 1.0f;
    float fill = 0.0f;
    // Kept in the order heard and growing until a test clears it, so a repeated event shows up as
    // a repeated entry.
    std::vector<std::string> events;
};

using Strings = std::vector<std::string>;

// A rig of two objects, Rig (Animator, AnimProbe) and its Child (AnimProbe, at [5, 5, 5]),
// driven by the controller at controllers/rig.
class AnimatorTest : public testing_support::RuntimeFixture {
protected:
    void SetUp() override {
        RuntimeFixture::SetUp();
        // The templates name their components by type, so both the animation types and the probe
        // have to be registered before a rig is loaded.
        RegisterAnimationTypes();
        reflect::TypeRegistry::Register<AnimProbe>("AnimProbe");
    }

    void WriteClip(const std::string& name, const std::string& fields) {
        // `fields` is the inside of a JSON object without its braces. It may not be empty, as it
        // follows a comma.
        dir.Write("clips/" + name + ".json", R"({"type": "AnimationClip", )" + fields + "}");
    }
    // Writes controllers/<name>.
    void WriteController(const std::string& fields, const std::string& name = "rig") {
        dir.Write("controllers/" + name + ".json",
                  R"({"type": "AnimatorController", )" + fields + "}");
    }
    // A controller with the one state "A" playing clips/a.
    void WriteOneState(const std::string& clipFields) {
        WriteClip("a", clipFields);
        WriteController(R"("states": [{"name": "A", "clip": "clips/a"}])");
    }

    // Places a rig driven by the controller at `controller`; `animatorFields` are more designer
    // fields of its Animator.
    Animator& Spawn(const std::string& animatorFields = "",
                    const std::string& controller = "controllers/rig") {
        // The counter gives each rig its own template file, so one test can spawn several rigs
        // with different controllers.
        const std::string address = "templates/rig" + std::to_string(_spawned++);
        // `animatorFields` is inserted right after the controller's closing quote, so a text that
        // is not empty has to begin with a comma.
        dir.Write(address + ".json", R"({"name": "Rig", "components": [
            {"type": "Animator", "controller": ")" +
                                         controller + "\"" + animatorFields +
                                         R"(}, {"type": "AnimProbe"}],
            "children": [{"name": "Child", "position": [5, 5, 5],
                          "components": [{"type": "AnimProbe"}]}]})");
        auto rig = Run().GetAssets().LoadTemplate(address);
        // Replaces the rig that the helpers below refer to. Earlier rigs stay in the scene, and a
        // test reaches them through the Animator references it kept.
        _rig = &Run().Scenes().Instantiate(*rig);
        return *_rig->GetComponent<Animator>();
    }

    // These helpers follow `_rig`, which is null until the first Spawn(), so they may be used only
    // after it.
    SceneObject& Child() { return *_rig->Find("Child"); }
    AnimProbe& RigProbe() { return *_rig->GetComponent<AnimProbe>(); }
    AnimProbe& ChildProbe() { return *Child().GetComponent<AnimProbe>(); }

    static void ExpectVec(const glm::vec3& actual, const glm::vec3& expected) {
        // Compared by component, so a failure names the axis. The tolerance allows for rounding
        // over many added frame steps.
        EXPECT_NEAR(actual.x, expected.x, 1e-4f);
        EXPECT_NEAR(actual.y, expected.y, 1e-4f);
        EXPECT_NEAR(actual.z, expected.z, 1e-4f);
    }

private:
    SceneObject* _rig = nullptr;
    int _spawned = 0;
};

}  // namespace platform::testing_animation
