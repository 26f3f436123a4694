#include "shared/utils/utils.h"

#include <random>

#include "platform/app/runtime.h"

namespace Modules::Shared {
namespace {

// The run's shared random source, so that a run repeats for its seed; outside a run (unit tests
// of these helpers) a process-wide one with the default seed.
platform::Random& RunRandom() {
    static platform::Random outsideARun;
    platform::Runtime* runtime = platform::Runtime::TryCurrent();
    return runtime != nullptr ? runtime->GetRandom() : outsideARun;
}

}  // namespace

void TimedDestructorSystem::Resolve(platform::ecs::Resolver& resolver) {
    _world = &resolver.GetWorld();
    _filter = &resolver.Filter<DestroyTag>().End();
    _time = &resolver.Inject<Core::TimeService>();
}

void TimedDestructorSystem::Run() {
    for (platform::ecs::Entity entity : *_filter) {
        DestroyTag& tag = _world->Get<DestroyTag>(entity);
        tag.DestroyTime -= _time->DeltaTime;
        if (tag.DestroyTime <= 0.0f) {
            _world->DelEntity(entity);
        }
    }
}

void WaitTimerSystem::Resolve(platform::ecs::Resolver& resolver) {
    _world = &resolver.GetWorld();
    _filter = &resolver.Filter<WaitTimer>().End();
    _time = &resolver.Inject<Core::TimeService>();
}

void WaitTimerSystem::Run() {
    for (platform::ecs::Entity entity : *_filter) {
        WaitTimer& timer = _world->Get<WaitTimer>(entity);
        timer.RemainingTime -= _time->DeltaTime;
        if (timer.RemainingTime <= 0.0f) {
            _world->Del<WaitTimer>(entity);
        }
    }
}

std::string Extensions::GenerateShortUid(const std::string&, int length) {
    std::mt19937_64& engine = RunRandom().Engine();
    static const char* hex = "0123456789abcdef";
    std::string uuid;
    for (int i = 0; i < 32; ++i) {
        int digit = static_cast<int>(engine() & 15u);
        if (i == 12) {
            digit = 4;  // version 4
        } else if (i == 16) {
            digit = 8 | (digit & 3);  // variant 10xx
        }
        uuid += hex[digit];
    }
    const int n = length < 4 ? 4 : std::min(length, 32);
    return uuid.substr(32 - n);
}

void PSAutoDestroy::Start() {
    float duration = _particleSystem ? _particleSystem->duration : 0.0f;
    platform::SceneObject* object = &GetObject();
    // Owned by the scene object, not by this component: hiding the effect must not cancel its
    // removal, while an object destroyed earlier ends the call.
    platform::Runtime::Current().GetRoutines().Delay(
        duration, [object] { platform::Runtime::Current().Scenes().Destroy(*object); }, false,
        object);
}

RandomIDShuffle::RandomIDShuffle(int count) {
    _random.Seed(RunRandom().Engine()());
    for (int i = 0; i < count; ++i) {
        IDS.push_back(i);
    }
    Shuffle();
}

RandomIDShuffle::RandomIDShuffle(std::vector<int> ids) : IDS(std::move(ids)) {
    _random.Seed(RunRandom().Engine()());
    Shuffle();
}

void RandomIDShuffle::Shuffle() {
    const int m = static_cast<int>(IDS.size());
    for (int i = 0; i < m; ++i) {
        std::swap(IDS[i], IDS[_random.Range(0, m)]);
    }
    Current = 0;
}

int RandomIDShuffle::Next() {
    if (IDS.empty()) {
        return 0;
    }
    if (++Current >= static_cast<int>(IDS.size())) {
        Shuffle();
    }
    return IDS[Current];
}

}  // namespace Modules::Shared
