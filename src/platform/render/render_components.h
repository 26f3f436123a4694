#pragma once

#include <array>
#include <cstdint>
#include <utility>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/animatable.h"
#include "platform/core/color.h"
#include "platform/core/geometry.h"
#include "platform/reflect/fields.h"
#include "platform/scene/scene_component.h"

namespace platform {

class ParticleEffect;
class LitCircle;
class GroundLightSettings;

enum class MeshKind { Box = 0, Sphere, Cylinder, Capsule, Cone, Plane, Quad, RoundedBox };

// Draws one procedural mesh with a simple material. Unit sizes: box 1, sphere diameter 1,
// cylinder and cone 1 wide and 1 high (cone tip up), capsule 1 wide and 2 high, plane 1 x 1 on
// the ground (facing up), quad 1 x 1 facing the -z side, rounded box the unit box with its edges
// and corners bevelled. Scale the object for other sizes.
// Renderers of the same mesh are drawn together (instanced).
class MeshRenderer final : public SceneComponent, public IColorTarget, public IAlphaTarget {
public:
    MeshKind mesh = MeshKind::Box;
    Color color;
    bool lit = true;
    Color emissive{0.0f, 0.0f, 0.0f, 1.0f};
    bool transparent = false;  // uses the colour's alpha
    // Darkened outside every lit circle while the scene has ground light settings.
    bool litByCircles = false;

    template <class V>
    void Fields(V& v) {
        v("mesh", mesh);
        v("color", color);
        v("lit", lit);
        v("emissive", emissive);
        v("transparent", transparent);
        v("litByCircles", litByCircles);
    }

    Color GetColor() const override { return color; }
    void SetColor(const Color& value) override { color = value; }
    float GetAlpha() const override { return color.a; }
    void SetAlpha(float alpha) override { color.a = alpha; }

    void OnEnable() override;
    void OnDisable() override;
};

// A soft dark disc on the ground under its object.
class BlobShadow final : public SceneComponent {
public:
    float radius = 0.6f;
    float opacity = 0.45f;
    float groundHeight = 0.02f;  // world height the disc lies at

    template <class V>
    void Fields(V& v) {
        v("radius", radius);
        v("opacity", opacity);
        v("groundHeight", groundHeight);
    }

    void OnEnable() override;
    void OnDisable() override;
};

// The scene's sun: light along its object's forward direction, plus ambient light.
class DirectionalLight final : public SceneComponent {
public:
    Color color{1.0f, 0.97f, 0.9f, 1.0f};
    float intensity = 1.0f;
    Color ambient{0.45f, 0.5f, 0.6f, 1.0f};

    template <class V>
    void Fields(V& v) {
        v("color", color);
        v("intensity", intensity);
        v("ambient", ambient);
    }

    void OnEnable() override;
    void OnDisable() override;
};

// What a camera clears before it draws an image: all of it to its background colour, or only
// depth, so that what it drew before stays and new drawing accumulates over it.
enum class CameraClear { SolidColor = 0, DepthOnly = 1 };

// A perspective camera looking along its object's forward direction. The main camera is the
// first enabled camera marked main.
class Camera final : public SceneComponent {
public:
    float fieldOfView = 60.0f;  // vertical, degrees
    float nearClip = 0.3f;
    float farClip = 300.0f;
    bool isMain = true;
    Color background{0.12f, 0.14f, 0.2f, 1.0f};
    CameraClear clearMode = CameraClear::SolidColor;

    template <class V>
    void Fields(V& v) {
        v("fieldOfView", fieldOfView);
        v("nearClip", nearClip);
        v("farClip", farClip);
        v("isMain", isMain);
        v("background", background);
        v("clearMode", clearMode);
    }

    // The renderer calls this after each image it has drawn from this camera; the enabled
    // components of the camera's object hear OnPostRender.
    void ImageDrawn();

    static Camera* Main();

    // For the current screen size (pixels).
    glm::mat4 ViewMatrix() const;
    glm::mat4 ProjectionMatrix() const;
    // Kept until the camera's pose, lens or the screen size changes: every label anchored to the
    // world asks for it each frame.
    glm::mat4 ViewProjection() const;
    // Screen pixels (origin bottom-left) and, in z, the distance in front of the camera.
    glm::vec3 WorldToScreenPoint(const glm::vec3& world) const;
    // The ray from the camera through a screen point (pixels).
    Ray ScreenPointToRay(const glm::vec2& screen) const;
    // Left, right, bottom and top planes of the view, normals pointing inwards.
    std::array<Plane, 4> SideFrustumPlanes() const;
    static glm::vec2 ScreenSize();

    void OnEnable() override;
    void OnDisable() override;

private:
    // What the kept view-projection was computed from.
    struct ViewProjectionKey {
        glm::vec3 position{0.0f};
        glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
        glm::vec2 screen{-1.0f};
        glm::vec3 lens{0.0f};  // field of view, near and far clip
        bool operator==(const ViewProjectionKey&) const = default;
    };
    mutable ViewProjectionKey _viewProjectionKey;
    mutable glm::mat4 _viewProjection{1.0f};
};

// What the renderer draws: every enabled renderer, shadow, light, camera, particle effect, lit
// circle and ground light setting of loaded scenes.
class RenderWorld {
public:
    RenderWorld();
    ~RenderWorld();
    RenderWorld(const RenderWorld&) = delete;
    RenderWorld& operator=(const RenderWorld&) = delete;
    static RenderWorld* Current();

    std::vector<MeshRenderer*> renderers;
    std::vector<BlobShadow*> shadows;
    std::vector<DirectionalLight*> lights;
    std::vector<Camera*> cameras;
    std::vector<ParticleEffect*> particleEffects;
    std::vector<LitCircle*> litCircles;
    std::vector<GroundLightSettings*> groundLights;

    // Numbers the particle effects of this run in the order they first play (their seeds).
    uint64_t NextParticleSerial() { return _particleSerial++; }
    // True the first time only: the lit-circle cap is reported once per run.
    bool FirstLitCircleOverflow() { return !std::exchange(_litCircleOverflowReported, true); }

private:
    uint64_t _particleSerial = 0;
    bool _litCircleOverflowReported = false;
};

}  // namespace platform

template <>
struct platform::reflect::EnumEntries<platform::MeshKind> {
    static constexpr std::pair<platform::MeshKind, const char*> entries[] = {
        {platform::MeshKind::Box, "Box"},           {platform::MeshKind::Sphere, "Sphere"},
        {platform::MeshKind::Cylinder, "Cylinder"}, {platform::MeshKind::Capsule, "Capsule"},
        {platform::MeshKind::Cone, "Cone"},         {platform::MeshKind::Plane, "Plane"},
        {platform::MeshKind::Quad, "Quad"},         {platform::MeshKind::RoundedBox, "RoundedBox"}};
};

template <>
struct platform::reflect::EnumEntries<platform::CameraClear> {
    static constexpr std::pair<platform::CameraClear, const char*> entries[] = {
        {platform::CameraClear::SolidColor, "SolidColor"},
        {platform::CameraClear::DepthOnly, "DepthOnly"}};
};
