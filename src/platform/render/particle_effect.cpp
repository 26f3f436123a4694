/*
 * Simulates one emitter's particles on the CPU and answers where each one is and how it looks.
 * LateUpdate hands the frame time to Simulate, which takes a checked copy of the designer fields,
 * ages and moves the live particles, then has Emit append new ones. Play seeds the generator
 * before the first emission and starts the clock held in _time, _nextBurst and _rateCarry; Stop
 * resets that clock and drops the particles. WorldPosition, SizeOf and ColorOf derive their values
 * on demand, so a stored particle holds only its motion, age, lifetime and start size.
 */
#include "platform/render/particle_effect.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include <fmt/format.h>
#include <glm/gtc/quaternion.hpp>

#include "platform/app/runtime.h"
#include "platform/log/log.h"
#include "platform/render/render_components.h"
#include "platform/scene/scene_object.h"

namespace platform {
namespace {

constexpr float kGravity = 9.81f;
constexpr float kPi = 3.14159265f;
// A frame longer than this many loop cycles drops the rest (only very short loops reach it).
constexpr int kCyclesPerStep = 64;

// The SplitMix64 step: it spreads nearby inputs such as 0, 1, 2 over all 64 bits, and distinct
// inputs give distinct results.
uint64_t Mix(uint64_t value) {
    value += 0x9E3779B97F4A7C15ull;
    value = (value ^ (value >> 30)) * 0xBF58476D1CE4E5B9ull;
    value = (value ^ (value >> 27)) * 0x94D049BB133111EBull;
    return value ^ (value >> 31);
}

template <class T>
T Lerp(const T& a, const T& b, float t) {
    return a + (b - a) * t;
}

}  // namespace

// The designer values made safe to simulate with.
struct ParticleEffect::Settings {
    // Bursts must stay sorted by time because Simulate walks them with a single index. cosCone is
    // the cosine of the cone's half angle, from 1 (straight up) down to -1 (every direction).
    float duration = 0.0f;
    bool loop = false;
    std::vector<ParticleBurst> bursts;  // by time
    float rate = 0.0f;
    glm::vec2 lifetime{1.0f};
    glm::vec2 startSpeed{1.0f};
    glm::vec2 startSize{1.0f};
    float cosCone = 1.0f;
    float emitRadius = 0.0f;
    int maxParticles = 0;
};

// Works on copies, so the public fields keep what the designer typed. It runs again on each active
// Simulate, which lets field changes take effect in the middle of a play.
ParticleEffect::Settings ParticleEffect::Checked() {
    std::vector<std::string> problems;
    // Swapping comes before clamping, so a lifetime of (2, -1) becomes (-1, 2) and then (0, 2).
    // Speeds pass false for `positive`: a negative speed is allowed and sends the particle against
    // its direction.
    auto ordered = [&](glm::vec2 range, const char* name, bool positive) {
        if (range.x > range.y) {
            problems.push_back(fmt::format("{} min {} is above max {}", name, range.x, range.y));
            std::swap(range.x, range.y);
        }
        if (positive && range.x < 0.0f) {
            problems.push_back(fmt::format("{} {} is negative", name, range.x));
            range = glm::max(range, glm::vec2(0.0f));
        }
        return range;
    };
    Settings s;
    s.duration = duration;
    if (duration < 0.0f) {
        problems.push_back(fmt::format("duration {} is negative", duration));
        s.duration = 0.0f;
    }
    s.loop = loop;
    // Tests the clamped duration. A loop of zero length would use up no time per cycle, so
    // Simulate would spin through its whole cycle limit each frame.
    if (loop && s.duration <= 0.0f) {
        problems.push_back("a looping effect needs a duration above 0; it plays once");
        s.loop = false;
    }
    s.rate = rate;
    if (rate < 0.0f) {
        problems.push_back(fmt::format("rate {} is negative", rate));
        s.rate = 0.0f;
    }
    s.lifetime = ordered(lifetime, "lifetime", true);
    s.startSpeed = ordered(startSpeed, "startSpeed", false);
    s.startSize = ordered(startSize, "startSize", true);
    // Only reported here; SizeOf keeps the final size from going below 0.
    if (sizeOverLife.x < 0.0f || sizeOverLife.y < 0.0f) {
        problems.push_back("sizeOverLife is negative");
    }
    float angle = coneAngle;
    if (angle < 0.0f || angle > 180.0f) {
        problems.push_back(fmt::format("coneAngle {} is outside 0..180", coneAngle));
        angle = std::clamp(angle, 0.0f, 180.0f);
    }
    s.cosCone = std::cos(angle * kPi / 180.0f);
    s.emitRadius = emitRadius;
    if (emitRadius < 0.0f) {
        problems.push_back(fmt::format("emitRadius {} is negative", emitRadius));
        s.emitRadius = 0.0f;
    }
    s.maxParticles = maxParticles;
    if (maxParticles < 0 || maxParticles > kParticleLimit) {
        problems.push_back(
            fmt::format("maxParticles {} is outside 0..{}", maxParticles, kParticleLimit));
        s.maxParticles = std::clamp(maxParticles, 0, kParticleLimit);
    }
    for (ParticleBurst burst : bursts) {
        if (burst.count < 0 || burst.time < 0.0f) {
            problems.push_back(
                fmt::format("the burst of {} at {} s is negative", burst.count, burst.time));
            burst.count = std::max(burst.count, 0);
            burst.time = std::max(burst.time, 0.0f);
        }
        // Such a burst stays in the list but does not fire, as Simulate never looks past the
        // duration.
        if (burst.time > s.duration) {
            problems.push_back(fmt::format("the burst at {} s is after the duration {} s",
                                           burst.time, s.duration));
        }
        s.bursts.push_back(burst);
    }
    // Stable, so bursts at the same time keep their listed order and _nextBurst means the same
    // burst from frame to frame while the fields are unchanged.
    std::stable_sort(s.bursts.begin(), s.bursts.end(),
                     [](const auto& a, const auto& b) { return a.time < b.time; });
    // All problems go into one log line, and the flag keeps the following frames from repeating
    // it.
    if (!problems.empty() && !_reported) {
        _reported = true;
        std::string where = HasOwner() ? GetObject().Path() : std::string("(no object)");
        std::string text = "ParticleEffect on " + where + ": ";
        for (size_t i = 0; i < problems.size(); ++i) {
            text += (i > 0 ? "; " : "") + problems[i];
        }
        Log::Error(text);
    }
    return s;
}

// Seeds on the first play only, so a later play continues the random stream and does not repeat
// the earlier particles.
void ParticleEffect::SeedOnce() {
    if (_seeded) {
        return;
    }
    _seeded = true;
    if (seed != 0) {
        // Going through uint32_t avoids sign extension: a seed of -1 becomes 4294967295.
        _random.Seed(static_cast<uint64_t>(static_cast<uint32_t>(seed)));
        return;
    }
    // Each effect its own stream, in the order effects first play, from the run's seed; the
    // run's shared source is left alone so adding an effect changes no other random choice.
    uint64_t runSeed = 0;
    // Without a runtime both numbers stay 0, so effects with no seed of their own then share one
    // stream.
    uint64_t serial = 0;
    if (Runtime* runtime = Runtime::TryCurrent()) {
        runSeed = runtime->Settings().seed;
        serial = runtime->Rendering().NextParticleSerial();
    }
    // The serial is mixed before the XOR because plain numbers would collide: run seed 1 with
    // serial 0 would equal run seed 0 with serial 1.
    _random.Seed(Mix(runSeed ^ Mix(serial)));
}

void ParticleEffect::Awake() {
    // Children are left out so that each effect follows its own playOnAwake.
    if (playOnAwake) {
        Play(false);
    }
}

void ParticleEffect::OnEnable() {
    if (RenderWorld* world = RenderWorld::Current()) {
        if (std::find(world->particleEffects.begin(), world->particleEffects.end(), this) ==
            world->particleEffects.end()) {
            world->particleEffects.push_back(this);
        }
    }
}

void ParticleEffect::OnDisable() {
    if (RenderWorld* world = RenderWorld::Current()) {
        std::erase(world->particleEffects, this);
    }
}

void ParticleEffect::LateUpdate() {
    if (Runtime::TryCurrent() != nullptr) {
        Simulate(Time::DeltaTime());
    }
}

// The walk over the children passes false, so each effect starts itself without walking its own
// subtree again.
void ParticleEffect::Play(bool withChildren) {
    if (withChildren && HasOwner()) {
        for (ParticleEffect* effect : GetObject().GetComponentsInChildren<ParticleEffect>(true)) {
            effect->Play(false);
        }
        return;
    }
    SeedOnce();
    // Playing an effect that is still emitting does not restart its clock, though OnPlay is still
    // called. After emission has ended, a new play starts from 0 and particles still alive from
    // the last one remain.
    if (!_emitting) {
        _emitting = true;
        _time = 0.0f;
        _nextBurst = 0;
        _rateCarry = 0.0f;
    }
    OnPlay();
}

void ParticleEffect::Stop(bool withChildren) {
    if (withChildren && HasOwner()) {
        for (ParticleEffect* effect : GetObject().GetComponentsInChildren<ParticleEffect>(true)) {
            effect->Stop(false);
        }
        return;
    }
    _emitting = false;
    _time = 0.0f;
    _nextBurst = 0;
    _rateCarry = 0.0f;
    _particles.clear();
    _particleCount = 0;
    OnStop();
}

void ParticleEffect::Simulate(float dt) {
    dt = std::max(dt, 0.0f);
    // Idle effects leave before Checked, so bad settings are not reported until the effect plays.
    if (!_emitting && _particles.empty()) {
        return;
    }
    Settings s = Checked();
    glm::vec3 gravity(0.0f, -kGravity * gravityFactor, 0.0f);
    if (simulationSpace == ParticleSpace::Local && HasOwner()) {
        // Local particles store velocity in the object's frame, so world-down gravity is turned
        // into that frame to keep pulling downwards when the object is tilted.
        gravity = glm::inverse(GetTransform().Rotation()) * gravity;
    }
    // Existing particles move before any are emitted, so new ones end this step at age 0 in their
    // starting place. Velocity is updated before position, so the move already includes this
    // step's gravity.
    std::erase_if(_particles, [&](Particle& p) {
        p.age += dt;
        if (p.age >= p.lifetime) {
            return true;
        }
        p.velocity += gravity * dt;
        p.position += p.velocity * dt;
        return false;
    });

    float remaining = dt;
    for (int cycle = 0; _emitting && cycle < kCyclesPerStep; ++cycle) {
        // Splits the step at cycle ends. With duration 1, _time 0.9 and 0.3 s to spend, the first
        // pass runs to 1.0 and leaves 0.2, and a looping effect spends that in the next cycle.
        float end = std::min(_time + remaining, s.duration);
        // The comparison includes `end`, so a burst at 0 fires even on a step of 0 s, and an
        // effect of duration 0 can still fire it once.
        while (_nextBurst < s.bursts.size() && s.bursts[_nextBurst].time <= end) {
            Emit(s, s.bursts[_nextBurst].count);
            ++_nextBurst;
        }
        // Keeps the fraction between frames: at rate 10 and 0.016 s a frame, 0.16 is owed each
        // time, so the seventh frame reaches 1.12, emits one and keeps 0.12. Looping does not
        // reset it.
        _rateCarry += s.rate * (end - _time);
        int owed = static_cast<int>(std::floor(_rateCarry));
        _rateCarry -= static_cast<float>(owed);
        Emit(s, owed);
        remaining -= end - _time;
        _time = end;
        if (_time < s.duration) {
            break;
        }
        if (!s.loop) {
            _emitting = false;
            break;
        }
        // A new cycle: its bursts at 0 fire now, at the end of the one before.
        _time = 0.0f;
        _nextBurst = 0;
    }
    _particleCount = static_cast<int>(_particles.size());
}

void ParticleEffect::Emit(const Settings& s, int count) {
    // Fills only the free room: with a maximum of 1000 and 990 alive, a burst of 50 gives 10. The
    // other 40 are dropped, not postponed.
    count = std::min(count, s.maxParticles - static_cast<int>(_particles.size()));
    if (count <= 0) {
        return;
    }
    bool world = simulationSpace == ParticleSpace::World && HasOwner();
    // World particles take the object's pose once, at birth. Offsets use the full matrix, so scale
    // widens the emission area, while velocity uses the rotation alone and keeps its speed. In
    // local space both stay identity.
    glm::mat4 toWorld = world ? GetTransform().LocalToWorld() : glm::mat4(1.0f);
    glm::quat rotation = world ? GetTransform().Rotation() : glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    for (int i = 0; i < count; ++i) {
        Particle p;
        // The order of the random draws is part of the result: moving, adding or removing one
        // changes every later particle of the same seed.
        p.lifetime = _random.Range(s.lifetime.x, s.lifetime.y);
        float speed = _random.Range(s.startSpeed.x, s.startSpeed.y);
        p.startSize = _random.Range(s.startSize.x, s.startSize.y);
        glm::vec3 direction;
        glm::vec3 offset;
        if (shape == ParticleShape::Sphere) {
            direction = _random.OnUnitSphere();
            offset = _random.InsideUnitSphere() * s.emitRadius;
        } else {
            // Uniform over the cap of directions within the cone around +y.
            float cosTheta = 1.0f - _random.Value() * (1.0f - s.cosCone);
            float sinTheta = std::sqrt(std::max(0.0f, 1.0f - cosTheta * cosTheta));
            float phi = _random.Range(0.0f, 2.0f * kPi);
            direction = {sinTheta * std::cos(phi), cosTheta, sinTheta * std::sin(phi)};
            glm::vec2 disc = _random.InsideUnitCircle() * s.emitRadius;
            offset = {disc.x, 0.0f, disc.y};
        }
        p.position = glm::vec3(toWorld * glm::vec4(offset, 1.0f));
        p.velocity = rotation * direction * speed;
        _particles.push_back(p);
    }
}

glm::vec3 ParticleEffect::WorldPosition(const Particle& particle) const {
    if (simulationSpace == ParticleSpace::Local && HasOwner()) {
        return glm::vec3(GetTransform().LocalToWorld() * glm::vec4(particle.position, 1.0f));
    }
    return particle.position;
}

float ParticleEffect::SizeOf(const Particle& particle) const {
    // A lifetime of 0 counts as the end of life, which avoids dividing by 0. With startSize 0.2
    // and sizeOverLife (1, 0), a particle halfway through its life measures 0.1.
    float t =
        particle.lifetime > 0.0f ? std::clamp(particle.age / particle.lifetime, 0.0f, 1.0f) : 1.0f;
    return particle.startSize * std::max(Lerp(sizeOverLife.x, sizeOverLife.y, t), 0.0f);
}

Color ParticleEffect::ColorOf(const Particle& particle) const {
    float t =
        particle.lifetime > 0.0f ? std::clamp(particle.age / particle.lifetime, 0.0f, 1.0f) : 1.0f;
    return {Lerp(startColor.r, endColor.r, t), Lerp(startColor.g, endColor.g, t),
            Lerp(startColor.b, endColor.b, t), Lerp(startColor.a, endColor.a, t)};
}

}  // namespace platform
