// Writes that reach the disk, made on the main thread inside a frame as the game makes them: one
// wallet balance with its commit, and the whole idle save (five keys in one commit). The store is
// SQLite in WAL mode with synchronous=NORMAL (checkpoints on the store's own thread), in a
// scratch folder. Each iteration is one whole frame (`Runtime::Frame`) whose Update makes the
// write, followed by a frame that writes nothing, the baseline. Reports
//   write_p50_us, write_p99_us, write_max_us  the write alone, as the main thread pays it
//   frame_p50_us, frame_p99_us, frame_max_us  the frames that write
//   plain_frame_us                            the median frame that does not
//   frame_vs_plain                            the median frame that writes against it
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

#include "arcade_mechanic/persistence/idle_game_save_loader.h"
#include "frame_times.h"
#include "platform/app/platform_types.h"
#include "platform/app/runtime.h"
#include "platform/scene/scene_component.h"
#include "scratch_dir.h"
#include "shared/currency/wallet.h"

namespace {

// Makes the write of its frame in Update, where the game's systems make theirs, and times it.
class Writer final : public platform::SceneComponent {
public:
    std::function<void()> write;
    bench::FrameTimes* writes = nullptr;

    void Update() override {
        if (write) {
            writes->Time(write);
            write = nullptr;
        }
    }
};

struct Store {
    bench::ScratchDir scratch{"bench_persistence_"};
    std::unique_ptr<platform::Runtime> runtime;
    Writer* writer = nullptr;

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
        writer = &runtime->Scenes()
                      .ActiveScene()
                      ->AddRoot(std::make_unique<platform::SceneObject>("writer"))
                      .AddComponent<Writer>();
        runtime->Frame(1.0f / 60.0f);
    }

    // One frame that makes `write`, then one that makes nothing; both timed whole.
    void WriteFrames(benchmark::State& state, const std::function<void()>& write) {
        bench::FrameTimes writes;
        bench::FrameTimes frames;
        bench::FrameTimes plainFrames;
        writer->writes = &writes;
        for (auto _ : state) {
            writer->write = write;
            const double us = frames.Time([&] { runtime->Frame(1.0f / 60.0f); });
            state.SetIterationTime(us * 1e-6);
            plainFrames.Time([&] { runtime->Frame(1.0f / 60.0f); });
        }
        writes.Report(state, "write");
        frames.Report(state);
        state.counters["plain_frame_us"] = plainFrames.Median();
        state.counters["frame_vs_plain"] = frames.Median() / plainFrames.Median();
    }
};

Store& GetStore() {
    static Store store;
    return store;
}

void BM_WalletWriteFrame(benchmark::State& state) {
    Store& store = GetStore();
    Modules::Shared::WalletsFacade wallets(3);
    int amount = 0;
    store.WriteFrames(state, [&] { wallets.Player().SetAmount(++amount); });
}
BENCHMARK(BM_WalletWriteFrame)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_IdleSaveFrame(benchmark::State& state) {
    Store& store = GetStore();
    auto& save = Modules::ArcadeIdleMechanic::IdleGameSaveLoader::Instance();
    Modules::ArcadeIdleMechanic::UnlockablesConfig unlockables;
    for (int id = 0; id < 50; ++id) {
        unlockables._unlockableParameters[id] = {};
    }
    save.Load(&unlockables, nullptr);
    for (int i = 0; i < 20; ++i) {
        save.SetInventory("holder" + std::to_string(i), {{0, 40 + i}, {1, 12}});
    }
    int cost = 0;
    store.WriteFrames(state, [&] {
        save.SetRemainingCost(cost % 50, cost);
        ++cost;
        save.Save();
    });
}
BENCHMARK(BM_IdleSaveFrame)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
