// Renders a busy frame in an offscreen OpenGL context: 500 resource-unit meshes (instanced)
// and a full screen of widgets, against an empty frame measured in the same run. Each sample is
// a whole frame (the engine's frame, then the drawing) and runs until the GPU has finished it;
// reports frame_p50_us, frame_p99_us and frame_max_us, and the busy frame's median against the
// empty one's.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "frame_times.h"
#include "gpu_finish.h"
#include "platform/app/platform_types.h"
#include "platform/app/runtime.h"
#include "platform/core/math.h"
#include "platform/render/gl_renderer.h"
#include "platform/render/render_components.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "platform/window/window.h"

namespace {

using namespace platform;

// Measures what a full scene adds to the cost of a frame. Both benchmarks share one lazily made
// stage that lasts for the whole process, so each empties the scene before its run. The busy case
// then fills the scene, and both pass through the same timing loop. The empty case leaves its
// median in a global that the busy case divides by, so it has to run first. The stage's members
// are destroyed in reverse order: the renderer before the window it draws to, the runtime last.
struct Stage {
    std::unique_ptr<Runtime> runtime;
    std::unique_ptr<Window> window;
    std::unique_ptr<GLRenderer> renderer;
    Scene* scene = nullptr;
};

Stage& GetStage() {
    static Stage stage = [] {
        // The last argument 0 keeps a driver already set in the environment. This must come before
        // the window opens, since SDL reads the variable when its video starts.
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        RegisterPlatformTypes();
        Stage s;
        RuntimeSettings settings;
        settings.assetsDir = BENCH_ASSETS_DIR;
        s.runtime = std::make_unique<Runtime>(settings);
        s.runtime->Scenes().LoadSceneNow(0);
        std::string error;
        s.window = Window::Open(WindowSettings{}, error);
        if (!s.window) {
            // Without a window neither benchmark can run, so the whole process ends here with
            // status 1.
            fprintf(stderr, "%s\n", error.c_str());
            std::exit(1);
        }
        // Made after the window because it looks up its OpenGL functions through it.
        s.renderer = std::make_unique<GLRenderer>(
            &Window::GetProcAddress, "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
        s.runtime->GetInput().SetScreenSize(glm::vec2(s.window->DrawableSize()));
        s.scene = s.runtime->Scenes().ActiveScene();
        return s;
    }();
    return stage;
}

// The parent or, when it is null, the scene takes ownership; the returned reference lasts only
// until the object is destroyed.
SceneObject& Add(Stage& stage, const std::string& name, SceneObject* parent = nullptr) {
    auto object = std::make_unique<SceneObject>(name);
    return parent ? parent->AddChild(std::move(object)) : stage.scene->AddRoot(std::move(object));
}

// Camera, sun, ground, 500 small boxes and coins in a pile-like grid, and 120 widgets.
void BuildBusyScene(Stage& stage) {
    SceneObject& camera = Add(stage, "Camera");
    camera.GetTransform().SetPosition({0, 18, -14});
    camera.GetTransform().SetRotation(QuatFromEuler({50, 0, 0}));
    camera.AddComponent<Camera>();
    Add(stage, "Sun").AddComponent<DirectionalLight>();
    SceneObject& ground = Add(stage, "Ground");
    ground.GetTransform().SetLocalScale({40, 1, 40});
    ground.AddComponent<MeshRenderer>().mesh = MeshKind::Plane;
    for (int i = 0; i < 500; ++i) {
        SceneObject& unit = Add(stage, "Unit");
        // Integer division gives 25 columns, 10 rows and 2 layers: unit 274 is column 24, row 0,
        // layer 1, so it sits at (9.2, 0.6, -4).
        unit.GetTransform().SetPosition(
            {(i % 25) * 0.8f - 10.0f, 0.2f + (i / 250) * 0.4f, ((i / 25) % 10) * 0.8f - 4.0f});
        unit.GetTransform().SetLocalScale(glm::vec3(0.5f, 0.3f, 0.5f));
        auto& renderer = unit.AddComponent<MeshRenderer>();
        renderer.mesh = i % 2 == 0 ? MeshKind::Box : MeshKind::Cylinder;
        // Every tenth unit gets a shadow, 50 in all, and as those indices are even they are all
        // boxes.
        if (i % 10 == 0) {
            unit.AddComponent<BlobShadow>();
        }
    }
    SceneObject& canvasObject = Add(stage, "UI");
    canvasObject.AddComponent<RectTransform>();
    canvasObject.AddComponent<Canvas>();
    for (int i = 0; i < 60; ++i) {
        SceneObject& widget = Add(stage, "Widget", &canvasObject);
        auto& rect = widget.AddComponent<RectTransform>();
        rect.anchorMin = rect.anchorMax = {0, 0};
        rect.pivot = {0, 0};
        // Six columns by ten rows: widget 59 lands at (900, 1728).
        rect.anchoredPosition = {static_cast<float>(i % 6) * 180.0f,
                                 static_cast<float>(i / 6) * 192.0f};
        rect.sizeDelta = {170, 180};
        auto& image = widget.AddComponent<Image>();
        image.shape = static_cast<ImageShape>(i % 4);
        SceneObject& label = Add(stage, "Label", &widget);
        auto& labelRect = label.AddComponent<RectTransform>();
        // Anchors at opposite corners with no extra size stretch the label over its whole widget.
        labelRect.anchorMin = {0, 0};
        labelRect.anchorMax = {1, 1};
        labelRect.sizeDelta = {0, 0};
        label.AddComponent<Text>().text = "Item " + std::to_string(i);
    }
    // Run outside the timed loop, so the first frame with the new objects is not a sample.
    stage.runtime->Frame(1.0f / 60.0f);
}

void ClearScene(Stage& stage) {
    // The roots are copied first so that destroying them cannot disturb the list being walked.
    std::vector<SceneObject*> roots;
    for (const auto& root : stage.scene->Roots()) {
        roots.push_back(root.get());
    }
    for (SceneObject* root : roots) {
        stage.runtime->Scenes().Destroy(*root);
    }
    stage.runtime->Frame(1.0f / 60.0f);
}

// Zero means no empty frame has been measured yet.
double g_emptyFrameUs = 0.0;

// One whole frame per iteration (the engine's frame, the drawing, the GPU's work finished
// before the clock stops); returns the median frame in microseconds.
double RenderFrames(benchmark::State& state, Stage& stage) {
    const glm::ivec2 size = stage.window->DrawableSize();
    bench::FrameTimes frames;
    // Drains work left over from earlier, which the first sample would otherwise pay for.
    bench::FinishGpuWork();
    for (auto _ : state) {
        const double us = frames.Time([&] {
            stage.runtime->Frame(1.0f / 60.0f);
            stage.renderer->Render(size);
            stage.window->Present();
            // Inside the timed part on purpose: drawing calls may return before the GPU is done,
            // and the rest would spill into the next sample.
            bench::FinishGpuWork();
        });
        // Manual time is in seconds: 2000 us becomes 0.002.
        state.SetIterationTime(us * 1e-6);
    }
    frames.Report(state);
    return frames.Median();
}

void BM_EmptyFrame(benchmark::State& state) {
    Stage& stage = GetStage();
    ClearScene(stage);
    // The library may call this several times while it settles the iteration count; the last
    // call's median stays.
    g_emptyFrameUs = RenderFrames(state, stage);
    state.counters["draw_calls"] = stage.renderer->LastFrame().drawCalls;
}
BENCHMARK(BM_EmptyFrame)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_BusyFrame(benchmark::State& state) {
    Stage& stage = GetStage();
    ClearScene(stage);
    BuildBusyScene(stage);
    const double frameUs = RenderFrames(state, stage);
    // Left out when the empty case was filtered away, which avoids dividing by zero.
    if (g_emptyFrameUs > 0.0) {
        state.counters["ratio_vs_empty_frame"] = frameUs / g_emptyFrameUs;
    }
    // These counts describe the last frame drawn, not a mean over the run.
    const RenderStats& stats = stage.renderer->LastFrame();
    state.counters["draw_calls"] = stats.drawCalls;
    state.counters["mesh_instances"] = stats.meshInstances;
    state.counters["ui_quads"] = stats.uiQuads;
    ClearScene(stage);
}
// Registered after the empty case because benchmarks run in registration order by default.
BENCHMARK(BM_BusyFrame)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    // Takes flags such as --benchmark_filter from the command line, so it must precede the run.
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
