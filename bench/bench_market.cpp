// The first level's market crowded with shoppers, run as the game runs headless with the bot
// playing (app::GameSession, seed 1, a fresh data directory): the bot stocks the shelves, serves
// at the register and collects, the camp's sources keep working, and the market's spawner is let
// bring in up to 50 shoppers at once, who fetch crates, queue at the shelves and the register,
// pay and leave. The shelves are topped up between frames so shopping never stops for want of
// crates. After a warm-up that fills the market, each sample is one whole `Runtime::Frame`.
// Reports
//   frame_p50_us, frame_p99_us, frame_max_us  whole frames of the window
//   arcade_us                                 the arcade mechanic's group (mean)
//   frame_vs_arcade                           the mean whole frame against the group alone
//   shoppers                                  shoppers in the market, mean over the window
//   served                                    shoppers who left during the window
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "app/game_session.h"
#include "arcade_mechanic/npc/client_spawner_component.h"
#include "arcade_mechanic/npc/npc_components.h"
#include "arcade_mechanic/resources/inventory_component.h"
#include "arcade_mechanic/resources/resource_access.h"
#include "core/ecs_host/ecs_startup.h"
#include "core/game_states/game_states.h"
#include "frame_times.h"
#include "platform/analytics/analytics.h"
#include "platform/app/runtime.h"
#include "platform/log/log.h"
#include "scratch_dir.h"

namespace {

namespace Arcade = Modules::ArcadeIdleMechanic;

constexpr float kDt = 1.0f / 60.0f;
constexpr int kShoppers = 50;
constexpr double kWarmUpSeconds = 40.0;
constexpr int kWindowFrames = 1200;

class CrowdedMarket {
public:
    CrowdedMarket() {
        app::Options options;
        options.headless = true;
        options.seed = 1;
        options.bot = true;
        options.assetsDir = GAME_ASSETS_DIR;
        options.dataDir = (_scratch.Path() / "data").string();
        int status = 0;
        _session = app::GameSession::Start(options, "", status);
    }
    ~CrowdedMarket() {
        _session.reset();
        platform::Analytics::SetOutputDirectory({});
    }

    // Plays until the round runs, opens the market's gate to 50 shoppers, then warms up.
    bool Build() {
        if (_session == nullptr) {
            return false;
        }
        while (World() == nullptr ||
               World()->Filter<Modules::Core::GamePlayState>().End().Empty()) {
            if (Clock() > 20.0 || !Frame()) {
                return false;
            }
        }
        platform::SceneObject* entrance = Find("Level 1/Market/Entrance");
        auto* spawner =
            entrance ? entrance->GetComponent<Arcade::ClientSpawnerComponent>() : nullptr;
        if (spawner == nullptr || spawner->clientsConfig.Get() == nullptr) {
            return false;
        }
        const Arcade::ClientsConfig& shipped = *spawner->clientsConfig.Get();
        _config = std::make_shared<Arcade::ClientsConfig>();
        _config->orderVariants = shipped.orderVariants;
        _config->cashRegisterCashierPlaceRadius = shipped.cashRegisterCashierPlaceRadius;
        _config->retargetCooldownInSeconds = shipped.retargetCooldownInSeconds;
        _config->maxClientSpawnFromASingleSpawner = kShoppers;
        _config->clientSpawnLimitWithoutUpgrades = kShoppers;
        _config->minSpawnCooldown = 0.05f;
        _config->lowerSpawnCooldownWithoutUpgrades = 0.05f;
        _config->upperSpawnCooldownWithoutUpgrades = 0.1f;
        spawner->clientsConfig.asset = _config;
        const double until = Clock() + kWarmUpSeconds;
        while (Clock() < until) {
            TopUpShelves();
            if (!Frame()) {
                return false;
            }
        }
        return true;
    }

    bool Frame() {
        _session->Runtime().Frame(kDt);
        return !_session->Runtime().QuitRequested() && !_session->Runtime().Scenes().FatalError();
    }
    // Spawns crates into every shelf for shoppers that has room, as a stocking player would.
    void TopUpShelves() {
        platform::ecs::World& world = *World();
        for (platform::ecs::Entity shelf : world.Filter<Arcade::ResourceStorageForClientsTag>()
                                               .Inc<Arcade::ResourceInventory>()
                                               .End()) {
            Arcade::InventoryComponent* inventory = Arcade::InventoryOf(world, shelf);
            if (inventory != nullptr && inventory->HasSpaceFor(1, 1) &&
                world.Filter<Arcade::SpawnResourceSignal>().End().Count() < 4) {
                Arcade::RequestSpawn(world, 1,
                                     platform::Ref<platform::SceneObject>(&inventory->GetObject()),
                                     platform::ecs::NullEntity, shelf, false);
            }
        }
    }
    int Shoppers() { return static_cast<int>(World()->Filter<Arcade::ClientTag>().End().Count()); }
    platform::ecs::Systems* ArcadeGroup() {
        Modules::Core::EcsStartup* host = Host();
        return host ? host->UpdateSystems()->FindGroup("ArcadeIdleMechanicSystems") : nullptr;
    }
    int Left() {
        platform::SceneObject* entrance = Find("Level 1/Market/Entrance");
        auto* spawner =
            entrance ? entrance->GetComponent<Arcade::ClientSpawnerComponent>() : nullptr;
        return spawner ? spawner->Spawned() - spawner->NumberOfActiveClients() : 0;
    }

private:
    double Clock() { return _session->Runtime().Clock().unscaledTime; }
    platform::SceneObject* Find(const std::string& path) {
        platform::Scene* scene = _session->Runtime().Scenes().ActiveScene();
        return scene ? scene->Find(path) : nullptr;
    }
    Modules::Core::EcsStartup* Host() {
        platform::SceneObject* ecs = Find("Ecs");
        return ecs ? ecs->GetComponent<Modules::Core::EcsStartup>() : nullptr;
    }
    platform::ecs::World* World() {
        Modules::Core::EcsStartup* host = Host();
        return host && host->IsBuilt() ? host->GetWorld() : nullptr;
    }

    bench::ScratchDir _scratch{"bench_market_"};
    std::unique_ptr<app::GameSession> _session;
    std::shared_ptr<Arcade::ClientsConfig> _config;
};

void BM_MarketFiftyShoppers(benchmark::State& state) {
    platform::Log::SetStderrEnabled(false);
    auto market = std::make_unique<CrowdedMarket>();
    if (!market->Build() || market->ArcadeGroup() == nullptr) {
        platform::Log::SetStderrEnabled(true);
        state.SkipWithError("the first level's market did not come up");
        return;
    }
    bench::FrameTimes frames;
    frames.Reserve(kWindowFrames);
    double arcadeSeconds = 0.0;
    double shoppers = 0.0;
    const int leftBefore = market->Left();
    for (auto _ : state) {
        market->TopUpShelves();
        bool running = true;
        const double us = frames.Time([&] { running = market->Frame(); });
        benchmark::DoNotOptimize(running);
        state.SetIterationTime(us * 1e-6);
        arcadeSeconds += market->ArcadeGroup()->LastRunSeconds();
        shoppers += market->Shoppers();
    }
    platform::Log::SetStderrEnabled(true);
    frames.Report(state);
    const double count = static_cast<double>(frames.Count());
    const double arcadeUs = arcadeSeconds * 1e6 / count;
    state.counters["arcade_us"] = arcadeUs;
    state.counters["frame_vs_arcade"] =
        arcadeUs > 0.0 ? frames.TotalSeconds() * 1e6 / count / arcadeUs : 0.0;
    state.counters["shoppers"] = shoppers / count;
    state.counters["served"] = market->Left() - leftBefore;
}
BENCHMARK(BM_MarketFiftyShoppers)
    ->Iterations(kWindowFrames)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
