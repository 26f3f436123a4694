/*
 * Connects platform buttons to the ECS world. Awake attaches the click listener, and Init later
 * supplies the world, so a click can arrive before there is one or after it has gone. Both classes
 * therefore check World::Exists before they use the pointer.
 */
#include "ui_screens/ui_buttons.h"

#include "platform/scene/scene_object.h"
#include "ui_screens/ui_components.h"

namespace Modules::UI {
namespace {

platform::Button* ButtonOf(platform::SceneComponent& element,
                           platform::Ref<platform::Button>& field) {
    // An unset field is filled with the button on the element's own object; if there is none, the
    // result is null and no listener is added.
    if (!field) {
        field =
            platform::Ref<platform::Button>(element.GetObject().GetComponent<platform::Button>());
    }
    return field.Get();
}

}  // namespace

void WordEventButton::Awake() {
    if (platform::Button* button = ButtonOf(*this, _button)) {
        button->AddListener([this] { Do(); });
    }
}

void WordEventButton::Init(platform::ecs::World& world, platform::ecs::Entity screen) {
    _world = &world;
    _screen = screen;
}

platform::ecs::World* WordEventButton::GetWorld() const {
    return platform::ecs::World::Exists(_world) ? _world : nullptr;
}

void ShowScreenButton::Awake() {
    if (platform::Button* button = ButtonOf(*this, _button)) {
        button->AddListener([this] { Action(); });
    }
}

void ShowScreenButton::Init(platform::ecs::World& world, platform::ecs::Entity) {
    _world = &world;
}

void ShowScreenButton::Action() {
    if (!platform::ecs::World::Exists(_world)) {
        return;
    }
    platform::ecs::Entity request = _world->NewEntity();
    // Layer comes first, then ID: both are int, so a swap would still compile.
    _world->Add<ShowScreenTag>(request) = ShowScreenTag{_targetLayer, _targetID};
}

}  // namespace Modules::UI
