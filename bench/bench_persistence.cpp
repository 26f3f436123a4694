// Writes that reach the disk: one wallet balance with its commit, and the whole idle save.
// The store is SQLite in WAL mode with synchronous=NORMAL (checkpoints on the store's own
// thread), in a scratch folder.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <vector>

#include "arcade_mechanic/persistence/idle_game_save_loader.h"
#include "platform/app/platform_types.h"
#include "platform/app/runtime.h"
#include "scratch_dir.h"
#include "shared/currency/wallet.h"

namespace {

struct Store {
    bench::ScratchDir scratch{"bench_persistence_"};
    std::unique_ptr<platform::Runtime> runtime;

    Store() {
        const std::filesystem::path& folder = scratch.Path();
        std::filesystem::create_directories(folder / "assets/scenes");
        std::ofstream(folder / "assets/scenes/build.json") << R"({"scenes": ["empty"]})";
        std::ofstream(folder / "assets/scenes/empty.json") << R"({"objects": []})";
        platform::RegisterPlatformTypes();
        platform::RuntimeSettings settings;
        settings.assetsDir = folder / "assets";
        settings.dataDir = folder / "data";
        std::filesystem::create_directories(settings.dataDir);
        runtime = std::make_unique<platform::Runtime>(settings);
        runtime->Scenes().LoadSceneNow(0);
    }
};

Store& GetStore() {
    static Store store;
    return store;
}

// Median and 95th percentile of per-iteration times, in microseconds.
void ReportPercentiles(benchmark::State& state, std::vector<double>& samples) {
    if (samples.empty()) {
        return;
    }
    std::sort(samples.begin(), samples.end());
    state.counters["median_us"] = samples[samples.size() / 2];
    state.counters["p95_us"] = samples[samples.size() * 95 / 100];
}

void BM_WalletWriteWithFlush(benchmark::State& state) {
    GetStore();
    Modules::Shared::WalletsFacade wallets(3);
    std::vector<double> samples;
    int amount = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        wallets.Player().SetAmount(++amount);
        samples.push_back(
            std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start)
                .count());
    }
    ReportPercentiles(state, samples);
}
BENCHMARK(BM_WalletWriteWithFlush)->Unit(benchmark::kMicrosecond);

void BM_IdleGameSave(benchmark::State& state) {
    GetStore();
    auto& save = Modules::ArcadeIdleMechanic::IdleGameSaveLoader::Instance();
    Modules::ArcadeIdleMechanic::UnlockablesConfig unlockables;
    for (int id = 0; id < 50; ++id) {
        unlockables._unlockableParameters[id] = {};
    }
    save.Load(&unlockables, nullptr);
    for (int i = 0; i < 20; ++i) {
        save.SetInventory("holder" + std::to_string(i), {{0, 40 + i}, {1, 12}});
    }
    std::vector<double> samples;
    int cost = 0;
    for (auto _ : state) {
        save.SetRemainingCost(cost % 50, cost);
        ++cost;
        const auto start = std::chrono::steady_clock::now();
        save.Save();
        samples.push_back(
            std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start)
                .count());
    }
    ReportPercentiles(state, samples);
}
BENCHMARK(BM_IdleGameSave)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
