// The first level, run as the game runs headless (app::GameSession, a scripted stick, a fresh
// data directory, seed 1), timed frame by frame: each sample is one whole `Runtime::Frame`
// (input, physics, the game's groups, routines and tweens, navigation, camera, end of frame).
//
// BM_LevelSession: the window from the first step to the end of a scripted session that takes
// money at the cash desk, pays the orchard's gate with it, fetches crates from the shelf and
// pays the warehouse's gate with them. Reports
//   frame_p50_us, frame_p99_us, frame_max_us  every frame of the window
//   save_frame_us, plain_frame_us             medians of the frames that commit to the store
//                                             and of those that do not
//   save_vs_plain                             their ratio
//   save_frames                               frames that committed, per run
//   errors                                    lines the game logged as errors (printed too)
// BM_LevelSystemTiming: the session of BM_LevelSession played twice a round, once as usual and
// once with every system's run timed as while the developer inspector is open
// (Systems::SetMemberTiming); frames of both (plain_*, timed_* p50/p99/max) and the ratio of
// their medians (timed_vs_plain): what the open inspector's timing adds to a frame.
// BM_LevelFiftyZones: the player standing on a pad while 50 zones are present (the level's own
// and copies of its supply shelf far away); whole frames, and the share of the game layer's and
// the arcade mechanic's groups (groups_us, mean) against them (frame_vs_groups).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

#include "app/game_session.h"
#include "core/ecs_host/ecs_startup.h"
#include "core/level_loading/level_components.h"
#include "core/view_binding/view_element.h"
#include "frame_times.h"
#include "platform/analytics/analytics.h"
#include "platform/app/runtime.h"
#include "platform/assets/object_template.h"
#include "platform/ecs/systems.h"
#include "platform/log/log.h"
#include "scratch_dir.h"

namespace {

constexpr float kDt = 1.0f / 60.0f;

// One walk of the session: the stick held towards `direction` (screen pixels, y up, which on
// the first level is world x and z) for `seconds`, then `rest` seconds standing.
struct Leg {
    glm::vec2 direction;
    double seconds;
    double rest;
};

// The stick is dragged from (270, 300); a 120 px drag walks at full speed.
constexpr glm::vec2 kStick{270.0f, 300.0f};
constexpr float kStickRadius = 120.0f;
// A tap at 1.5 s starts the round; the legs follow from 2 s.
constexpr double kFirstLeg = 2.0;

// Scripted input of a session: the tap that starts the round, then each leg in turn. Returns
// the time the last leg's rest ends.
double WriteSession(const std::filesystem::path& path, const std::vector<Leg>& legs) {
    nlohmann::json events = nlohmann::json::array();
    events.push_back({{"t", 1.5}, {"type", "down"}, {"x", 270}, {"y", 480}});
    events.push_back({{"t", 1.6}, {"type", "up"}, {"x", 270}, {"y", 480}});
    double t = kFirstLeg;
    for (const Leg& leg : legs) {
        const glm::vec2 to = kStick + glm::normalize(leg.direction) * kStickRadius;
        events.push_back({{"t", t}, {"type", "down"}, {"x", kStick.x}, {"y", kStick.y}});
        for (double s = 0.05; s < leg.seconds; s += 0.05) {
            events.push_back({{"t", t + s}, {"type", "move"}, {"x", to.x}, {"y", to.y}});
        }
        events.push_back({{"t", t + leg.seconds}, {"type", "up"}, {"x", to.x}, {"y", to.y}});
        t += leg.seconds + leg.rest;
    }
    std::ofstream(path) << events.dump();
    return t;
}

// The player starts at (0, -2): the cash desk, the orchard's pad, the supply shelf and the
// warehouse's pad, standing at each long enough for its work.
const std::vector<Leg> kSession = {{{3.8f, 0.2f}, 0.76, 3.0},
                                   {{-3.8f, 8.4f}, 1.84, 6.0},
                                   {{-3.6f, -8.4f}, 1.83, 4.0},
                                   {{11.0f, 5.0f}, 2.42, 5.0}};

// A headless game in a scratch folder of its own, started from a first launch.
class HeadlessGame {
public:
    explicit HeadlessGame(const std::vector<Leg>& legs) {
        const std::filesystem::path input = _scratch.Path() / "session.json";
        _end = WriteSession(input, legs);
        app::Options options;
        options.headless = true;
        options.seed = 1;
        options.assetsDir = GAME_ASSETS_DIR;
        options.dataDir = (_scratch.Path() / "data").string();
        options.inputFile = input.string();
        int status = 0;
        _session = app::GameSession::Start(options, "", status);
    }
    ~HeadlessGame() {
        _session.reset();  // hands what analytics holds to the folder first
        // Analytics writes from a thread of its own: nothing may reach the folder once it goes.
        platform::Analytics::SetOutputDirectory({});
    }

    bool Started() const { return _session != nullptr; }
    platform::Runtime& Runtime() { return _session->Runtime(); }
    // False when the run ended or cannot go on.
    bool Frame() {
        Runtime().Frame(kDt);
        return !Runtime().QuitRequested() && !Runtime().Scenes().FatalError();
    }
    // Frames until the game's clock reaches `seconds`.
    bool RunUntil(double seconds) {
        while (Runtime().Clock().unscaledTime < seconds - 1e-9) {
            if (!Frame()) {
                return false;
            }
        }
        return true;
    }
    double End() const { return _end; }

    platform::SceneObject* Find(const std::string& path) {
        platform::Scene* scene = Runtime().Scenes().ActiveScene();
        return scene ? scene->Find(path) : nullptr;
    }

private:
    bench::ScratchDir _scratch{"bench_level_"};
    double _end = 0.0;
    std::unique_ptr<app::GameSession> _session;
};

void BM_LevelSession(benchmark::State& state) {
    platform::Log::SetStderrEnabled(false);
    platform::LogCapture log;
    bench::FrameTimes frames;
    bench::FrameTimes saveFrames;
    bench::FrameTimes plainFrames;
    int64_t runs = 0;
    for (auto _ : state) {
        HeadlessGame game(kSession);
        if (!game.Started() || !game.RunUntil(kFirstLeg)) {
            state.SkipWithError("the game did not start");
            break;
        }
        platform::PreferenceStore& store = game.Runtime().Prefs();
        double windowSeconds = 0.0;
        bool ended = false;
        while (!ended && game.Runtime().Clock().unscaledTime < game.End() - 1e-9) {
            const int64_t commits = store.CommitCount();
            const double us = frames.Time([&] { ended = !game.Frame(); });
            (store.CommitCount() > commits ? saveFrames : plainFrames).Add(us);
            windowSeconds += us * 1e-6;
        }
        if (ended) {
            state.SkipWithError("the game ended during the session");
            break;
        }
        state.SetIterationTime(windowSeconds);
        ++runs;
    }
    platform::Log::SetStderrEnabled(true);
    for (const platform::LogEntry& entry : log.Entries()) {
        if (entry.level == platform::LogLevel::Error) {
            fprintf(stderr, "%s\n", entry.text.c_str());
        }
    }
    frames.Report(state);
    state.counters["errors"] = log.Count(platform::LogLevel::Error, "");
    state.counters["frames"] = static_cast<double>(frames.Count());
    state.counters["save_frames"] =
        runs > 0 ? static_cast<double>(saveFrames.Count()) / static_cast<double>(runs) : 0.0;
    state.counters["save_frame_us"] = saveFrames.Median();
    state.counters["plain_frame_us"] = plainFrames.Median();
    if (plainFrames.Median() > 0.0) {
        state.counters["save_vs_plain"] = saveFrames.Median() / plainFrames.Median();
    }
}
BENCHMARK(BM_LevelSession)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);

// One session of kSession with member timing on or off, its frames added to `frames`; false
// when the game did not start or ended early.
bool PlaySession(bool timed, bench::FrameTimes& frames) {
    HeadlessGame game(kSession);
    if (!game.Started() || !game.RunUntil(kFirstLeg)) {
        return false;
    }
    platform::ecs::Systems::SetMemberTiming(timed);
    bool ended = false;
    while (!ended && game.Runtime().Clock().unscaledTime < game.End() - 1e-9) {
        frames.Time([&] { ended = !game.Frame(); });
    }
    platform::ecs::Systems::SetMemberTiming(false);
    return !ended;
}

void BM_LevelSystemTiming(benchmark::State& state) {
    platform::Log::SetStderrEnabled(false);
    bench::FrameTimes plain;
    bench::FrameTimes timed;
    for (auto _ : state) {
        const double before = plain.TotalSeconds() + timed.TotalSeconds();
        if (!PlaySession(false, plain) || !PlaySession(true, timed)) {
            state.SkipWithError("the game did not start or ended during the session");
            break;
        }
        state.SetIterationTime(plain.TotalSeconds() + timed.TotalSeconds() - before);
    }
    platform::Log::SetStderrEnabled(true);
    plain.Report(state, "plain");
    timed.Report(state, "timed");
    benchmark::DoNotOptimize(timed.Median());
    if (plain.Median() > 0.0) {
        state.counters["timed_vs_plain"] = timed.Median() / plain.Median();
    }
}
BENCHMARK(BM_LevelSystemTiming)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);

// The first level with 50 zones, the player standing on the supply shelf's pad.
struct CrowdedLevel {
    HeadlessGame game{{}};
    Modules::Core::EcsStartup* host = nullptr;
    platform::ecs::Systems* gameGroup = nullptr;
    platform::ecs::Systems* arcadeGroup = nullptr;

    bool Build() {
        // The round starts with the tap at 1.5 s: zones work during gameplay.
        if (!game.Started() || !game.RunUntil(kFirstLeg)) {
            return false;
        }
        platform::SceneObject* ecs = game.Find("Ecs");
        host = ecs ? ecs->GetComponent<Modules::Core::EcsStartup>() : nullptr;
        if (host == nullptr || game.Find("Level 1") == nullptr) {
            return false;
        }
        AddShelves(50 - CountZones());
        platform::SceneObject* player = game.Find("Level 1/Player");
        player->GetTransform().SetPosition(
            game.Find("Level 1/Supply Shelf")->GetTransform().Position());
        for (int i = 0; i < 120; ++i) {
            game.Frame();
        }
        gameGroup = host->UpdateSystems()->FindGroup("MVGame");
        arcadeGroup = host->UpdateSystems()->FindGroup("ArcadeIdleMechanicSystems");
        return gameGroup != nullptr && arcadeGroup != nullptr;
    }
    int CountZones() {
        platform::ecs::World& world = *host->GetWorld();
        int zones = 0;
        for (platform::ecs::Entity entity : world.AliveEntities()) {
            for (const platform::ecs::IPool* pool : world.Pools()) {
                if (pool->Has(entity) &&
                    pool->Name().find("::InteractiveZone") != std::string::npos) {
                    ++zones;
                }
            }
        }
        return zones;
    }
    // Copies of the level's supply shelf, bound as level entities, in a row far from the camp.
    void AddShelves(int count) {
        const auto level = game.Runtime().GetAssets().LoadTemplate("levels/level_1");
        const platform::SceneObject* shelf = level->Prototype().Find("Supply Shelf");
        platform::SceneObject* root = game.Find("Level 1");
        platform::ecs::World& world = *host->GetWorld();
        for (int i = 0; i < count; ++i) {
            platform::SceneObject& copy = game.Runtime().Scenes().Instantiate(*shelf, root);
            copy.GetTransform().SetPosition({100.0f + 4.0f * static_cast<float>(i % 10), 0.0f,
                                             4.0f * static_cast<float>(i / 10)});
            for (auto* element : copy.GetComponentsInChildren<Modules::Core::ViewElement>()) {
                const platform::ecs::Entity entity = world.NewEntity();
                world.Add<Modules::Core::LevelEntityTag>(entity);
                element->Spawn(entity, world);
            }
        }
    }
};

void BM_LevelFiftyZones(benchmark::State& state) {
    platform::Log::SetStderrEnabled(false);
    auto level = std::make_unique<CrowdedLevel>();
    if (!level->Build()) {
        platform::Log::SetStderrEnabled(true);
        state.SkipWithError("the first level or the game's groups were not found");
        return;
    }
    bench::FrameTimes frames;
    double groupsSeconds = 0.0;
    for (auto _ : state) {
        const double us = frames.Time([&] { level->game.Frame(); });
        state.SetIterationTime(us * 1e-6);
        groupsSeconds += level->gameGroup->LastRunSeconds() + level->arcadeGroup->LastRunSeconds();
    }
    platform::Log::SetStderrEnabled(true);
    frames.Report(state);
    const double groupsUs = groupsSeconds * 1e6 / static_cast<double>(frames.Count());
    state.counters["groups_us"] = groupsUs;
    state.counters["frame_vs_groups"] =
        groupsUs > 0.0
            ? frames.TotalSeconds() * 1e6 / static_cast<double>(frames.Count()) / groupsUs
            : 0.0;
    state.counters["zones"] = level->CountZones();
}
BENCHMARK(BM_LevelFiftyZones)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
