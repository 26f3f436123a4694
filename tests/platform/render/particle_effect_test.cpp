/*
 * Runs particle effects frame by frame and checks what they emit, how particles age, move and die,
 * and what is handed over for drawing. A test builds an inactive object with an effect, fills in
 * the settings, activates it and then steps time in eighths of a second. Particles from a burst at
 * time 0 appear in the first frame with age 0, so after n frames their age is (n - 1) / 8 s while
 * the play time is n / 8 s; most expected numbers rest on that difference. Later fixtures build on
 * the first one to compare seeded runs and to look at the draw batches without a renderer.
 */
#include "platform/render/particle_effect.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "platform/app/time.h"
#include "platform/core/math.h"
#include "platform/log/log.h"
#include "platform/reflect/json_writer.h"
#include "platform/render/particle_batch.h"
#include "platform/scene/scene_object.h"
#include "support/runtime_fixture.h"

namespace platform {
namespace {

// Frames of 1/8 s keep ages and play times exact in binary.
constexpr float kStep = 0.125f;

class ParticleEffectTest : public testing_support::RuntimeFixture {
protected:
    // An effect that emits nothing by itself and whose particles outlive the test, on a new
    // root object made inactive while it is set up; `Start` makes it live.
    ParticleEffect& Quiet(const std::string& name = "Sparks", SceneObject* parent = nullptr) {
        // A child is owned by its parent, so destroying the parent object ends it too; without a
        // parent the object goes into the scene as a root.
        SceneObject& object =
            parent ? parent->AddChild(std::make_unique<SceneObject>(name)) : AddObject(name);
        // Must come before the component is added, or the effect could begin to play with its
        // default settings.
        object.SetActive(false);
        auto& effect = object.AddComponent<ParticleEffect>();
        effect.rate = 0.0f;
        effect.lifetime = {100.0f, 100.0f};
        effect.duration = 1.0f;
        return effect;
    }
    static void Start(ParticleEffect& effect) { effect.GetObject().SetActive(true); }
    // Eight frames make one second of unscaled time.
    void Step(int frames = 1) { Frames(frames, kStep); }
};

TEST_F(ParticleEffectTest, BurstsAndRatesEmitTheirCountsAtTheirTimes) {
    struct Case {
        const char* name;
        std::vector<ParticleBurst> bursts;
        float rate;
        float duration;
        bool loop;
        // Frame numbers count from the start and must rise, because the loop steps only the
        // difference to the one before.
        std::vector<std::pair<int, int>> countAfterFrames;  // frames of 1/8 s, live count
    };
    // A burst fires in the frame whose play time reaches it: 0.5 s is frame 4, where 5 + 7 = 12
    // are alive. A rate keeps its fraction between frames: 3 per second gives 0.75 after two
    // frames and so none, then 1.125 after three and so one. In the last case 10 + 8 * 0.125 = 11
    // after one frame, and emission ends at 0.5 s with 10 + 4 = 14.
    const Case cases[] = {
        {"one burst at the start", {{0.0f, 20}}, 0.0f, 1.0f, false, {{1, 20}, {12, 20}}},
        {"bursts at their times",
         {{0.5f, 7}, {0.0f, 5}},  // out of order on purpose
         0.0f,
         1.0f,
         false,
         {{1, 5}, {3, 5}, {4, 12}, {12, 12}}},
        {"a burst at the very end", {{1.0f, 3}}, 0.0f, 1.0f, false, {{7, 0}, {8, 3}}},
        {"a rate over the duration", {}, 8.0f, 1.0f, false, {{1, 1}, {4, 4}, {8, 8}, {16, 8}}},
        {"a fractional rate adds up", {}, 3.0f, 1.0f, false, {{2, 0}, {3, 1}, {8, 3}, {16, 3}}},
        {"a loop repeats its bursts",
         {{0.0f, 4}},
         0.0f,
         0.5f,
         true,
         {{1, 4}, {3, 4}, {4, 8}, {8, 12}}},
        {"a loop keeps its rate", {}, 4.0f, 0.5f, true, {{4, 2}, {16, 8}}},
        {"a burst and a rate together", {{0.0f, 10}}, 8.0f, 0.5f, false, {{1, 11}, {8, 14}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ParticleEffect& effect = Quiet(c.name);
        effect.bursts = c.bursts;
        effect.rate = c.rate;
        effect.duration = c.duration;
        effect.loop = c.loop;
        Start(effect);
        int done = 0;
        for (auto [frames, expected] : c.countAfterFrames) {
            // Covers only the frames still to go, so one effect runs through all its checks
            // without a restart.
            Step(frames - done);
            done = frames;
            EXPECT_EQ(effect.ParticleCount(), expected) << "after " << frames << " frames";
        }
        Run().Scenes().Destroy(effect.GetObject());
    }
}

TEST_F(ParticleEffectTest, FollowsScaledTime) {
    ParticleEffect& effect = Quiet();
    effect.rate = 8.0f;
    effect.lifetime = {0.5f, 0.5f};
    Start(effect);
    Time::SetTimeScale(0.0f);
    Step(8);
    EXPECT_EQ(effect.ParticleCount(), 0) << "nothing happens while time stands still";
    EXPECT_FLOAT_EQ(effect.PlayTime(), 0.0f);
    // Four frames at half speed are 4 * 0.125 * 0.5 = 0.25 s, and a rate of 8 gives two particles
    // in that time.
    Time::SetTimeScale(0.5f);
    Step(4);  // a quarter of a second of game time
    EXPECT_EQ(effect.ParticleCount(), 2);
    EXPECT_FLOAT_EQ(effect.PlayTime(), 0.25f);
}

TEST_F(ParticleEffectTest, ParticlesDieAtTheEndOfTheirLifetime) {
    ParticleEffect& effect = Quiet();
    effect.bursts = {{0.0f, 10}};
    // Lifetimes are drawn between two and four frames, so after age 1/4 some may be gone and
    // others not; the middle check therefore looks at the survivors and not at their number.
    effect.lifetime = {0.25f, 0.5f};
    effect.duration = 0.25f;
    Start(effect);
    Step(2);  // age 1/8
    EXPECT_EQ(effect.ParticleCount(), 10);
    for (const Particle& p : effect.Particles()) {
        EXPECT_GE(p.lifetime, 0.25f);
        EXPECT_LE(p.lifetime, 0.5f);
    }
    Step(1);  // age 1/4: any with the shortest lifetime have gone
    for (const Particle& p : effect.Particles()) {
        EXPECT_LT(p.age, p.lifetime);
    }
    // The fifth frame brings the age to 1/2, the longest life possible. Emission ended at 0.25 s,
    // so with no particle left the effect stops playing by itself.
    Step(2);  // age 1/2
    EXPECT_EQ(effect.ParticleCount(), 0) << "none outlives the longest lifetime";
    EXPECT_FALSE(effect.IsPlaying());
}

TEST_F(ParticleEffectTest, AOneShotEndsWithItsLastParticleWhileALoopGoesOn) {
    struct Check {
        // Frames since the start, in rising order like the counts of the burst test.
        int frames;
        bool playing;
        bool emitting;
        int live;
    };
    struct Case {
        const char* name;
        bool loop;
        // The one shot emits until frame 4, but its particles, born in frame 1, reach 0.75 s in
        // frame 7, and only then does playing end. In the loop a burst lives two frames: gone in
        // frame 3, fired again in frame 4. Frame 38 falls in such a gap too, two frames after the
        // burst of frame 36.
        float lifetime;
        std::vector<Check> checks;
    };
    // Duration 1/2 s (4 frames) and a burst of 3 at 0.
    const Case cases[] = {
        {"one shot outliving its emission",
         false,
         0.75f,
         {{1, true, true, 3},
          {4, true, false, 3},
          {6, true, false, 3},
          {7, false, false, 0},
          {40, false, false, 0}}},
        {"looping with gaps between bursts",
         true,
         0.25f,
         {{1, true, true, 3}, {3, true, true, 0}, {4, true, true, 3}, {38, true, true, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ParticleEffect& effect = Quiet(c.name);
        effect.bursts = {{0.0f, 3}};
        effect.duration = 0.5f;
        effect.lifetime = {c.lifetime, c.lifetime};
        effect.loop = c.loop;
        Start(effect);
        int done = 0;
        for (const Check& check : c.checks) {
            Step(check.frames - done);
            done = check.frames;
            SCOPED_TRACE(check.frames);
            EXPECT_EQ(effect.IsPlaying(), check.playing);
            EXPECT_EQ(effect.IsEmitting(), check.emitting);
            EXPECT_EQ(effect.ParticleCount(), check.live);
        }
        Run().Scenes().Destroy(effect.GetObject());
    }
}

TEST_F(ParticleEffectTest, PlayAndStopReachTheDescendantsWhenAsked) {
    ParticleEffect& root = Quiet("Root");
    ParticleEffect& child = Quiet("Child", &root.GetObject());
    ParticleEffect& grandchild = Quiet("Grandchild", &child.GetObject());
    for (ParticleEffect* effect : {&root, &child, &grandchild}) {
        // Keeps activation from starting the effects, so that what plays below comes from the
        // calls to `Play` alone.
        effect->playOnAwake = false;
        effect->rate = 8.0f;
        effect->GetObject().SetActive(true);
    }
    Step();
    for (ParticleEffect* effect : {&root, &child, &grandchild}) {
        EXPECT_FALSE(effect->IsPlaying()) << effect->GetObject().Name() << " waits for Play";
    }

    root.Play(false);
    Step(2);
    EXPECT_TRUE(root.IsPlaying());
    EXPECT_FALSE(child.IsPlaying());

    // The inactive child also makes the grandchild inactive in the hierarchy, so `Play` has to
    // reach through two levels that are not running.
    child.GetObject().SetActive(false);
    root.Play(true);  // inactive descendants are played too, and run once active again
    EXPECT_TRUE(child.IsPlaying());
    EXPECT_TRUE(grandchild.IsPlaying());
    child.GetObject().SetActive(true);
    // The grandchild emits only now, as an effect needs an active object to advance even while it
    // counts as playing.
    Step(2);
    EXPECT_GT(grandchild.ParticleCount(), 0);

    // Taken just before the child stops, with no frame between, so any change would come from
    // `Stop` reaching upwards.
    int rootCount = root.ParticleCount();
    child.Stop(false);
    EXPECT_FALSE(child.IsPlaying());
    EXPECT_EQ(child.ParticleCount(), 0) << "Stop clears the particles at once";
    EXPECT_TRUE(grandchild.IsPlaying());
    EXPECT_EQ(root.ParticleCount(), rootCount);

    root.Stop(true);
    for (ParticleEffect* effect : {&root, &child, &grandchild}) {
        EXPECT_FALSE(effect->IsPlaying()) << effect->GetObject().Name();
        EXPECT_EQ(effect->ParticleCount(), 0);
    }
    Step(4);
    EXPECT_EQ(root.ParticleCount(), 0) << "a stopped effect emits no more";

    root.Play(false);
    // One frame at 8 per second gives exactly one particle; anything left over from the first play
    // would show as more.
    Step();
    EXPECT_EQ(root.ParticleCount(), 1) << "a new play starts from the beginning";
}

TEST_F(ParticleEffectTest, PlayingAnEmittingEffectAgainDoesNotRestartIt) {
    ParticleEffect& effect = Quiet();
    effect.bursts = {{0.0f, 5}};
    Start(effect);
    Step(3);
    // Play time is 3/8 s of a duration of 1 s, so the effect is still emitting. A restart would
    // leave ten particles and a play time of 0.125 s.
    effect.Play();
    Step();
    EXPECT_EQ(effect.ParticleCount(), 5) << "the burst at 0 does not fire twice";
    EXPECT_FLOAT_EQ(effect.PlayTime(), 0.5f);
}

TEST_F(ParticleEffectTest, SizeAndColourBlendFromBirthToDeath) {
    ParticleEffect& effect = Quiet();
    effect.bursts = {{0.0f, 1}};
    effect.lifetime = {1.0f, 1.0f};
    effect.startSize = {2.0f, 2.0f};
    effect.sizeOverLife = {1.0f, 0.5f};
    effect.startColor = {1.0f, 0.0f, 0.2f, 1.0f};
    effect.endColor = {0.0f, 1.0f, 0.2f, 0.0f};
    Start(effect);
    struct Expect {
        int frame;
        float size;
        Color color;
    };
    // Frame 3 means age 0.25 of a life of 1 s: the size factor is 1 - 0.25 * 0.5 = 0.875, so the
    // size is 2 * 0.875 = 1.75, and red has gone from 1 to 0.75. Frame 8 is the last one before
    // the particle dies, at age 7/8.
    const Expect checks[] = {
        {1, 2.0f, {1.0f, 0.0f, 0.2f, 1.0f}},
        {3, 1.75f, {0.75f, 0.25f, 0.2f, 0.75f}},
        {5, 1.5f, {0.5f, 0.5f, 0.2f, 0.5f}},
        {8, 1.125f, {0.125f, 0.875f, 0.2f, 0.125f}},
    };
    int done = 0;
    for (const Expect& e : checks) {
        Step(e.frame - done);
        done = e.frame;
        SCOPED_TRACE(e.frame);
        ASSERT_EQ(effect.ParticleCount(), 1);
        const Particle& p = effect.Particles()[0];
        EXPECT_FLOAT_EQ(effect.SizeOf(p), e.size);
        Color c = effect.ColorOf(p);
        EXPECT_NEAR(c.r, e.color.r, 1e-5f);
        EXPECT_NEAR(c.g, e.color.g, 1e-5f);
        EXPECT_NEAR(c.b, e.color.b, 1e-5f);
        EXPECT_NEAR(c.a, e.color.a, 1e-5f);
    }
}

TEST_F(ParticleEffectTest, NeverHoldsMoreThanItsMaximum) {
    ParticleEffect& effect = Quiet();
    // More than twice the maximum, so the first frame must cut the burst down to 20.
    effect.bursts = {{0.0f, 50}};
    effect.rate = 40.0f;
    effect.maxParticles = 20;
    effect.lifetime = {0.25f, 0.25f};
    effect.loop = true;
    Start(effect);
    Step();
    EXPECT_EQ(effect.ParticleCount(), 20);
    // 12 frames are 1.5 s, six times the lifetime and past one loop, so particles die and are
    // replaced, and the second burst meets the limit as well.
    for (int frame = 0; frame < 12; ++frame) {
        Step();
        EXPECT_LE(effect.ParticleCount(), 20);
    }
    EXPECT_GT(effect.ParticleCount(), 0) << "room freed by dead particles is filled again";
}

TEST_F(ParticleEffectTest, DirectionsFollowTheShapeAndTheObjectsUpAxis) {
    struct Case {
        const char* name;
        ParticleShape shape;
        float coneAngle;
        glm::vec3 euler;
        // Measured from the object's own up axis, with 0.1 degree to spare for rounding.
        float maxDegreesFromUp;
        // Down means more than 90 degrees from that same axis, not towards the ground.
        bool someGoDown;
    };
    // The tilted case turns the up axis to lie level. A cone built around the world's up would
    // then be about 90 degrees off and break the limit of 10.1.
    const Case cases[] = {
        {"straight up", ParticleShape::Cone, 0.0f, {0, 0, 0}, 0.1f, false},
        {"a 30 degree cone", ParticleShape::Cone, 30.0f, {0, 0, 0}, 30.1f, false},
        {"a cone on a tilted object", ParticleShape::Cone, 10.0f, {90, 0, 0}, 10.1f, false},
        {"a sphere", ParticleShape::Sphere, 0.0f, {0, 0, 0}, 180.0f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ParticleEffect& effect = Quiet(c.name);
        effect.GetTransform().SetRotation(QuatFromEuler(c.euler));
        effect.shape = c.shape;
        effect.coneAngle = c.coneAngle;
        effect.startSpeed = {2.0f, 3.0f};
        effect.bursts = {{0.0f, 200}};
        Start(effect);
        Step();
        glm::vec3 up = effect.GetTransform().Up();
        bool down = false;
        float widest = 0.0f;
        for (const Particle& p : effect.Particles()) {
            float speed = glm::length(p.velocity);
            EXPECT_GE(speed, 2.0f - 1e-4f);
            EXPECT_LE(speed, 3.0f + 1e-4f);
            // Rounding can push the product of two unit vectors just past 1, where acos returns
            // NaN; the clamp prevents that.
            float cosine = std::clamp(glm::dot(p.velocity / speed, up), -1.0f, 1.0f);
            widest = std::max(widest, glm::degrees(std::acos(cosine)));
            down = down || cosine < 0.0f;
        }
        EXPECT_LE(widest, c.maxDegreesFromUp);
        EXPECT_EQ(down, c.someGoDown);
        // Without a lower limit a cone that sent everything straight up would pass. For 30
        // degrees, one of the 200 particles must stray more than 21. The straight case has no
        // spread, and the sphere is covered by its downward particles.
        if (c.coneAngle > 0.0f && !c.someGoDown) {
            EXPECT_GT(widest, c.coneAngle * 0.7f) << "the spread fills the cone";
        }
        Run().Scenes().Destroy(effect.GetObject());
    }
}

TEST_F(ParticleEffectTest, GravityPullsParticlesDown) {
    ParticleEffect& effect = Quiet();
    effect.GetTransform().SetPosition({0, 5, 0});
    effect.startSpeed = {0.0f, 0.0f};
    effect.gravityFactor = 2.0f;
    effect.bursts = {{0.0f, 1}};
    Start(effect);
    // Birth takes the first frame and the other four make 0.5 s, so the speed is 2 * 9.81 * 0.5 =
    // 9.81 downwards.
    Step(5);  // half a second after birth
    const Particle& p = effect.Particles().at(0);
    EXPECT_NEAR(p.velocity.y, -9.81f, 1e-3f);
    // The exact fall is about 2.45 units. Asking for only 1 leaves room for the error of moving in
    // steps.
    EXPECT_LT(effect.WorldPosition(p).y, 5.0f - 1.0f);
    EXPECT_NEAR(p.velocity.x, 0.0f, 1e-6f);
}

TEST_F(ParticleEffectTest, LocalParticlesFollowTheObjectWorldOnesStay) {
    struct Case {
        ParticleSpace space;
        glm::vec3 afterMove;
    };
    // The object moves by 10 after the birth at x = 1: a world particle stays there, a local one
    // goes along to 11.
    const Case cases[] = {{ParticleSpace::World, {1, 0, 0}}, {ParticleSpace::Local, {11, 0, 0}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.space));
        ParticleEffect& effect = Quiet();
        effect.GetTransform().SetPosition({1, 0, 0});
        effect.simulationSpace = c.space;
        effect.startSpeed = {0.0f, 0.0f};
        effect.bursts = {{0.0f, 1}};
        Start(effect);
        Step();
        effect.GetTransform().SetPosition({11, 0, 0});
        Step();
        glm::vec3 at = effect.WorldPosition(effect.Particles().at(0));
        EXPECT_NEAR(glm::distance(at, c.afterMove), 0.0f, 1e-5f);
        Run().Scenes().Destroy(effect.GetObject());
        Step();
    }
}

TEST_F(ParticleEffectTest, EmissionStartsWithinTheEmitRadiusAroundTheObject) {
    ParticleEffect& effect = Quiet();
    effect.GetTransform().SetPosition({4, 1, -2});
    effect.emitRadius = 0.5f;
    effect.startSpeed = {0.0f, 0.0f};
    effect.bursts = {{0.0f, 100}};
    Start(effect);
    Step();
    float farthest = 0.0f;
    for (const Particle& p : effect.Particles()) {
        glm::vec3 offset = effect.WorldPosition(p) - glm::vec3(4, 1, -2);
        // The object is not turned, so its axis is y and the disc lies level.
        EXPECT_NEAR(offset.y, 0.0f, 1e-5f) << "a cone starts on the disc across its axis";
        farthest = std::max(farthest, glm::length(offset));
    }
    EXPECT_LE(farthest, 0.5f + 1e-5f);
    // Among 100 particles at least one must start well away from the centre, which shows that the
    // radius is used at all.
    EXPECT_GT(farthest, 0.3f);
}

// Emits a burst in a fresh run and returns where the particles start and how they fly.
class ParticleSeedTest : public ParticleEffectTest {
protected:
    std::vector<glm::vec3> Burst(uint64_t runSeed, int effectSeed) {
        // Ends the old run, with its scene and effects, before the new one is built, so two runs
        // never exist side by side. References from an earlier call are dead from here on.
        runtime.reset();
        RuntimeSettings settings;
        settings.assetsDir = dir.Path();
        settings.seed = runSeed;
        runtime = std::make_unique<Runtime>(settings);
        // The new run needs a scene before `Quiet` can add an object to it.
        runtime->Scenes().LoadSceneNow(0);
        ParticleEffect& effect = Quiet();
        effect.bursts = {{0.0f, 8}};
        effect.emitRadius = 1.0f;
        effect.startSpeed = {1.0f, 5.0f};
        effect.lifetime = {1.0f, 2.0f};
        // With 0 the particles follow the run's seed; another number, such as 99 below, replaces
        // it.
        effect.seed = effectSeed;
        Start(effect);
        Step();
        // The values are copied out because the next call destroys the effect they come from.
        // Lifetime and start size share one vector, so a single comparison covers every random
        // value read here.
        std::vector<glm::vec3> values;
        for (const Particle& p : effect.Particles()) {
            values.push_back(p.position);
            values.push_back(p.velocity);
            values.push_back({p.lifetime, p.startSize, 0.0f});
        }
        return values;
    }
};

TEST_F(ParticleSeedTest, TheRunsSeedDecidesTheParticles) {
    EXPECT_EQ(Burst(7, 0), Burst(7, 0)) << "same seed, same particles";
    EXPECT_NE(Burst(7, 0), Burst(8, 0)) << "another seed, other particles";
    EXPECT_EQ(Burst(7, 99), Burst(8, 99)) << "the effect's own seed wins over the run's";
}

TEST_F(ParticleEffectTest, EffectsOfOneRunDrawFromTheirOwnStreams) {
    ParticleEffect& first = Quiet("First");
    ParticleEffect& second = Quiet("Second");
    for (ParticleEffect* effect : {&first, &second}) {
        effect->bursts = {{0.0f, 8}};
        effect->emitRadius = 1.0f;
        Start(*effect);
    }
    Step();
    ASSERT_EQ(second.ParticleCount(), 8);
    // Both effects have the same settings and the same run seed, so equal first positions would
    // mean they share one sequence.
    EXPECT_NE(first.Particles()[0].position, second.Particles()[0].position);
    // A new source with the run's seed gives the value the run's own source would give first. If
    // an effect had drawn from that source, the two would no longer agree.
    Random untouched(Run().Settings().seed);
    EXPECT_EQ(Run().GetRandom().Value(), untouched.Value())
        << "effects leave the run's shared source to the game";
}

TEST_F(ParticleEffectTest, BadSettingsAreReportedOnceWithTheObjectAndStaySafe) {
    struct Case {
        const char* name;
        // Changes one setting of an effect that otherwise has a good burst of 10 at the start, so
        // the count after one frame shows whether the rest still works.
        std::function<void(ParticleEffect&)> spoil;
        const char* fragment;
        int liveAfterOneFrame;
    };
    // Mostly the bad value is neutralised and the ten particles still appear. A negative maximum
    // is the exception, as it leaves room for none. The late burst is at 3 s while the duration is
    // 1 s, so it cannot fire.
    const Case cases[] = {
        // Lifetime 0: drawn for the one frame they are born in.
        {"lifetime",
         [](ParticleEffect& e) {
             e.lifetime = {-1.0f, -0.5f};
         },
         "lifetime -1", 10},
        {"size order",
         [](ParticleEffect& e) {
             e.startSize = {2.0f, 1.0f};
         },
         "startSize min 2", 10},
        {"max count", [](ParticleEffect& e) { e.maxParticles = -5; }, "maxParticles -5", 0},
        {"huge max count", [](ParticleEffect& e) { e.maxParticles = 1 << 30; }, "maxParticles", 10},
        {"rate", [](ParticleEffect& e) { e.rate = -3.0f; }, "rate -3", 10},
        {"cone", [](ParticleEffect& e) { e.coneAngle = 400.0f; }, "coneAngle 400", 10},
        {"burst",
         [](ParticleEffect& e) {
             e.bursts.push_back({-1.0f, -4});
         },
         "burst of -4", 10},
        {"late burst",
         [](ParticleEffect& e) {
             e.bursts.push_back({3.0f, 4});
         },
         "after the duration", 10},
        {"endless loop",
         [](ParticleEffect& e) {
             e.loop = true;
             // A loop of length 0 would begin again without end inside a single frame, so the
             // effect has to cope with it and still emit its burst once.
             e.duration = 0.0f;
         },
         "looping effect needs a duration", 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new capture for each case starts the counts at zero, so messages from the case before
        // do not add up.
        LogCapture log;
        ParticleEffect& effect = Quiet(c.name);
        effect.bursts = {{0.0f, 10}};
        c.spoil(effect);
        Start(effect);
        Step();
        EXPECT_EQ(effect.ParticleCount(), c.liveAfterOneFrame);
        // Three more frames with the bad value still in place would show a report made every
        // frame.
        Step(3);
        EXPECT_EQ(log.Count(LogLevel::Error, c.fragment), 1) << "reported once";
        // Counts by object name as well, so a second error with other words from the same effect
        // would also fail.
        EXPECT_EQ(log.Count(LogLevel::Error, std::string("ParticleEffect on ") + c.name), 1)
            << "the line names the object";
        Run().Scenes().Destroy(effect.GetObject());
        Step();
    }
}

TEST_F(ParticleEffectTest, DesignerDataComesFromTheSceneAndCountsShowInDumps) {
    // Ranges are written as pairs, enums by their names and a colour either as a hex string or as
    // a list of numbers.
    dir.Write("scenes/boot.json", R"({"objects": [{"name": "Fountain", "components": [{
        "type": "ParticleEffect", "bursts": [{"time": 0, "count": 12}], "rate": 0,
        "lifetime": [2, 3], "startSpeed": [1, 2], "shape": "Sphere", "coneAngle": 0,
        "emitRadius": 0.5, "gravityFactor": 0.5, "startSize": [0.1, 0.3],
        "sizeOverLife": [1, 0], "startColor": "#FF8800", "endColor": [1, 0, 0, 0],
        "simulationSpace": "Local", "blend": "Additive", "maxParticles": 50, "seed": 3,
        "duration": 2, "loop": false, "playOnAwake": true}]}]})");
    Step();
    auto* effect = ActiveScene().Find("Fountain")->GetComponent<ParticleEffect>();
    ASSERT_NE(effect, nullptr);
    // The burst of 12 stays below the maximum of 50, and a rate of 0 adds nothing.
    EXPECT_EQ(effect->ParticleCount(), 12);
    EXPECT_EQ(effect->shape, ParticleShape::Sphere);
    EXPECT_EQ(effect->simulationSpace, ParticleSpace::Local);
    EXPECT_EQ(effect->blend, ParticleBlend::Additive);
    EXPECT_EQ(effect->sizeOverLife, glm::vec2(1, 0));
    // The dump also holds live state that the scene file does not set. Only 1/8 s of the 2 s
    // duration has passed, so the effect still reports that it is emitting.
    auto dump = reflect::JsonWriter::FieldsToJson(*effect);
    EXPECT_EQ(dump["_particleCount"], 12);
    EXPECT_EQ(dump["_emitting"], true);
}

// The renderer-independent half of drawing: what goes into the instance batches.
class ParticleBatchTest : public ParticleEffectTest {};

TEST_F(ParticleBatchTest, BatchesHoldEveryDrawnParticleByBlendModeFarthestAlphaFirst) {
    // The near effect is created and started before the far one, so plain creation order would
    // fail the check for farthest first.
    ParticleEffect& near = Quiet("Near");
    ParticleEffect& far = Quiet("Far");
    ParticleEffect& glow = Quiet("Glow");
    ParticleEffect& hidden = Quiet("Hidden");
    near.GetTransform().SetPosition({0, 0, 2});
    far.GetTransform().SetPosition({0, 0, 9});
    glow.blend = ParticleBlend::Additive;
    for (ParticleEffect* effect : {&near, &far, &glow, &hidden}) {
        // Without speed the particles keep the z of their effect, which is how the checks below
        // tell near from far.
        effect->startSpeed = {0.0f, 0.0f};
        effect->startSize = {0.5f, 0.5f};
        effect->startColor = {0.2f, 0.4f, 0.6f, 0.8f};
        effect->bursts = {{0.0f, 3}};
        Start(*effect);
    }
    Step();
    // Switched off after its burst, so it has three live particles that must be left out: 12 exist
    // and 9 are collected.
    hidden.GetObject().SetActive(false);

    // The eye is at the origin and looks along +z, so z = 9 is farther away than z = 2. Alpha
    // sprites need this order to blend correctly, while additive ones give the same sum in any
    // order.
    ParticleBatches batches = ParticleBatches::Collect(Run().Rendering(), {0, 0, 0}, {0, 0, 1});
    ASSERT_EQ(batches.alpha.size(), 6u);
    ASSERT_EQ(batches.additive.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_FLOAT_EQ(batches.alpha[i].placement.z, 9.0f) << "the far effect first";
        EXPECT_FLOAT_EQ(batches.alpha[i + 3].placement.z, 2.0f);
    }
    // The placement carries the position in x, y and z and the size in w.
    EXPECT_FLOAT_EQ(batches.alpha[0].placement.w, 0.5f);
    EXPECT_EQ(batches.alpha[0].color, glm::vec4(0.2f, 0.4f, 0.6f, 0.8f));

    // Collects again without a frame in between, so a destroyed effect must drop out at once:
    // three alpha and three additive particles remain.
    Run().Scenes().Destroy(far.GetObject());
    batches = ParticleBatches::Collect(Run().Rendering(), {0, 0, 0}, {0, 0, 1});
    EXPECT_EQ(batches.Count(), 6u) << "destroyed and inactive effects are not drawn";
}

}  // namespace
}  // namespace platform
