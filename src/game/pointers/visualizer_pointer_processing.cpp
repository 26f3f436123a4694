#include "game/pointers/visualizer_pointer_processing.h"

#include <algorithm>
#include <limits>

#include "core/game_states/game_states.h"
#include "core/view_binding/scene_view.h"
#include "game/combat/player/player_components.h"
#include "game/items/item_source_components.h"
#include "game/pointers/screen_edge.h"
#include "game/pointers/target_pointer_component.h"
#include "platform/ui/canvas.h"
#include "platform/ui/hud_area.h"

namespace Modules::MV::Pointers {
namespace {

// Clip w (the depth) above which a point counts as in front of the camera.
constexpr float kInFront = 1e-4f;

}  // namespace

void VisualizerPointerProcessing::Resolve(platform::ecs::Resolver& resolver) {
    _world = &resolver.GetWorld();
    _players = &resolver.Filter<Player::Player>().Inc<Core::SceneView>().End();
    _targets = &resolver.Filter<TargetPointer>().Exc<TargetPointerDisabledTag>().End();
    _emptied = &resolver.Filter<TargetPointer>().Inc<Items::ItemSourceEmptyTag>().End();
    _disabled = &resolver.Filter<TargetPointer>().Inc<TargetPointerDisabledTag>().End();
    _gamePlay = &resolver.Filter<Core::GamePlayState>().End();
}

void VisualizerPointerProcessing::Init() {
    _camera = platform::Ref<platform::Camera>(platform::Camera::Main());
}

void VisualizerPointerProcessing::Run() {
    if (_gamePlay->Empty()) {
        return;
    }
    _takenRead = false;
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
            Place(*pointer);
        } else {
            pointer->OnHide();
        }
    }
    HideAll(*_emptied, kind);
    // An escaping civilian is disabled without being emptied: its icon must not stay behind.
    HideAll(*_disabled, kind);
}

void VisualizerPointerProcessing::HideAll(platform::ecs::Filter& targets, PointerId kind) {
    for (platform::ecs::Entity entity : targets) {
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

// On screen (the whole icon fits inside the safe area there): over the target. Off screen:
// where the line from the screen's centre towards the target's projection meets the safe
// area's edge, the icon whole inside it, then moved in along the line off the HUD and off the far
// icons placed before it (pointers of two kinds in one direction would cover each other). A target
// behind the camera lies to the side its view-space offset says, so the unprojected clip
// coordinates give the direction (for one in front they point at its projection).
void VisualizerPointerProcessing::Place(TargetPointerComponent& pointer) {
    if (_camera.Get() == nullptr) {
        _camera = platform::Ref<platform::Camera>(platform::Camera::Main());
    }
    const glm::vec3 target = pointer.GetObject().GetTransform().Position();
    const platform::Camera* camera = _camera.Get();
    if (camera == nullptr) {
        pointer.OnShowNear();
        pointer.SetIconPosition(target);
        return;
    }
    const glm::vec2 screen = platform::Camera::ScreenSize();
    const glm::vec2 centre = screen * 0.5f;
    const glm::vec2 halfIcon = pointer.IconHalfSize();
    const PinArea area = PinAreaFor(platform::SafeAreaFitter::SafeArea(), halfIcon, EdgeMargin);
    const glm::vec4 clip = camera->ViewProjection() * glm::vec4(target, 1.0f);
    if (clip.w > kInFront) {
        const glm::vec2 projected = (glm::vec2(clip) / clip.w + 1.0f) * 0.5f * screen;
        if (area.Contains(projected)) {
            pointer.OnShowNear();
            pointer.SetIconScreenPosition(projected);
            return;
        }
    }
    glm::vec2 direction = glm::vec2(clip) * 0.5f * screen;
    if (glm::dot(direction, direction) < 1e-12f) {
        direction = glm::vec2(0.0f, -1.0f);  // straight behind: the bottom edge
    }
    const glm::vec2 edge = EdgePoint(area, centre, direction);
    pointer.OnShowFar();
    const glm::vec2 spot = ClearOf(edge, centre, halfIcon, Taken());
    _taken.push_back(glm::vec4(spot - halfIcon, halfIcon * 2.0f));
    pointer.SetIconScreenPosition(spot);
}

std::vector<glm::vec4>& VisualizerPointerProcessing::Taken() {
    if (!_takenRead) {
        _taken.clear();
        for (const platform::HudArea* hud : platform::HudArea::All()) {
            // A far icon is a HUD area itself, so that world labels keep off it; the icons
            // keep off each other through what is placed this run.
            if (hud->GetObject().GetComponentInParent<TargetPointerComponent>() == nullptr) {
                _taken.push_back(hud->ScreenRect());
            }
        }
        _takenRead = true;
    }
    return _taken;
}

}  // namespace Modules::MV::Pointers
