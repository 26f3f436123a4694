/*
 * Checks that an object carrying a particle effect is removed once the effect's duration has
 * passed, even if the object is hidden or destroyed before that.
 */
#include "shared/utils/utils.h"

#include <gtest/gtest.h>

#include "platform/log/log.h"
#include "platform/render/particle_effect.h"
#include "support/runtime_fixture.h"

namespace Modules::Shared {
namespace {

// A finished particle effect removes its scene object after the effect's duration.
class PSAutoDestroyTest : public testing_support::RuntimeFixture {
protected:
    platform::SceneObject& Effect(float duration) {
        platform::SceneObject& object = AddObject("Sparks");
        object.AddComponent<platform::ParticleEffect>().duration = duration;
        auto& destroy = object.AddComponent<PSAutoDestroy>();
        // The reference is set after the component was added to an active object, so the removal
        // has to read it later, when frames run.
        destroy._particleSystem = platform::Ref<platform::ParticleEffect>(
            object.GetComponent<platform::ParticleEffect>());
        return object;
    }
};

TEST_F(PSAutoDestroyTest, AnEffectHiddenBeforeItEndsIsStillRemoved) {
    platform::SceneObject& object = Effect(0.3f);
    platform::Ref<platform::SceneObject> sparks(&object);
    Frame(0.1f);
    object.SetActive(false);
    // Frames now total 0.6 s, past the 0.3 s duration, though the object was active for just the
    // first 0.1 s.
    Frames(5, 0.1f);
    EXPECT_FALSE(sparks) << "the destruction was scheduled when the effect started";
}

TEST_F(PSAutoDestroyTest, AnEffectDestroyedEarlierIsLeftAlone) {
    platform::LogCapture log;
    platform::SceneObject& object = Effect(0.3f);
    Frame(0.1f);
    Run().Scenes().Destroy(object);
    Frames(5, 0.1f);  // the scheduled removal must not touch the deleted object
    EXPECT_EQ(ActiveScene().Find("Sparks"), nullptr);
    EXPECT_EQ(log.Count(platform::LogLevel::Error, ""), 0);
}

}  // namespace
}  // namespace Modules::Shared
