#include "game/pointers/visualizer_pointer_processing.h"

#include <algorithm>
#include <limits>

#include "core/game_states/game_states.h"
#include "core/view_binding/scene_view.h"
#include "game/combat/player/player_components.h"
#include "game/items/item_source_components.h"
#include "game/pointers/target_pointer_component.h"

namespace Modules::MV::Pointers {

void VisualizerPointerProcessing::Resolve(platform::ecs::Resolver& resolver) {
    _world = &resolver.GetWorld();
    _players = &resolver.Filter<Player::Player>().Inc<Core::SceneView>().End();
    _targets = &resolver.Filter<TargetPointer>().Exc<TargetPointerDisabledTag>().End();
    _emptied = &resolver.Filter<TargetPointer>().Inc<Items::ItemSourceEmptyTag>().End();
    _gamePlay = &resolver.Filter<Core::GamePlayState>().End();
}

void VisualizerPointerProcessing::Init() {
    _camera = platform::Ref<platform::Camera>(platform::Camera::Main());
}

void VisualizerPointerProcessing::Run() {
    if (_gamePlay->Empty()) {
        return;
    }
    for (platform::ecs::Entity player : *_players) {
        const platform::SceneObject* object =
            _world->Get<Core::SceneView>(player).SceneObject.Get();
        if (object == nullptr) {
            continue;
        }
        const glm::vec3 origin = object->GetTransform().Position();
        for (PointerId kind : loops) {
            Visualize(origin, kind);
        }
    }
}

void VisualizerPointerProcessing::Visualize(const glm::vec3& origin, PointerId kind) {
    const platform::ecs::Entity nearest = Nearest(origin, kind);
    for (platform::ecs::Entity entity : *_targets) {
        const TargetPointer& target = _world->Get<TargetPointer>(entity);
        TargetPointerComponent* pointer = target.View.Get();
        if (target.PointerId != kind || pointer == nullptr) {
            continue;
        }
        if (entity == nearest) {
            Place(*pointer, origin);
        } else {
            pointer->OnHide();
        }
    }
    for (platform::ecs::Entity entity : *_emptied) {
        const TargetPointer& target = _world->Get<TargetPointer>(entity);
        if (target.PointerId == kind && target.View.Get() != nullptr) {
            target.View.Get()->OnHide();
        }
    }
}

// On equal distances the later target wins.
platform::ecs::Entity VisualizerPointerProcessing::Nearest(const glm::vec3& origin,
                                                           PointerId kind) {
    platform::ecs::Entity nearest;
    float best = std::numeric_limits<float>::infinity();
    for (platform::ecs::Entity entity : *_targets) {
        const TargetPointer& target = _world->Get<TargetPointer>(entity);
        const TargetPointerComponent* pointer = target.View.Get();
        if (target.PointerId != kind || pointer == nullptr) {
            continue;
        }
        const float distance =
            glm::distance(origin, pointer->GetObject().GetTransform().Position());
        if (distance <= best) {
            best = distance;
            nearest = entity;
        }
    }
    return nearest;
}

// The way from the player to the target leaves the view at the nearest side plane it crosses:
// beyond the target, the target is in view and the pointer sits on it; before it, the pointer
// stays just inside that edge.
void VisualizerPointerProcessing::Place(TargetPointerComponent& pointer, const glm::vec3& origin) {
    if (_camera.Get() == nullptr) {
        _camera = platform::Ref<platform::Camera>(platform::Camera::Main());
    }
    const glm::vec3 target = pointer.GetObject().GetTransform().Position();
    const glm::vec3 way = target - origin;
    const float length = glm::length(way);
    const platform::Camera* camera = _camera.Get();
    if (camera == nullptr || length <= 1e-5f) {
        pointer.OnShowNear();
        pointer.SetIconPosition(target);
        return;
    }
    const platform::Ray ray(origin, way);
    float nearestHit = std::numeric_limits<float>::infinity();
    for (const platform::Plane& plane : camera->SideFrustumPlanes()) {
        float enter = 0.0f;
        if (plane.Raycast(ray, enter) && enter > 0.0f) {
            nearestHit = std::min(nearestHit, enter);
        }
    }
    const float held = std::clamp(nearestHit, 0.0f, length);
    if (nearestHit > held) {
        pointer.OnShowNear();
        pointer.SetIconPosition(ray.GetPoint(held));
    } else {
        pointer.OnShowFar();
        pointer.SetIconPosition(ray.GetPoint(held - EdgeInset));
    }
}

}  // namespace Modules::MV::Pointers
