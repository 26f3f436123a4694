// The engine's per-frame work on scene objects, each case against a plain loop doing the useful
// part of the same job in the same run:
//   FrameHooks        16,000 objects with three components each, one object in a hundred
//                     with an Update: the lifecycle's fixed, frame and late passes against a
//                     loop calling only the Updates that exist
//   ComponentLookups  GetComponent by exact type, by base type and for a missing type on
//                     objects of six components, against a loop over a tag per component
//   IdleScreen        a frame of the screen UI (pointer routing and the draw list) with no
//                     pointer activity, over a canvas of 120 widgets, against a loop over
//                     the same rectangles kept in a flat array
//   EconomyFrame      whole engine frames (the engine's loop and the arcade mechanic's group)
//                     over N units in flight and N resting in piles, N = 4,000 and 16,000,
//                     against a loop computing the flights' positions into a flat array
//   WorldLabels       whole frames with a label over each of 1,000 walking units and the
//                     screen's draw list, against a loop projecting the points into rectangles
// Counters: ns_per_item (item = object, lookup, widget or unit), plain_ns_per_item,
// ratio_vs_plain; the whole-frame cases add p50_us, p99_us and max_us, EconomyFrame the
// engine's share of the frames' time (the rest is the group's).

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "arcade_mechanic/arcade_types.h"
#include "arcade_mechanic/composition/arcade_idle_mechanic_provider.h"
#include "arcade_mechanic/resources/inventory_component.h"
#include "arcade_mechanic/resources/pile_storage_visualization.h"
#include "arcade_mechanic/resources/resource_access.h"
#include "arcade_mechanic/resources/resource_storage.h"
#include "core/core_types.h"
#include "core/ecs_host/time_service.h"
#include "core/view_binding/view_element.h"
#include "platform/app/platform_types.h"
#include "platform/app/runtime.h"
#include "platform/core/math.h"
#include "platform/input/input.h"
#include "platform/render/render_components.h"
#include "platform/scene/lifecycle.h"
#include "platform/scene/scene.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_world.h"
#include "platform/ui/world_point_anchor.h"

namespace {

using namespace platform;
using Clock = std::chrono::steady_clock;

template <class Work>
double ElapsedNs(Work&& work) {
    const Clock::time_point start = Clock::now();
    work();
    return std::chrono::duration<double, std::nano>(Clock::now() - start).count();
}

void Report(benchmark::State& state, double ns, double plainNs, double itemsPerRun) {
    const double runs = static_cast<double>(state.iterations());
    state.counters["ns_per_item"] = ns / runs / itemsPerRun;
    state.counters["plain_ns_per_item"] = plainNs / runs / itemsPerRun;
    state.counters["ratio_vs_plain"] = ns / plainNs;
}

// p50, p99 and max of the frames' times, in microseconds.
void ReportFrames(benchmark::State& state, std::vector<double> frames) {
    std::sort(frames.begin(), frames.end());
    state.counters["p50_us"] = frames[frames.size() / 2] / 1000.0;
    state.counters["p99_us"] = frames[frames.size() * 99 / 100] / 1000.0;
    state.counters["max_us"] = frames.back() / 1000.0;
}

// Components without frame hooks, as most are (renderers, views, data holders).
class Body : public SceneComponent {};
class Tag : public SceneComponent {};

class Spinner : public SceneComponent {
public:
    void Update() override { angle += 0.5f; }
    float angle = 0.0f;
};

// The plain side: what the frame's hooks do when only the Spinners have any work.
class PlainSpinner {
public:
    virtual ~PlainSpinner() = default;
    virtual void Update() { angle += 0.5f; }
    float angle = 0.0f;
};

constexpr int kUnits = 16000;
constexpr int kUpdatingEvery = 100;

void BM_FrameHooks(benchmark::State& state) {
    Lifecycle lifecycle;
    Scene scene("bench", 0, lifecycle);
    for (int i = 0; i < kUnits; ++i) {
        auto unit = std::make_unique<SceneObject>("Unit");
        unit->AddComponent<Body>();
        unit->AddComponent<Tag>();
        if (i % kUpdatingEvery == 0) {
            unit->AddComponent<Spinner>();
        } else {
            unit->AddComponent<Body>();
        }
        scene.AddRoot(std::move(unit));
    }
    lifecycle.RunStarts();
    std::vector<std::unique_ptr<PlainSpinner>> plain;
    for (int i = 0; i < kUnits / kUpdatingEvery; ++i) {
        plain.push_back(std::make_unique<PlainSpinner>());
    }

    double ns = 0;
    for (auto _ : state) {
        ns += ElapsedNs([&] {
            lifecycle.RunFixedUpdate();
            lifecycle.RunUpdate();
            lifecycle.RunLateUpdate();
        });
    }
    double plainNs = 0;
    for (int64_t i = 0; i < state.iterations(); ++i) {
        plainNs += ElapsedNs([&] {
            for (const auto& spinner : plain) {
                spinner->Update();
            }
        });
    }
    benchmark::DoNotOptimize(plain.front()->angle);
    Report(state, ns, plainNs, kUnits);
}
BENCHMARK(BM_FrameHooks)->Unit(benchmark::kMicrosecond);

// A small hierarchy of component types for the lookups.
class Shape : public SceneComponent {};
class Box final : public Shape {};
class Ball final : public Shape {};
class Absent final : public SceneComponent {};

constexpr int kLookupObjects = 1000;

void BM_ComponentLookups(benchmark::State& state) {
    std::vector<std::unique_ptr<SceneObject>> objects;
    std::vector<std::vector<int>> tags;  // plain side: one tag per component, 5 = Ball
    for (int i = 0; i < kLookupObjects; ++i) {
        auto object = std::make_unique<SceneObject>("Object");
        object->AddComponent<Body>();
        object->AddComponent<Tag>();
        object->AddComponent<Spinner>();
        object->AddComponent<Body>();
        object->AddComponent<Tag>();
        object->AddComponent<Ball>();
        objects.push_back(std::move(object));
        tags.push_back({1, 2, 3, 1, 2, 5});
    }

    size_t found = 0;
    double ns = 0;
    for (auto _ : state) {
        ns += ElapsedNs([&] {
            for (const auto& object : objects) {
                found += object->GetComponent<Ball>() != nullptr;
                found += object->GetComponent<Shape>() != nullptr;
                found += object->GetComponent<Absent>() != nullptr;
            }
        });
    }
    double plainNs = 0;
    for (int64_t i = 0; i < state.iterations(); ++i) {
        plainNs += ElapsedNs([&] {
            for (const auto& object : tags) {
                for (int wanted : {5, 5, 9}) {
                    for (int tag : object) {
                        if (tag == wanted) {
                            ++found;
                            break;
                        }
                    }
                }
            }
        });
    }
    benchmark::DoNotOptimize(found);
    Report(state, ns, plainNs, kLookupObjects * 3.0);
}
BENCHMARK(BM_ComponentLookups)->Unit(benchmark::kMicrosecond);

constexpr int kWidgets = 60;  // each with a label: 120 widgets

void BM_IdleScreen(benchmark::State& state) {
    Lifecycle lifecycle;
    Scene scene("bench", 0, lifecycle);
    UIWorld ui;
    Input input;
    SceneObject& canvasObject = scene.AddRoot(std::make_unique<SceneObject>("Canvas"));
    canvasObject.AddComponent<RectTransform>();
    canvasObject.AddComponent<Canvas>();
    canvasObject.AddComponent<GraphicRaycaster>();
    std::vector<glm::vec4> plainRects;
    for (int i = 0; i < kWidgets; ++i) {
        SceneObject& widget =
            canvasObject.AddChild(std::make_unique<SceneObject>("Widget " + std::to_string(i)));
        auto& rect = widget.AddComponent<RectTransform>();
        rect.anchorMin = rect.anchorMax = {0, 0};
        rect.pivot = {0, 0};
        rect.anchoredPosition = {static_cast<float>(i % 6) * 180.0f,
                                 static_cast<float>(i / 6) * 192.0f};
        rect.sizeDelta = {170, 180};
        widget.AddComponent<Image>();
        SceneObject& label = widget.AddChild(std::make_unique<SceneObject>("Label"));
        label.AddComponent<RectTransform>().StretchOverParent();
        label.AddComponent<Text>().text = "Item";
        plainRects.push_back(rect.ScreenRect());
        plainRects.push_back(label.GetComponent<RectTransform>()->ScreenRect());
    }
    input.Queue({PointerEvent::Type::Move, {270, 480}});
    input.BeginFrame();
    ui.HandlePointer(input);

    size_t items = 0;
    double ns = 0;
    for (auto _ : state) {
        ns += ElapsedNs([&] {
            input.BeginFrame();
            ui.HandlePointer(input);
            items += ui.CollectDrawItems().size();
        });
    }
    double plainNs = 0;
    const glm::vec2 pointer{270, 480};
    for (int64_t i = 0; i < state.iterations(); ++i) {
        plainNs += ElapsedNs([&] {
            std::vector<UIDrawItem> drawn;
            bool over = false;
            for (const glm::vec4& r : plainRects) {
                over = over || (pointer.x >= r.x && pointer.x <= r.x + r.z && pointer.y >= r.y &&
                                pointer.y <= r.y + r.w);
                UIDrawItem item;
                item.rect = r;
                drawn.push_back(item);
            }
            items += drawn.size() + over;
        });
    }
    benchmark::DoNotOptimize(items);
    Report(state, ns, plainNs, kWidgets * 2.0);
}
BENCHMARK(BM_IdleScreen)->Unit(benchmark::kMicrosecond);

// The arcade economy on the game's own unit templates and resources config, with flights long
// enough to stay in the air for the whole measurement: holders with piles, `units` resting in
// them and as many flying from one holder to the next.
class Economy {
public:
    explicit Economy(int units) {
        namespace AIM = Modules::ArcadeIdleMechanic;
        platform::RegisterPlatformTypes();
        Modules::Core::RegisterCoreTypes();
        AIM::RegisterArcadeTypes();
        platform::RuntimeSettings settings;
        settings.assetsDir = GAME_ASSETS_DIR;
        _runtime = std::make_unique<Runtime>(settings);
        _runtime->Scenes().SetActiveScene(_runtime->Scenes().Persistent());
        _config = _runtime->GetAssets().LoadConfig<AIM::ResourcesConfig>("configs/resources");
        _config->resourceFlightTime = 1e6f;
        _provider.resourcesConfig.asset = _config;
        _root = std::make_unique<ecs::Systems>(_world, "root");
        auto endFrame = std::make_unique<ecs::Systems>(_world, "endFrame");
        _root->Add(_provider.GetSystems(_world, *endFrame, *_root));
        _root->Add(std::move(endFrame));
        _root->Inject(_time);
        _root->Init();
        for (int i = 0; i < kHolders; ++i) {
            _holders.push_back(MakeHolder(i));
        }
        Spawn(units, true);
        Frame();
        Spawn(units, false);
        Frame();
        Frame();  // the new units' first frame hooks: the frame learns which classes lack them
    }

    void Frame() {
        _runtime->Frame(1.0f / 60.0f);
        _time.DeltaTime = 1.0f / 60.0f;
        _root->Run();
    }
    // The same, with the time of the engine's part added to `engineNs`.
    void Frame(double& engineNs) {
        engineNs += ElapsedNs([&] { _runtime->Frame(1.0f / 60.0f); });
        _time.DeltaTime = 1.0f / 60.0f;
        _root->Run();
    }

    size_t Count(bool flying) {
        size_t count = 0;
        for (ecs::Entity entity : _world.AliveEntities()) {
            count += _world.Has<Modules::ArcadeIdleMechanic::ResourceUnit>(entity) &&
                     _world.Has<Modules::ArcadeIdleMechanic::FlyingToDestination>(entity) == flying;
        }
        return count;
    }

private:
    static constexpr int kHolders = 20;

    ecs::Entity MakeHolder(int index) {
        namespace AIM = Modules::ArcadeIdleMechanic;
        SceneObject& object = _runtime->Scenes().ActiveScene()->AddRoot(
            std::make_unique<SceneObject>("holder" + std::to_string(index)));
        object.GetTransform().SetPosition(
            {(index % 5) * 4.0f - 8.0f, 0.0f, (index / 5) * 4.0f - 6.0f});
        auto& inventory = object.AddComponent<AIM::InventoryComponent>();
        inventory.fixedInventoryId = "holder" + std::to_string(index);
        inventory.resourceTypeIdsOfWhatInventoryCanStore = {AIM::ResourceType::Money,
                                                            AIM::ResourceType::Supplies};
        inventory.resourcesConfig.asset = _config;
        auto& stack = object.AddComponent<AIM::StackResourceStorage>();
        auto& pile = object.AddComponent<AIM::PileResourceStorageVisualizationComponent>();
        for (int i = 0; i < 4; ++i) {
            SceneObject& base = object.AddChild(std::make_unique<SceneObject>("pile"));
            base.GetTransform().SetLocalPosition(
                {(i % 2) * 0.6f - 0.3f, 0.0f, (i / 2) * 0.6f - 0.3f});
            pile.piles.push_back(Ref<SceneObject>(&base));
        }
        auto& element = object.AddComponent<Modules::Core::ViewElement>();
        element._components = {Ref<Modules::Core::ViewComponent>(&inventory),
                               Ref<Modules::Core::ViewComponent>(&stack),
                               Ref<Modules::Core::ViewComponent>(&pile)};
        const ecs::Entity entity = _world.NewEntity();
        element.Spawn(entity, _world);
        return entity;
    }

    // Resting units land at once in their holder; flying ones leave for the next holder.
    void Spawn(int units, bool resting) {
        namespace AIM = Modules::ArcadeIdleMechanic;
        for (int k = 0; k < units; ++k) {
            const int from = k % kHolders;
            const ecs::Entity to = _holders[resting ? from : (from + 1) % kHolders];
            Ref<SceneObject> at(&AIM::InventoryOf(_world, _holders[from])->GetObject());
            AIM::RequestSpawn(_world, k % 2, at, ecs::NullEntity, to, resting);
        }
    }

    std::unique_ptr<Runtime> _runtime;
    ecs::World _world{"bench"};
    Modules::Core::TimeService _time;
    Modules::ArcadeIdleMechanic::ArcadeIdleMechanicProvider _provider;
    std::unique_ptr<ecs::Systems> _root;
    std::shared_ptr<Modules::ArcadeIdleMechanic::ResourcesConfig> _config;
    std::vector<ecs::Entity> _holders;
};

void BM_EconomyFrame(benchmark::State& state) {
    const int units = static_cast<int>(state.range(0));
    Economy economy(units);
    std::vector<double> frames;
    double engineNs = 0;
    for (auto _ : state) {
        frames.push_back(ElapsedNs([&] { economy.Frame(engineNs); }));
    }
    // The plain side: each flight's position on its parabola, written to a flat array.
    std::vector<glm::vec3> from(units, glm::vec3(1, 0, 2));
    std::vector<glm::vec3> to(units, glm::vec3(5, 0, 3));
    std::vector<glm::vec3> at(units);
    double plainNs = 0;
    for (size_t i = 0; i < frames.size(); ++i) {
        const float t = static_cast<float>(i % 100) / 100.0f;
        plainNs += ElapsedNs([&] {
            for (int k = 0; k < units; ++k) {
                const glm::vec3 top = (from[k] + to[k]) * 0.5f + glm::vec3(0, 1.5f, 0);
                at[k] = glm::mix(glm::mix(from[k], top, t), glm::mix(top, to[k], t), t);
            }
        });
        benchmark::DoNotOptimize(at.data());
    }
    double ns = 0;
    for (double frame : frames) {
        ns += frame;
    }
    Report(state, ns, plainNs, units * 2.0);
    ReportFrames(state, frames);
    state.counters["engine_share"] = engineNs / ns;
    state.counters["flying"] = static_cast<double>(economy.Count(true));
    state.counters["resting"] = static_cast<double>(economy.Count(false));
}
BENCHMARK(BM_EconomyFrame)->Arg(4000)->Arg(16000)->Unit(benchmark::kMicrosecond);

constexpr int kLabels = 1000;

// Whole frames of a run with a label over each of 1,000 walking units (each unit with a canvas
// of its own, as health bars and prices have) and the screen's draw list, against a loop
// projecting the same points through one matrix into a flat array of rectangles.
void BM_WorldLabels(benchmark::State& state) {
    platform::RegisterPlatformTypes();
    RuntimeSettings settings;
    settings.assetsDir = GAME_ASSETS_DIR;
    Runtime runtime(settings);
    runtime.Scenes().SetActiveScene(runtime.Scenes().Persistent());
    Scene& scene = *runtime.Scenes().ActiveScene();
    SceneObject& cameraObject = scene.AddRoot(std::make_unique<SceneObject>("Camera"));
    cameraObject.GetTransform().SetPosition({0, 22, -20});
    cameraObject.GetTransform().SetRotation(QuatFromEuler({45, 0, 0}));
    cameraObject.AddComponent<Camera>();
    std::vector<SceneObject*> units;
    for (int i = 0; i < kLabels; ++i) {
        SceneObject& unit = scene.AddRoot(std::make_unique<SceneObject>("Unit"));
        unit.GetTransform().SetPosition({(i % 40) * 0.5f - 10.0f, 0.0f, (i / 40) * 0.5f - 6.0f});
        SceneObject& canvasObject = unit.AddChild(std::make_unique<SceneObject>("Canvas"));
        canvasObject.AddComponent<RectTransform>();
        canvasObject.AddComponent<Canvas>();
        SceneObject& label = canvasObject.AddChild(std::make_unique<SceneObject>("Label"));
        label.AddComponent<RectTransform>().sizeDelta = {120, 40};
        label.AddComponent<Text>().text = "12";
        label.AddComponent<WorldPointAnchor>().worldOffset = {0, 1.5f, 0};
        units.push_back(&unit);
    }
    runtime.Frame(1.0f / 60.0f);

    size_t items = 0;
    std::vector<double> frames;
    for (auto _ : state) {
        frames.push_back(ElapsedNs([&] {
            for (SceneObject* unit : units) {
                Transform& transform = unit->GetTransform();
                transform.SetPosition(transform.Position() + glm::vec3(0.001f, 0, 0));
            }
            runtime.Frame(1.0f / 60.0f);
            items += runtime.UI().CollectDrawItems().size();
        }));
    }
    const glm::mat4 viewProjection = Camera::Main()->ViewProjection();
    std::vector<glm::vec3> points(kLabels, glm::vec3(1, 1.5f, 2));
    std::vector<glm::vec4> rects(kLabels);
    double plainNs = 0;
    for (size_t i = 0; i < frames.size(); ++i) {
        plainNs += ElapsedNs([&] {
            for (int k = 0; k < kLabels; ++k) {
                points[k].x += 0.001f;
                const glm::vec4 clip = viewProjection * glm::vec4(points[k], 1.0f);
                rects[k] = {clip.x / clip.w * 270 + 270 - 30, clip.y / clip.w * 480 + 480 - 10, 60,
                            20};
            }
        });
        benchmark::DoNotOptimize(rects.data());
    }
    double ns = 0;
    for (double frame : frames) {
        ns += frame;
    }
    benchmark::DoNotOptimize(items);
    Report(state, ns, plainNs, kLabels);
    ReportFrames(state, frames);
}
BENCHMARK(BM_WorldLabels)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
