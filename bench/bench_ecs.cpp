// ECS throughput benchmarks. Every case times the ECS work and, in the same process, a plain
// struct-of-arrays loop doing the same job, and reports:
//   ns_per_entity        ECS time per entity (per entity visited, created, destroyed, ...)
//   plain_ns_per_entity  the plain loop's time per entity
//   ratio_vs_plain       ECS time / plain time
// Times are measured by hand around the work only (setup and teardown stay untimed).

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/ecs/systems.h"
#include "platform/ecs/world.h"

namespace {

using namespace platform::ecs;

struct Float3 {
    float x = 0;
    float y = 0;
    float z = 0;
};
Float3 operator*(Float3 v, float s) {
    return {v.x * s, v.y * s, v.z * s};
}
Float3& operator+=(Float3& a, Float3 b) {
    a.x += b.x;
    a.y += b.y;
    a.z += b.z;
    return a;
}

struct Position {
    Float3 value;
};
struct Velocity {
    Float3 value;
};
struct Acceleration {
    Float3 value;
};
struct Frozen {};  // excluded from the filtered update
struct Marker {    // removed and re-added while filters watch it
    int value = 0;
};
struct Hit {};  // one-frame tag

constexpr float kDt = 1.0f / 60.0f;
constexpr Float3 kDrift{0.5f, 0.25f, 0.125f};

using Clock = std::chrono::steady_clock;

template <class Work>
double ElapsedNs(Work&& work) {
    const Clock::time_point start = Clock::now();
    work();
    return std::chrono::duration<double, std::nano>(Clock::now() - start).count();
}

// Runs the ECS side: `timedRun` does one run of untimed setup plus timed work and returns the
// work's time in ns. Returns the total over all iterations.
template <class TimedRun>
double RunEcs(benchmark::State& state, TimedRun&& timedRun) {
    double total = 0;
    for (auto _ : state) {
        const double ns = timedRun();
        state.SetIterationTime(ns * 1e-9);
        total += ns;
    }
    return total;
}

// Runs the plain side as many times as the ECS side ran; returns the total time in ns.
template <class TimedRun>
double RunPlain(benchmark::State& state, TimedRun&& timedRun) {
    double total = 0;
    for (int64_t i = 0; i < state.iterations(); ++i) {
        total += timedRun();
    }
    return total;
}

void Report(benchmark::State& state, double ecsNs, double plainNs, double entitiesPerRun) {
    const double runs = static_cast<double>(state.iterations());
    state.counters["ns_per_entity"] = ecsNs / runs / entitiesPerRun;
    state.counters["plain_ns_per_entity"] = plainNs / runs / entitiesPerRun;
    state.counters["ratio_vs_plain"] = ecsNs / plainNs;
}

// Plain struct-of-arrays storage: an entity is an index into parallel arrays; destroyed
// slots are flagged dead and reused.
struct PlainWorld {
    std::vector<uint32_t> generations;
    std::vector<uint8_t> alive;
    std::vector<Float3> positions;
    std::vector<Float3> velocities;
    std::vector<uint32_t> freeSlots;

    uint32_t Create() {
        uint32_t index;
        if (!freeSlots.empty()) {
            index = freeSlots.back();
            freeSlots.pop_back();
        } else {
            index = static_cast<uint32_t>(alive.size());
            generations.push_back(1);
            alive.push_back(0);
            positions.emplace_back();
            velocities.emplace_back();
        }
        alive[index] = 1;
        positions[index] = {};
        velocities[index] = {};
        return index;
    }
    void Destroy(uint32_t index) {
        if (alive[index] == 0) {
            return;
        }
        alive[index] = 0;
        ++generations[index];
        freeSlots.push_back(index);
    }
};

Float3 Seed(int64_t i) {
    const float f = static_cast<float>(i % 1000);
    return {f, f * 0.5f, f * 0.25f};
}

// The baseline of moving `count` points by their velocities in plain arrays, `passes` times.
double PlainMoveNs(benchmark::State& state, int64_t count, int passes) {
    std::vector<Float3> pos(count);
    std::vector<Float3> vel(count);
    for (int64_t i = 0; i < count; ++i) {
        pos[i] = Seed(i);
        vel[i] = Seed(i + 1);
    }
    return RunPlain(state, [&] {
        return ElapsedNs([&] {
            for (int pass = 0; pass < passes; ++pass) {
                for (int64_t i = 0; i < count; ++i) {
                    pos[i] += vel[i] * kDt;
                }
                benchmark::ClobberMemory();
            }
        });
    });
}

// ---------------------------------------------------------------------------------------------
// 1. pos += vel * dt over 1, 2 or 3 components, with Get in a loop over the filter and with
// Filter::Each.

// Entities with Position and, depending on `components`, Velocity and Acceleration.
void Populate(World& world, int64_t count, int components) {
    Pool<Position>& positions = world.GetPool<Position>();
    Pool<Velocity>& velocities = world.GetPool<Velocity>();
    Pool<Acceleration>& accelerations = world.GetPool<Acceleration>();
    for (int64_t i = 0; i < count; ++i) {
        const Entity e = world.NewEntity();
        positions.Add(e).value = Seed(i);
        if (components >= 2) {
            velocities.Add(e).value = Seed(i + 1);
        }
        if (components >= 3) {
            accelerations.Add(e).value = Seed(i + 2);
        }
    }
}

void BM_Iterate1(benchmark::State& state) {
    const int64_t count = state.range(0);
    World world;
    Populate(world, count, 1);
    Pool<Position>& positions = world.GetPool<Position>();
    Filter& filter = world.Filter<Position>().End();
    const double ecsNs = RunEcs(state, [&] {
        return ElapsedNs([&] {
            for (Entity e : filter) {
                positions.Get(e).value += kDrift * kDt;
            }
            benchmark::ClobberMemory();
        });
    });

    std::vector<Float3> pos(count);
    for (int64_t i = 0; i < count; ++i) {
        pos[i] = Seed(i);
    }
    const double plainNs = RunPlain(state, [&] {
        return ElapsedNs([&] {
            for (int64_t i = 0; i < count; ++i) {
                pos[i] += kDrift * kDt;
            }
            benchmark::ClobberMemory();
        });
    });
    Report(state, ecsNs, plainNs, static_cast<double>(count));
}

void BM_Iterate2(benchmark::State& state) {
    const int64_t count = state.range(0);
    World world;
    Populate(world, count, 2);
    Pool<Position>& positions = world.GetPool<Position>();
    Pool<Velocity>& velocities = world.GetPool<Velocity>();
    Filter& filter = world.Filter<Position>().Inc<Velocity>().End();
    const double ecsNs = RunEcs(state, [&] {
        return ElapsedNs([&] {
            for (Entity e : filter) {
                positions.Get(e).value += velocities.Get(e).value * kDt;
            }
            benchmark::ClobberMemory();
        });
    });

    const double plainNs = PlainMoveNs(state, count, 1);
    Report(state, ecsNs, plainNs, static_cast<double>(count));
}

void BM_Iterate3(benchmark::State& state) {
    const int64_t count = state.range(0);
    World world;
    Populate(world, count, 3);
    Pool<Position>& positions = world.GetPool<Position>();
    Pool<Velocity>& velocities = world.GetPool<Velocity>();
    Pool<Acceleration>& accelerations = world.GetPool<Acceleration>();
    Filter& filter = world.Filter<Position>().Inc<Velocity>().Inc<Acceleration>().End();
    const double ecsNs = RunEcs(state, [&] {
        return ElapsedNs([&] {
            for (Entity e : filter) {
                Float3& vel = velocities.Get(e).value;
                vel += accelerations.Get(e).value * kDt;
                positions.Get(e).value += vel * kDt;
            }
            benchmark::ClobberMemory();
        });
    });

    std::vector<Float3> pos(count);
    std::vector<Float3> vel(count);
    std::vector<Float3> acc(count);
    for (int64_t i = 0; i < count; ++i) {
        pos[i] = Seed(i);
        vel[i] = Seed(i + 1);
        acc[i] = Seed(i + 2);
    }
    const double plainNs = RunPlain(state, [&] {
        return ElapsedNs([&] {
            for (int64_t i = 0; i < count; ++i) {
                vel[i] += acc[i] * kDt;
                pos[i] += vel[i] * kDt;
            }
            benchmark::ClobberMemory();
        });
    });
    Report(state, ecsNs, plainNs, static_cast<double>(count));
}

// The same through Filter::Each, which reads the components by position while the members are
// stored in the pools' order (here they are: every entity was given them together).
void BM_Iterate2Each(benchmark::State& state) {
    const int64_t count = state.range(0);
    World world;
    Populate(world, count, 2);
    Filter& filter = world.Filter<Position>().Inc<Velocity>().End();
    const double ecsNs = RunEcs(state, [&] {
        return ElapsedNs([&] {
            filter.Each<Position, Velocity>(
                [](Entity, Position& p, const Velocity& v) { p.value += v.value * kDt; });
            benchmark::ClobberMemory();
        });
    });

    const double plainNs = PlainMoveNs(state, count, 1);
    Report(state, ecsNs, plainNs, static_cast<double>(count));
}

void BM_Iterate3Each(benchmark::State& state) {
    const int64_t count = state.range(0);
    World world;
    Populate(world, count, 3);
    Filter& filter = world.Filter<Position>().Inc<Velocity>().Inc<Acceleration>().End();
    const double ecsNs = RunEcs(state, [&] {
        return ElapsedNs([&] {
            filter.Each<Position, Velocity, Acceleration>(
                [](Entity, Position& p, Velocity& v, const Acceleration& a) {
                    v.value += a.value * kDt;
                    p.value += v.value * kDt;
                });
            benchmark::ClobberMemory();
        });
    });

    std::vector<Float3> pos(count);
    std::vector<Float3> vel(count);
    std::vector<Float3> acc(count);
    for (int64_t i = 0; i < count; ++i) {
        pos[i] = Seed(i);
        vel[i] = Seed(i + 1);
        acc[i] = Seed(i + 2);
    }
    const double plainNs = RunPlain(state, [&] {
        return ElapsedNs([&] {
            for (int64_t i = 0; i < count; ++i) {
                vel[i] += acc[i] * kDt;
                pos[i] += vel[i] * kDt;
            }
            benchmark::ClobberMemory();
        });
    });
    Report(state, ecsNs, plainNs, static_cast<double>(count));
}

// ---------------------------------------------------------------------------------------------
// 2. pos += vel * dt with one include and one exclude: every tenth entity is Frozen.
// ns_per_entity is per visited (not frozen) entity.

bool IsFrozen(int64_t i) {
    return i % 10 == 0;
}

void BM_IterateFiltered(benchmark::State& state) {
    const int64_t count = state.range(0);
    World world;
    Populate(world, count, 2);
    Pool<Position>& positions = world.GetPool<Position>();
    Pool<Velocity>& velocities = world.GetPool<Velocity>();
    Pool<Frozen>& frozen = world.GetPool<Frozen>();
    const std::vector<Entity> entities = world.AliveEntities();
    for (size_t i = 0; i < entities.size(); ++i) {
        if (IsFrozen(static_cast<int64_t>(i))) {
            frozen.Add(entities[i]);
        }
    }
    Filter& filter = world.Filter<Position>().Inc<Velocity>().Exc<Frozen>().End();
    const double visited = static_cast<double>(filter.Count());
    const double ecsNs = RunEcs(state, [&] {
        return ElapsedNs([&] {
            for (Entity e : filter) {
                positions.Get(e).value += velocities.Get(e).value * kDt;
            }
            benchmark::ClobberMemory();
        });
    });

    std::vector<Float3> pos(count);
    std::vector<Float3> vel(count);
    std::vector<uint8_t> isFrozen(count);
    for (int64_t i = 0; i < count; ++i) {
        pos[i] = Seed(i);
        vel[i] = Seed(i + 1);
        isFrozen[i] = IsFrozen(i) ? 1 : 0;
    }
    const double plainNs = RunPlain(state, [&] {
        return ElapsedNs([&] {
            for (int64_t i = 0; i < count; ++i) {
                if (isFrozen[i] == 0) {
                    pos[i] += vel[i] * kDt;
                }
            }
            benchmark::ClobberMemory();
        });
    });
    Report(state, ecsNs, plainNs, visited);
}

// ---------------------------------------------------------------------------------------------
// 3. Create entities with two components: in a fresh world, in a fresh world that reserved
// room for them, and in one whose slots were all used and freed before.

void CreateEntities(World& world, int64_t count) {
    Pool<Position>& positions = world.GetPool<Position>();
    Pool<Velocity>& velocities = world.GetPool<Velocity>();
    for (int64_t i = 0; i < count; ++i) {
        const Entity e = world.NewEntity();
        positions.Add(e);
        velocities.Add(e);
    }
}

void DestroyAll(World& world) {
    for (Entity e : world.AliveEntities()) {
        world.DelEntity(e);
    }
}

void CreatePlain(PlainWorld& plain, int64_t count) {
    for (int64_t i = 0; i < count; ++i) {
        plain.Create();
    }
    benchmark::ClobberMemory();
}

void DestroyAllPlain(PlainWorld& plain) {
    for (size_t i = 0; i < plain.alive.size(); ++i) {
        plain.Destroy(static_cast<uint32_t>(i));
    }
}

void BM_CreateFresh(benchmark::State& state) {
    const int64_t count = state.range(0);
    const double ecsNs = RunEcs(state, [&] {
        auto world = std::make_unique<World>();
        const double ns = ElapsedNs([&] { CreateEntities(*world, count); });
        world.reset();
        return ns;
    });
    const double plainNs = RunPlain(state, [&] {
        auto plain = std::make_unique<PlainWorld>();
        return ElapsedNs([&] { CreatePlain(*plain, count); });
    });
    Report(state, ecsNs, plainNs, static_cast<double>(count));
}

// The same in a fresh world that first makes room for every entity and component, as a level
// that binds many entities at once does; the reservation is part of the time. The plain side
// reserves its arrays too.
void BM_CreateReserved(benchmark::State& state) {
    const int64_t count = state.range(0);
    const size_t size = static_cast<size_t>(count);
    const double ecsNs = RunEcs(state, [&] {
        auto world = std::make_unique<World>();
        const double ns = ElapsedNs([&] {
            world->Reserve(size);
            world->GetPool<Position>().Reserve(size);
            world->GetPool<Velocity>().Reserve(size);
            CreateEntities(*world, count);
            benchmark::ClobberMemory();
        });
        world.reset();
        return ns;
    });
    const double plainNs = RunPlain(state, [&] {
        auto plain = std::make_unique<PlainWorld>();
        return ElapsedNs([&] {
            plain->generations.reserve(size);
            plain->alive.reserve(size);
            plain->positions.reserve(size);
            plain->velocities.reserve(size);
            CreatePlain(*plain, count);
        });
    });
    Report(state, ecsNs, plainNs, static_cast<double>(count));
}

void BM_CreateRecycled(benchmark::State& state) {
    const int64_t count = state.range(0);
    World world;
    CreateEntities(world, count);
    DestroyAll(world);
    const double ecsNs = RunEcs(state, [&] {
        const double ns = ElapsedNs([&] { CreateEntities(world, count); });
        DestroyAll(world);
        return ns;
    });

    PlainWorld plain;
    CreatePlain(plain, count);
    DestroyAllPlain(plain);
    const double plainNs = RunPlain(state, [&] {
        const double ns = ElapsedNs([&] { CreatePlain(plain, count); });
        DestroyAllPlain(plain);
        return ns;
    });
    Report(state, ecsNs, plainNs, static_cast<double>(count));
}

// ---------------------------------------------------------------------------------------------
// 4. Destroy entities with two components, in creation order.

void BM_Destroy(benchmark::State& state) {
    const int64_t count = state.range(0);
    World world;
    const double ecsNs = RunEcs(state, [&] {
        CreateEntities(world, count);
        const std::vector<Entity> entities = world.AliveEntities();
        return ElapsedNs([&] {
            for (Entity e : entities) {
                world.DelEntity(e);
            }
        });
    });

    PlainWorld plain;
    const double plainNs = RunPlain(state, [&] {
        CreatePlain(plain, count);
        return ElapsedNs([&] {
            DestroyAllPlain(plain);
            benchmark::ClobberMemory();
        });
    });
    Report(state, ecsNs, plainNs, static_cast<double>(count));
}

// ---------------------------------------------------------------------------------------------
// 5. Remove and re-add Marker on every entity while four filters watch it (one includes only
// it, two include it with other components, one excludes it). The plain side flips a presence
// flag and resets the value.

void BM_RemoveReadd(benchmark::State& state) {
    const int64_t count = state.range(0);
    World world;
    Populate(world, count, 2);
    Pool<Marker>& markers = world.GetPool<Marker>();
    const std::vector<Entity> entities = world.AliveEntities();
    for (Entity e : entities) {
        markers.Add(e).value = 1;
    }
    // The second argument says how many of the four filters exist (0: the pools' own cost).
    const int64_t filters = state.range(1);
    if (filters >= 1) {
        world.Filter<Marker>().End();
    }
    if (filters >= 2) {
        world.Filter<Position>().Inc<Marker>().End();
    }
    if (filters >= 3) {
        world.Filter<Position>().Inc<Velocity>().Inc<Marker>().End();
    }
    if (filters >= 4) {
        world.Filter<Position>().Exc<Marker>().End();
    }
    const double ecsNs = RunEcs(state, [&] {
        return ElapsedNs([&] {
            for (Entity e : entities) {
                markers.Del(e);
                markers.Add(e).value = 1;
            }
            benchmark::ClobberMemory();
        });
    });

    // The removal's stores are made observable before the re-add overwrites them, or the
    // compiler keeps only the last store of each and the baseline is a plain fill.
    std::vector<uint8_t> hasMarker(count, 1);
    std::vector<Marker> marker(count, Marker{1});
    const double plainNs = RunPlain(state, [&] {
        return ElapsedNs([&] {
            for (int64_t i = 0; i < count; ++i) {
                hasMarker[i] = 0;
                marker[i] = Marker{};
                benchmark::DoNotOptimize(hasMarker[i]);
                benchmark::DoNotOptimize(marker[i]);
                hasMarker[i] = 1;
                marker[i].value = 1;
            }
            benchmark::ClobberMemory();
        });
    });
    Report(state, ecsNs, plainNs, static_cast<double>(count));
}

// ---------------------------------------------------------------------------------------------
// 6. Tag every entity with a one-frame Hit, let a system react to it, and clear the tags
// through the group's OneFrame<Hit>() step.

class HitSystem : public IRunSystem {
public:
    void Resolve(Resolver& resolver) override {
        _positions = &resolver.GetPool<Position>();
        _hits = &resolver.Filter<Hit>().Inc<Position>().End();
    }
    void Run() override {
        for (Entity e : *_hits) {
            _positions->Get(e).value.x += 1.0f;
        }
    }

private:
    Pool<Position>* _positions = nullptr;
    Filter* _hits = nullptr;
};

void BM_OneFrameTag(benchmark::State& state) {
    const int64_t count = state.range(0);
    World world;
    Populate(world, count, 1);
    const std::vector<Entity> entities = world.AliveEntities();
    Pool<Hit>& hits = world.GetPool<Hit>();
    Systems group(world, "Hits");
    group.Add<HitSystem>();
    group.OneFrame<Hit>();
    group.Init();
    const double ecsNs = RunEcs(state, [&] {
        return ElapsedNs([&] {
            for (Entity e : entities) {
                hits.Add(e);
            }
            group.Run();
        });
    });
    group.Destroy();

    std::vector<Float3> pos(count);
    std::vector<uint32_t> hitList;
    const double plainNs = RunPlain(state, [&] {
        return ElapsedNs([&] {
            for (int64_t i = 0; i < count; ++i) {
                hitList.push_back(static_cast<uint32_t>(i));
            }
            for (uint32_t i : hitList) {
                pos[i].x += 1.0f;
            }
            hitList.clear();
            benchmark::ClobberMemory();
        });
    });
    Report(state, ecsNs, plainNs, static_cast<double>(count));
}

// ---------------------------------------------------------------------------------------------
// 7. Eight systems in one group. BM_Systems: each updates the same 5k entities
// (ns_per_system_run includes that work). BM_SystemsOverhead: each iterates a filter that is
// empty this frame, which leaves the fixed cost of running a system and opening its filter.

class MoveSystem : public IRunSystem {
public:
    void Resolve(Resolver& resolver) override {
        _positions = &resolver.GetPool<Position>();
        _velocities = &resolver.GetPool<Velocity>();
        _movers = &resolver.Filter<Position>().Inc<Velocity>().End();
    }
    void Run() override {
        for (Entity e : *_movers) {
            _positions->Get(e).value += _velocities->Get(e).value * kDt;
        }
    }

private:
    Pool<Position>* _positions = nullptr;
    Pool<Velocity>* _velocities = nullptr;
    Filter* _movers = nullptr;
};

// Reacts to Hit tags, of which there are none while the benchmark runs.
class IdleSystem : public IRunSystem {
public:
    void Resolve(Resolver& resolver) override {
        _positions = &resolver.GetPool<Position>();
        _hits = &resolver.Filter<Position>().Inc<Hit>().End();
    }
    void Run() override {
        for (Entity e : *_hits) {
            _positions->Get(e).value.x += 1.0f;
        }
    }

private:
    Pool<Position>* _positions = nullptr;
    Filter* _hits = nullptr;
};

constexpr int kSystemCount = 8;

void ReportSystems(benchmark::State& state, double ecsNs, double plainNs, double count) {
    const double runs = static_cast<double>(state.iterations());
    state.counters["ns_per_system_run"] = ecsNs / runs / kSystemCount;
    state.counters["plain_ns_per_pass"] = plainNs / runs / kSystemCount;
    Report(state, ecsNs, plainNs, count * kSystemCount);
}

void BM_Systems(benchmark::State& state) {
    const int64_t count = state.range(0);
    World world;
    Populate(world, count, 2);
    Systems group(world, "Movers");
    for (int i = 0; i < kSystemCount; ++i) {
        group.Add<MoveSystem>();
    }
    group.Init();
    const double ecsNs = RunEcs(state, [&] { return ElapsedNs([&] { group.Run(); }); });
    group.Destroy();

    const double plainNs = PlainMoveNs(state, count, kSystemCount);
    ReportSystems(state, ecsNs, plainNs, static_cast<double>(count));
}

void BM_SystemsOverhead(benchmark::State& state) {
    const int64_t count = state.range(0);
    World world;
    Populate(world, count, 2);
    Systems group(world, "Idle");
    for (int i = 0; i < kSystemCount; ++i) {
        group.Add<IdleSystem>();
    }
    group.Init();
    // Each iteration runs the group many times so the clock's own cost does not dominate.
    constexpr int kRunsPerIteration = 1000;
    const double ecsNs = RunEcs(state, [&] {
        return ElapsedNs([&] {
            for (int i = 0; i < kRunsPerIteration; ++i) {
                group.Run();
            }
        });
    });
    group.Destroy();
    const double runs = static_cast<double>(state.iterations()) * kRunsPerIteration;
    state.counters["ns_per_system_run"] = ecsNs / runs / kSystemCount;
}

constexpr int64_t k10k = 10'000;
constexpr int64_t k100k = 100'000;
constexpr int64_t k1M = 1'000'000;

BENCHMARK(BM_Iterate1)->Arg(k10k)->Arg(k100k)->Arg(k1M)->UseManualTime();
BENCHMARK(BM_Iterate2)->Arg(k10k)->Arg(k100k)->Arg(k1M)->UseManualTime();
BENCHMARK(BM_Iterate3)->Arg(k10k)->Arg(k100k)->Arg(k1M)->UseManualTime();
BENCHMARK(BM_Iterate2Each)->Arg(k10k)->Arg(k100k)->Arg(k1M)->UseManualTime();
BENCHMARK(BM_Iterate3Each)->Arg(k10k)->Arg(k100k)->Arg(k1M)->UseManualTime();
BENCHMARK(BM_IterateFiltered)->Arg(k10k)->Arg(k100k)->Arg(k1M)->UseManualTime();
BENCHMARK(BM_CreateFresh)->Arg(k1M)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CreateReserved)->Arg(k1M)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CreateRecycled)->Arg(k1M)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Destroy)->Arg(k1M)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RemoveReadd)->Args({k100k, 0})->Args({k100k, 4})->UseManualTime();
BENCHMARK(BM_OneFrameTag)->Arg(k100k)->UseManualTime();
BENCHMARK(BM_Systems)->Arg(5'000)->UseManualTime();
BENCHMARK(BM_SystemsOverhead)->Arg(5'000)->UseManualTime();

}  // namespace

BENCHMARK_MAIN();
