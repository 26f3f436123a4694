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
// Counters: ns_per_item (item = object, lookup or widget), plain_ns_per_item, ratio_vs_plain.

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "platform/input/input.h"
#include "platform/scene/lifecycle.h"
#include "platform/scene/scene.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_world.h"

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

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
