/*
 * Carries out the screen requests queued as ShowScreenTag entities. Run passes each request to
 * Handle, which walks the created screens of the requested layer, shows the one with the wanted ID
 * and hides whichever other one is active. If no created screen matches, Create instantiates the
 * template under the UI root and records it as a UIScreen entity. Resolve has to come before Run,
 * since it supplies the world and both filters.
 */
#include "ui_screens/screen_switch_system.h"

#include "platform/app/runtime.h"
#include "platform/log/log.h"
#include "ui_screens/ecs_ui_screen.h"
#include "ui_screens/ui_components.h"

namespace Modules::UI {

void ScreenSwitchSystem::Resolve(platform::ecs::Resolver& resolver) {
    _world = &resolver.GetWorld();
    _requests = &resolver.Filter<ShowScreenTag>().End();
    _screensFilter = &resolver.Filter<UIScreen>().End();
}

void ScreenSwitchSystem::Run() {
    for (platform::ecs::Entity request : *_requests) {
        Handle(request);
    }
}

void ScreenSwitchSystem::Handle(platform::ecs::Entity request) {
    // Taken by value, so the layer and ID stay usable while the world is changed below.
    const ShowScreenTag tag = _world->Get<ShowScreenTag>(request);
    bool found = false;
    for (platform::ecs::Entity entity : *_screensFilter) {
        UIScreen& screen = _world->Get<UIScreen>(entity);
        if (screen.Layer != tag.Layer) {
            continue;
        }
        ECSUIScreen* view = screen.Screen.Get();
        if (screen.ID == tag.ID) {
            screen.Active = true;
            if (view != nullptr) {
                view->Show();
            }
            // Two requests in one run can show the same screen, so the tag may already be there.
            _world->GetOrAdd<ScreenUpdateTag>(entity);
            found = true;
        } else if (screen.Active) {
            screen.Active = false;
            if (view != nullptr) {
                view->Hide();
            }
        }
    }
    // A request {layer 1, ID -100} matches no ordinary screen: the loop hides the active one and
    // nothing is created.
    if (!found && tag.ID != kHideLayerId) {
        Create(tag.ID, tag.Layer);
    }
    _world->Add<UIUpdate>(_world->NewEntity());
    _world->DelEntity(request);
}

void ScreenSwitchSystem::Create(int id, int layer) {
    const platform::ObjectTemplate* screenTemplate =
        _screens ? _screens->GetScreen(id, layer) : nullptr;
    if (screenTemplate == nullptr) {
        platform::Log::Error("<color=darkblue>UICore:</color> no screen with ID " +
                             std::to_string(id) + " on layer " + std::to_string(layer) +
                             " in the screens collection");
        return;
    }
    platform::SceneObject& clone =
        platform::Runtime::Current().Scenes().Instantiate(*screenTemplate, _uiRoot.Get());
    auto* view = clone.GetComponent<ECSUIScreen>();
    if (view == nullptr) {
        platform::Log::Error("<color=darkblue>UICore:</color> screen template " +
                             screenTemplate->Address() + " has no ECSUIScreen at its root");
        // The clone is already in the scene by now, so it has to be removed again.
        platform::Runtime::Current().Scenes().Destroy(clone);
        return;
    }
    platform::ecs::Entity entity = _world->NewEntity();
    // Init needs the entity, so that is made first; Show follows once the view is initialised and
    // recorded.
    view->Init(*_world, entity, id, layer);
    _world->Add<UIScreen>(entity) = UIScreen{layer, id, true, platform::Ref<ECSUIScreen>(view)};
    view->Show();
    _world->Add<ScreenUpdateTag>(entity);
}

}  // namespace Modules::UI
