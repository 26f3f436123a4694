/*
 * Keeps the current RenderWorld's lists of drawable components up to date and does the camera's
 * conversions between world and screen. Components add themselves in OnEnable and remove
 * themselves in OnDisable; the lists hold plain pointers, so a component must be disabled before
 * it is destroyed. With no current world, both calls do nothing. On the camera side,
 * ViewProjection joins the view and projection matrices and keeps the result, and the point, ray
 * and plane queries all build on it.
 */
#include "platform/render/render_components.h"

#include <algorithm>
#include <exception>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/app/runtime.h"
#include "platform/core/current_instance.h"
#include "platform/log/log.h"
#include "platform/scene/scene_object.h"

namespace platform {
namespace {

using Current = CurrentInstance<RenderWorld>;

// Adds an item only if it is absent, so enabling twice does not list a component twice. New items
// go to the end, which keeps the lists in enabling order.
template <class T>
void Join(std::vector<T*>& list, T* item) {
    if (std::find(list.begin(), list.end(), item) == list.end()) {
        list.push_back(item);
    }
}

}  // namespace

RenderWorld::RenderWorld() {
    Current::Add(this);
}
RenderWorld::~RenderWorld() {
    Current::Remove(this);
}
RenderWorld* RenderWorld::Current() {
    return Current::Get();
}

void MeshRenderer::OnEnable() {
    if (RenderWorld* world = RenderWorld::Current()) {
        Join(world->renderers, this);
    }
}
void MeshRenderer::OnDisable() {
    if (RenderWorld* world = RenderWorld::Current()) {
        std::erase(world->renderers, this);
    }
}
void BlobShadow::OnEnable() {
    if (RenderWorld* world = RenderWorld::Current()) {
        Join(world->shadows, this);
    }
}
void BlobShadow::OnDisable() {
    if (RenderWorld* world = RenderWorld::Current()) {
        std::erase(world->shadows, this);
    }
}
void DirectionalLight::OnEnable() {
    if (RenderWorld* world = RenderWorld::Current()) {
        Join(world->lights, this);
    }
}
void DirectionalLight::OnDisable() {
    if (RenderWorld* world = RenderWorld::Current()) {
        std::erase(world->lights, this);
    }
}
void Camera::OnEnable() {
    if (RenderWorld* world = RenderWorld::Current()) {
        Join(world->cameras, this);
    }
}
void Camera::OnDisable() {
    if (RenderWorld* world = RenderWorld::Current()) {
        std::erase(world->cameras, this);
    }
}

void Camera::ImageDrawn() {
    // Index loop: a hook may add components.
    const SceneObject& object = GetObject();
    // The size is read again on each pass, so components added by a hook are reached in the same
    // call.
    for (size_t i = 0; i < object.Components().size(); ++i) {
        SceneComponent& component = *object.Components()[i];
        if (!component.IsActiveAndEnabled() || component.IsDestroyed()) {
            continue;
        }
        // Caught per component, so one failing hook does not keep the others from running.
        try {
            component.OnPostRender();
        } catch (const std::exception& error) {
            Log::Error(component.TypeName() + ".OnPostRender on " + object.Path() + ": " +
                       error.what());
        }
    }
}

Camera* Camera::Main() {
    RenderWorld* world = RenderWorld::Current();
    if (world == nullptr) {
        return nullptr;
    }
    // The list is in enabling order, so with several main cameras the earliest enabled wins;
    // disabling and re-enabling one moves it behind the others.
    for (Camera* camera : world->cameras) {
        if (camera->isMain && camera->IsActiveAndEnabled() && !camera->IsDestroyed()) {
            return camera;
        }
    }
    return nullptr;
}

glm::vec2 Camera::ScreenSize() {
    if (Runtime* runtime = Runtime::TryCurrent()) {
        return runtime->GetInput().ScreenSize();
    }
    return {540.0f, 960.0f};
}

// Built from position and rotation only, so the object's scale does not affect the view. A point 5
// units ahead has z = 5 after the inverse and -5 after the flip.
glm::mat4 Camera::ViewMatrix() const {
    const Transform& transform = GetTransform();
    glm::mat4 cameraToWorld = glm::translate(glm::mat4(1.0f), transform.Position()) *
                              glm::mat4_cast(transform.Rotation());
    // Scene cameras look along +z; the projection expects -z.
    return glm::scale(glm::mat4(1.0f), glm::vec3(1.0f, 1.0f, -1.0f)) * glm::inverse(cameraToWorld);
}

glm::mat4 Camera::ProjectionMatrix() const {
    glm::vec2 screen = ScreenSize();
    // A height of 0 gives a square aspect instead of a division by 0; 540 x 960 gives 0.5625.
    float aspect = screen.y > 0.0f ? screen.x / screen.y : 1.0f;
    return glm::perspective(glm::radians(fieldOfView), aspect, nearClip, farClip);
}

glm::mat4 Camera::ViewProjection() const {
    const Transform& transform = GetTransform();
    const ViewProjectionKey key{
        transform.Position(), transform.Rotation(), ScreenSize(), {fieldOfView, nearClip, farClip}};
    // Compares exactly, so any change of pose, lens or screen recomputes. The key starts with a
    // screen of -1, which no real size matches, so the first call computes too.
    if (!(_viewProjectionKey == key)) {
        _viewProjection = ProjectionMatrix() * ViewMatrix();
        _viewProjectionKey = key;
    }
    return _viewProjection;
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world) const {
    glm::vec4 clip = ViewProjection() * glm::vec4(world, 1.0f);
    glm::vec2 screen = ScreenSize();
    // Keeps the division finite for points level with the camera. Behind it w is negative and x
    // and y come out mirrored, so callers must check that the returned z is above 0.
    float w = std::abs(clip.w) > 1e-6f ? clip.w : 1e-6f;
    glm::vec2 ndc(clip.x / w, clip.y / w);
    float depth = glm::dot(world - GetTransform().Position(), GetTransform().Forward());
    return {(ndc.x + 1.0f) * 0.5f * screen.x, (ndc.y + 1.0f) * 0.5f * screen.y, depth};
}

Ray Camera::ScreenPointToRay(const glm::vec2& point) const {
    glm::vec2 screen = ScreenSize();
    // Maps pixels to -1..1: on a 540 x 960 screen, (270, 480) becomes (0, 0).
    glm::vec2 ndc(point.x / screen.x * 2.0f - 1.0f, point.y / screen.y * 2.0f - 1.0f);
    glm::mat4 inverse = glm::inverse(ViewProjection());
    // Unprojects the same point at depths -1 and 1, OpenGL's near and far planes. The ray
    // therefore starts on the near plane, not at the camera's position.
    glm::vec4 nearPoint = inverse * glm::vec4(ndc, -1.0f, 1.0f);
    glm::vec4 farPoint = inverse * glm::vec4(ndc, 1.0f, 1.0f);
    glm::vec3 from = glm::vec3(nearPoint) / nearPoint.w;
    glm::vec3 to = glm::vec3(farPoint) / farPoint.w;
    return Ray(from, to - from);
}

std::array<Plane, 4> Camera::SideFrustumPlanes() const {
    glm::mat4 m = glm::transpose(ViewProjection());  // rows of the matrix as columns
    // Dividing all four numbers by the normal's length leaves the plane where it is and makes its
    // distances world units.
    auto plane = [](const glm::vec4& p) {
        float length = glm::length(glm::vec3(p));
        return Plane(glm::vec3(p) / length, p.w / length);
    };
    // A point is inside the left edge when clip x >= -w, that is, when row 3 plus row 0 gives at
    // least 0 for it; the other three follow the same way. Near and far are not included.
    return {plane(m[3] + m[0]), plane(m[3] - m[0]), plane(m[3] + m[1]), plane(m[3] - m[1])};
}

}  // namespace platform
