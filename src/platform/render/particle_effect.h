#pragma once

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/color.h"
#include "platform/core/random.h"
#include "platform/reflect/fields.h"
#include "platform/scene/scene_component.h"

namespace platform {

// Where particles start and which way they fly: within a cone around the object's up axis, or
// in every direction.
enum class ParticleShape { Cone = 0, Sphere };
// World: particles keep their place once emitted. Local: they live in the object's frame and
// follow its moves, turns and scale.
enum class ParticleSpace { World = 0, Local };
// Alpha: soft sprites over the scene. Additive: glows that brighten what is behind them.
enum class ParticleBlend { Alpha = 0, Additive };

// `count` particles at `time` seconds into each play (each cycle when looping).
struct ParticleBurst {
    float time = 0.0f;
    int count = 10;

    template <class V>
    void Fields(V& v) {
        v("time", time);
        v("count", count);
    }
};

struct Particle {
    glm::vec3 position{0.0f};  // world, or the object's frame in local space
    glm::vec3 velocity{0.0f};
    float age = 0.0f;
    float lifetime = 1.0f;
    float startSize = 1.0f;
};

// A particle emitter on a scene object. A play lasts `duration` seconds (repeating when
// looping): bursts fire at their times and `rate` particles a second stream out meanwhile.
// Particles live for a random lifetime, start with a random speed and size, fall with gravity
// and blend size and colour from their start to their end values over their life. It simulates
// after all updates, on scaled time, with its own generator seeded from the run's seed (or
// `seed`), so runs with one seed see the same particles. Play and Stop act on this effect and,
// when asked, on the effects of the object's descendants. Playing means emitting or having
// live particles; Stop ends both at once.
class ParticleEffect : public SceneComponent {
public:
    static constexpr int kParticleLimit = 100000;  // over any effect's maxParticles

    float duration = 1.0f;
    bool loop = false;
    bool playOnAwake = true;
    std::vector<ParticleBurst> bursts;
    float rate = 10.0f;                // particles per second while emitting
    glm::vec2 lifetime{1.0f, 1.0f};    // seconds, min and max
    glm::vec2 startSpeed{1.0f, 1.0f};  // units per second, min and max
    ParticleShape shape = ParticleShape::Cone;
    float coneAngle = 25.0f;                   // degrees from the up axis
    float emitRadius = 0.0f;                   // start within a disc (cone) or ball (sphere)
    float gravityFactor = 0.0f;                // times 9.81 downwards
    glm::vec2 startSize{0.2f, 0.2f};           // world units, min and max
    glm::vec2 sizeOverLife{1.0f, 1.0f};        // size multiplier at birth and at death
    Color startColor{1.0f, 1.0f, 1.0f, 1.0f};  // colour at birth ...
    Color endColor{1.0f, 1.0f, 1.0f, 0.0f};    // ... blended to this at death
    ParticleSpace simulationSpace = ParticleSpace::World;
    ParticleBlend blend = ParticleBlend::Alpha;
    int maxParticles = 1000;
    int seed = 0;  // 0: taken from the run's seed

    template <class V>
    void Fields(V& v) {
        v("duration", duration);
        v("loop", loop);
        v("playOnAwake", playOnAwake);
        v("bursts", bursts);
        v("rate", rate);
        v("lifetime", lifetime);
        v("startSpeed", startSpeed);
        v("shape", shape);
        v("coneAngle", coneAngle);
        v("emitRadius", emitRadius);
        v("gravityFactor", gravityFactor);
        v("startSize", startSize);
        v("sizeOverLife", sizeOverLife);
        v("startColor", startColor);
        v("endColor", endColor);
        v("simulationSpace", simulationSpace);
        v("blend", blend);
        v("maxParticles", maxParticles);
        v("seed", seed);
        v.State("_emitting", _emitting);
        v.State("_time", _time);
        v.State("_particleCount", _particleCount);
    }

    void Play(bool withChildren = true);
    void Stop(bool withChildren = true);
    bool IsPlaying() const { return _emitting || !_particles.empty(); }
    bool IsEmitting() const { return _emitting; }
    // Seconds into the current play (cycle, when looping).
    float PlayTime() const { return _time; }

    // Advances the particles by `dt` seconds and emits what falls into that time. Runs once a
    // frame from LateUpdate.
    void Simulate(float dt);

    const std::vector<Particle>& Particles() const { return _particles; }
    int ParticleCount() const { return static_cast<int>(_particles.size()); }
    glm::vec3 WorldPosition(const Particle& particle) const;
    float SizeOf(const Particle& particle) const;
    Color ColorOf(const Particle& particle) const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

protected:
    virtual void OnPlay() {}
    virtual void OnStop() {}

private:
    struct Settings;
    Settings Checked();
    void Emit(const Settings& settings, int count);
    void SeedOnce();

    bool _emitting = false;
    float _time = 0.0f;
    int _particleCount = 0;
    size_t _nextBurst = 0;
    float _rateCarry = 0.0f;  // fractional particles owed by the rate
    bool _seeded = false;
    bool _reported = false;  // bad settings are reported once
    Random _random;
    std::vector<Particle> _particles;
};

}  // namespace platform

template <>
struct platform::reflect::EnumEntries<platform::ParticleShape> {
    static constexpr std::pair<platform::ParticleShape, const char*> entries[] = {
        {platform::ParticleShape::Cone, "Cone"}, {platform::ParticleShape::Sphere, "Sphere"}};
};

template <>
struct platform::reflect::EnumEntries<platform::ParticleSpace> {
    static constexpr std::pair<platform::ParticleSpace, const char*> entries[] = {
        {platform::ParticleSpace::World, "World"}, {platform::ParticleSpace::Local, "Local"}};
};

template <>
struct platform::reflect::EnumEntries<platform::ParticleBlend> {
    static constexpr std::pair<platform::ParticleBlend, const char*> entries[] = {
        {platform::ParticleBlend::Alpha, "Alpha"}, {platform::ParticleBlend::Additive, "Additive"}};
};
