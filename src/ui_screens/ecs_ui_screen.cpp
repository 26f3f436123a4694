/*
 * Runs a UI screen's life: Init ties it to a world, an id and a layer, and showing or hiding then
 * goes through chains of switchers or, without them, straight to the object's active flag. Only
 * the first switcher of a chain is started here, with index 0. Each change of direction first
 * releases the lock, which stops the chain of the switcher holding it.
 */
#include "ui_screens/ecs_ui_screen.h"

#include "platform/scene/scene_object.h"
#include "platform/ui/rect_transform.h"
#include "ui_screens/ui_components.h"

namespace Modules::UI {

ECSUIScreen& ECSUIScreen::Init(platform::ecs::World& world, platform::ecs::Entity entity, int id,
                               int layer) {
    // Dead references are skipped, here and in the loops below.
    for (const auto& switcher : _showSwitchersChain) {
        if (AScreenSwitcher* s = switcher.Get()) {
            s->Init(*this);
        }
    }
    for (const auto& switcher : _hideSwitchersChain) {
        if (AScreenSwitcher* s = switcher.Get()) {
            s->Init(*this);
        }
    }
    _world = &world;
    ID = id;
    Layer = layer;
    if (platform::RectTransform* rect = platform::RectTransform::Of(GetObject())) {
        rect->StretchOverParent();
    }
    for (const auto& extension : _extensions) {
        if (AUIEntity* element = extension.Get()) {
            element->Init(world, entity);
        }
    }
    return *this;
}

void ECSUIScreen::Show() {
    // The event follows the start of showing, while Hide raises its event before the hiding
    // starts. Enable and Disable on their own raise neither.
    Enable();
    _onShow.Invoke();
}

void ECSUIScreen::Hide() {
    _onHide.Invoke();
    Disable();
}

void ECSUIScreen::SetLock(AScreenSwitcher* holder) {
    _lock = platform::Ref<AScreenSwitcher>(holder);
}

void ECSUIScreen::ReleaseLock() {
    AScreenSwitcher* holder = _lock.Get();
    // Cleared before StopChain, so a call that comes back here from the holder finds no lock.
    _lock = nullptr;
    if (holder != nullptr) {
        holder->StopChain();
    }
}

void ECSUIScreen::Enable() {
    ReleaseLock();
    // Without show switchers the object is simply activated.
    if (_showSwitchersChain.empty()) {
        GetObject().SetActive(true);
    } else if (AScreenSwitcher* first = _showSwitchersChain.front().Get()) {
        first->Show(0);
    }
}

void ECSUIScreen::Disable() {
    ReleaseLock();
    if (!_hideSwitchersChain.empty()) {
        if (AScreenSwitcher* first = _hideSwitchersChain.front().Get()) {
            first->Hide(0);
        }
    } else if (!_showSwitchersChain.empty()) {
        // Only the first show switcher runs: the chain goes on along the empty hide chain.
        if (AScreenSwitcher* first = _showSwitchersChain.front().Get()) {
            first->Hide(0);
        }
    } else {
        GetObject().SetActive(false);
    }
}

void ECSUIScreen::ShowSelf() {
    // Does nothing before Init has set a world. Otherwise the screen isn't shown here: a new
    // entity carries the request with its layer and id.
    if (platform::ecs::World::Exists(_world)) {
        platform::ecs::Entity request = _world->NewEntity();
        _world->Add<ShowScreenTag>(request) = ShowScreenTag{Layer, ID};
    }
}

}  // namespace Modules::UI
