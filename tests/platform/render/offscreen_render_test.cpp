// Draws small scenes into an offscreen OpenGL context and reads pixels back.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <string>

#include "platform/core/math.h"
#include "platform/render/gl_api.h"
#include "platform/render/gl_renderer.h"
#include "platform/render/lit_circle.h"
#include "platform/render/particle_effect.h"
#include "platform/render/render_components.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_settings.h"
#include "platform/window/window.h"
#include "support/runtime_fixture.h"

namespace platform {
namespace {

// A camera 12 units above the origin looking straight down on a white unlit ground of 20 x 20
// that the ground light may darken, and a lit circle of radius 2 at (3, 0, 0).
class OffscreenRenderTest : public testing_support::RuntimeFixture {
protected:
    // One context for the whole process: closing it unloads the GL driver, which leaves its own
    // allocations behind for the leak checker.
    static void SetUpTestSuite() {
        // GoogleTest can call this more than once in a process, for instance when tests are
        // repeated. A later call keeps the first window, or the first error, and does not try
        // again.
        if (_window != nullptr || !_error.empty()) {
            return;
        }
        // Has to be set before the window opens, because SDL reads it when it picks its video
        // driver. The 1 replaces a value already in the environment.
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        // The unique pointer gives up ownership here, so the window stays open when the suite
        // ends.
        _window = Window::Open(WindowSettings{256, 256, "test"}, _error).release();
        if (_window != nullptr) {
            // The message is kept for `SetUp`, which reports it in each test that then lacks a
            // renderer.
            try {
                _renderer = new GLRenderer(&Window::GetProcAddress, UISettings().fontPath);
            } catch (const std::exception& e) {
                _rendererError = e.what();
            }
        }
    }

    void SetUp() override {
        RuntimeFixture::SetUp();
        // A machine without an offscreen context skips the tests, but a renderer that fails to
        // start on a working context is a failure.
        if (_window == nullptr) {
            GTEST_SKIP() << "no offscreen OpenGL context: " << _error;
        }
        ASSERT_NE(_renderer, nullptr) << "the renderer does not start: " << _rendererError;
        _size = _window->DrawableSize();
        // `Brightness` uses projected screen points as pixel positions, so the run's screen must
        // be as large as the image drawn.
        Run().GetInput().SetScreenSize(glm::vec2(_size));

        SceneObject& camera = AddObject("Camera");
        camera.GetTransform().SetPosition({0, 12, 0});
        camera.GetTransform().SetRotation(QuatFromEuler({90, 0, 0}));
        _camera = &camera.AddComponent<Camera>();
        _camera->background = {0, 0, 0, 1};
        SceneObject& ground = AddObject("Ground");
        ground.GetTransform().SetLocalScale({20, 1, 20});
        MeshRenderer& renderer = ground.AddComponent<MeshRenderer>();
        renderer.mesh = MeshKind::Plane;
        // Unlit keeps scene lighting out of the pixel values: plain white ground reads 3 * 255 =
        // 765, and only the ground light darkens it.
        renderer.lit = false;
        renderer.litByCircles = true;
        _ground = &renderer;
        SceneObject& light = AddObject("Light");
        light.GetTransform().SetPosition({3, 0, 0});
        light.AddComponent<LitCircle>().radius = 2.0f;
    }

    // Separate from `SetUp` so that a test can first draw the ground without darkness. The
    // returned component lets it switch the darkness off again.
    GroundLightSettings& Darkness() {
        auto& settings = AddObject("Darkness").AddComponent<GroundLightSettings>();
        settings.darkColor = {0.2f, 0.2f, 0.2f, 1.0f};
        settings.edgeSoftness = 0.5f;
        return settings;
    }
    // Draws the scene as it stands without advancing the run. The result refers to the renderer's
    // own statistics, so copy a number out before drawing again if it is to be compared later.
    const RenderStats& Render() {
        _renderer->Render(_size);
        return _renderer->LastFrame();
    }
    // Red, green and blue summed (0..765) of the pixel showing the world point.
    int Brightness(glm::vec3 world) const {
        glm::vec3 screen = _camera->WorldToScreenPoint(world);
        unsigned char rgba[4] = {};
        gl::PixelStorei(GL_PACK_ALIGNMENT, 1);
        gl::ReadPixels(static_cast<int>(screen.x), static_cast<int>(screen.y), 1, 1, GL_RGBA,
                       GL_UNSIGNED_BYTE, rgba);
        return rgba[0] + rgba[1] + rgba[2];
    }

    // The static members last for the process and are shared by the tests; the ones below them are
    // set anew in `SetUp` for each test's own scene.
    static inline Window* _window = nullptr;
    static inline GLRenderer* _renderer = nullptr;
    static inline std::string _error;
    static inline std::string _rendererError;
    glm::ivec2 _size{0};
    Camera* _camera = nullptr;
    MeshRenderer* _ground = nullptr;
};

TEST_F(OffscreenRenderTest, TheGroundIsDarkOutsideTheLitCircles) {
    // With radius 2 and softness 0.5 the fade runs from 1.5 to 2 units from the centre, and `edge`
    // at 1.75 lies in its middle. The tile is raised by 0.01 so that it does not fight the ground
    // for the same depth.
    const glm::vec3 inside(3, 0, 0), edge(3, 0, 1.75f), outside(-3, 0, 0), tile(-3, 0.01f, 4);
    Render();
    EXPECT_GT(Brightness(outside), 700) << "without settings the ground keeps its colour";
    EXPECT_EQ(Brightness(inside), Brightness(outside));

    // An unmarked plane drawn in the same instanced batch as the ground.
    SceneObject& plain = AddObject("Tile");
    plain.GetTransform().SetPosition(tile);
    plain.AddComponent<MeshRenderer>().mesh = MeshKind::Plane;
    plain.GetComponent<MeshRenderer>()->lit = false;
    GroundLightSettings& settings = Darkness();
    const RenderStats& stats = Render();
    EXPECT_EQ(stats.litCircles, 1);
    int lit = Brightness(inside);
    int dark = Brightness(outside);
    EXPECT_GT(lit, 700);
    // White times 0.2 is 51 per channel, so 153 in sum, with 6 left for rounding.
    EXPECT_NEAR(dark, 3 * 51, 6) << "the dark colour multiplies the unlit ground";
    int fading = Brightness(edge);
    EXPECT_GT(fading, dark + 20) << "the soft edge lies just inside the radius";
    EXPECT_LT(fading, lit - 20);
    EXPECT_GT(Brightness(tile), 700) << "meshes not lit by circles are left alone";

    settings.SetEnabled(false);
    Render();
    EXPECT_GT(Brightness(outside), 700);
}

TEST_F(OffscreenRenderTest, ParticlesOfEveryEffectTakeAtMostTwoDrawCalls) {
    Darkness();
    // Alpha-blended effects over one spot of dark ground, additive ones over another.
    const glm::vec3 alphaSpot(-3, 1, 0), additiveSpot(-3, 1, -4), bare(-3, 0, 3);
    // The number of calls without particles is copied, so the difference below counts the
    // particles alone.
    int baseCalls = Render().drawCalls;
    int dark = Brightness(alphaSpot);
    // Both spots must start equally dark, since the same `dark` value is the base for both
    // brightness checks.
    ASSERT_EQ(Brightness(additiveSpot), dark);

    for (int i = 0; i < 4; ++i) {
        // The two blend modes alternate in order of creation, so drawing effect by effect would
        // need four calls; two are enough only when effects of one mode are drawn together.
        bool additive = i % 2 == 1;
        SceneObject& object = AddObject("Sparks");
        object.GetTransform().SetPosition(additive ? additiveSpot : alphaSpot);
        auto& effect = object.AddComponent<ParticleEffect>();
        effect.blend = additive ? ParticleBlend::Additive : ParticleBlend::Alpha;
        effect.rate = 0.0f;
        effect.bursts = {{0.0f, 250}};
        // Without speed the sprites stay over their spot, and a life of 5 s carries them past the
        // one frame run here.
        effect.startSpeed = {0.0f, 0.0f};
        effect.startSize = {1.0f, 1.0f};
        effect.lifetime = {5.0f, 5.0f};
        effect.startColor = {1.0f, 1.0f, 0.8f, 0.9f};
    }
    // Lets the bursts fire, 4 * 250 = 1000 particles, because `Render` does not advance the
    // effects.
    Frame();
    const RenderStats& withParticles = Render();
    EXPECT_EQ(withParticles.particles, 1000);
    EXPECT_LE(withParticles.drawCalls - baseCalls, 2);
    EXPECT_GT(Brightness(alphaSpot), dark + 200) << "alpha sprites show over the dark ground";
    EXPECT_GT(Brightness(additiveSpot), dark + 200) << "so do additive ones";
    EXPECT_EQ(Brightness(bare), dark) << "and only where they are";
}

TEST_F(OffscreenRenderTest, MeshesWhollyOutsideTheViewAreLeftOutAndTheRestBatchedByKind) {
    // The camera sees about 14 units across at the ground; a box 40 units off is out of view,
    // one whose scale reaches back into the view is not.
    const int ground = Render().meshInstances;
    for (glm::vec3 at : {glm::vec3(2, 0.5f, 2), glm::vec3(-2, 0.5f, 1), glm::vec3(40, 0.5f, 0),
                         glm::vec3(0, 0.5f, -40)}) {
        SceneObject& box = AddObject("Box");
        box.GetTransform().SetPosition(at);
        box.AddComponent<MeshRenderer>().mesh = MeshKind::RoundedBox;
    }
    SceneObject& wide = AddObject("Wide");
    // Its centre lies outside the view, but a unit box scaled to 30 reaches back 15 units to about
    // x = 5, within the roughly 7 units seen on that side. A test of the centre alone would
    // wrongly drop it.
    wide.GetTransform().SetPosition({20, 0.5f, 0});
    wide.GetTransform().SetLocalScale({30, 1, 1});
    wide.AddComponent<MeshRenderer>().mesh = MeshKind::RoundedBox;
    const RenderStats& stats = Render();
    EXPECT_EQ(stats.meshInstances, ground + 3) << "the two boxes in view and the wide one";
    EXPECT_EQ(stats.culledMeshes, 2);
}

// Counts the images drawn from the camera of its object.
class ImageCounter final : public SceneComponent {
public:
    int images = 0;
    void OnPostRender() override { ++images; }
};

TEST_F(OffscreenRenderTest, ACameraThatClearsOnlyDepthKeepsWhatItDrewButNotTheUIOverIt) {
    const glm::vec3 spot(-3, 0, 0), centre(0, 0, 0);
    // Sits on the camera's object, as that is where the calls after each image arrive.
    ImageCounter& counter = _camera->GetObject().AddComponent<ImageCounter>();
    // A red panel over the middle of the screen.
    SceneObject& canvas = AddObject("Canvas");
    canvas.AddComponent<RectTransform>();
    canvas.AddComponent<Canvas>();
    SceneObject& panel = canvas.AddChild(std::make_unique<SceneObject>("Panel"));
    auto& rect = panel.AddComponent<RectTransform>();
    // Equal anchors at the middle make the size a fixed 300 x 300 around the screen centre, larger
    // than the 256 x 256 window asked for in both directions.
    rect.anchorMin = rect.anchorMax = {0.5f, 0.5f};
    rect.sizeDelta = {300, 300};
    panel.AddComponent<Image>().color = Color{1, 0, 0, 1};
    Frame();
    Render();
    ASSERT_GT(Brightness(spot), 700) << "the white ground";
    // Pure red sums to 255, so a value below 300 tells the panel from white ground.
    ASSERT_LT(Brightness(centre), 300) << "under the red panel";
    EXPECT_EQ(counter.images, 1) << "the camera's object hears of each image";

    // With ground and panel both off, nothing draws white any more. White at either point can then
    // come only from the picture kept from before, and at the centre only if the panel was never
    // part of it.
    _camera->clearMode = CameraClear::DepthOnly;
    _ground->SetEnabled(false);
    panel.SetActive(false);
    for (int image = 0; image < 3; ++image) {
        _window->Present();  // the window's buffers swap, and may lose what they held
        Render();
        EXPECT_GT(Brightness(spot), 700) << "image " << image << " keeps the ground drawn before";
        EXPECT_GT(Brightness(centre), 700)
            << "image " << image << " keeps no UI of an image before";
    }
    _camera->clearMode = CameraClear::SolidColor;
    Render();
    EXPECT_LT(Brightness(spot), 10) << "clearing to the background again";
    // One image at the start, three in the loop and one after clearing again.
    EXPECT_EQ(counter.images, 5);
}

}  // namespace
}  // namespace platform
