#pragma once

#include <string>
#include <vector>

#include "core/ecs_host/time_service.h"
#include "platform/core/object.h"
#include "platform/core/random.h"
#include "platform/ecs/systems.h"
#include "platform/render/particle_effect.h"
#include "platform/scene/scene_component.h"

namespace Modules::Shared {

// Destroys its entity (and the entity's scene object) once DestroyTime has run out.
struct DestroyTag {
    float DestroyTime = 0.0f;

    template <class V>
    void Fields(V& v) {
        v("DestroyTime", DestroyTime);
    }
};

// Removes itself once RemainingTime has run out; the entity stays.
struct WaitTimer {
    float RemainingTime = 0.0f;

    template <class V>
    void Fields(V& v) {
        v("RemainingTime", RemainingTime);
    }
};

class TimedDestructorSystem final : public platform::ecs::IRunSystem {
public:
    void Resolve(platform::ecs::Resolver& resolver) override;
    void Run() override;

private:
    platform::ecs::World* _world = nullptr;
    platform::ecs::Filter* _filter = nullptr;
    Core::TimeService* _time = nullptr;
};

class WaitTimerSystem final : public platform::ecs::IRunSystem {
public:
    void Resolve(platform::ecs::Resolver& resolver) override;
    void Run() override;

private:
    platform::ecs::World* _world = nullptr;
    platform::ecs::Filter* _filter = nullptr;
    Core::TimeService* _time = nullptr;
};

class Extensions {
public:
    // A new random identifier: the last `length` hex digits of a random UUID (at least 4, at
    // most 32). `text` is not used.
    static std::string GenerateShortUid(const std::string& text, int length);
};

// Removes its scene object once its particle effect has played for its duration.
class PSAutoDestroy final : public platform::SceneComponent {
public:
    platform::Ref<platform::ParticleEffect> _particleSystem;

    template <class V>
    void Fields(V& v) {
        v("_particleSystem", _particleSystem);
    }
    void Start() override;
};

// A non-persisted shuffled order of ids; Next() walks it and reshuffles after the last one.
class RandomIDShuffle {
public:
    explicit RandomIDShuffle(int count);
    explicit RandomIDShuffle(std::vector<int> ids);
    int Next();

    int Current = 0;
    std::vector<int> IDS;

private:
    void Shuffle();
    platform::Random _random;
};

}  // namespace Modules::Shared
