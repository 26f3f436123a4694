#include "shared/input/tap_tracker_system.h"

#include "platform/app/runtime.h"
#include "shared/input/input_components.h"

namespace Modules::Shared {

void TapTrackerSystem::Resolve(platform::ecs::Resolver& resolver) {
    _ecsWorld = &resolver.GetWorld();
    _up = &resolver.Filter<OnScreenTapUp>().End();
    _down = &resolver.Filter<OnScreenTapDown>().End();
    _filter = &resolver.Filter<OnScreenHold>().End();
}

void TapTrackerSystem::Run() {
    platform::Runtime& runtime = platform::Runtime::Current();
    const platform::Input& input = runtime.GetInput();
    if (input.PointerWentDown()) {
        // A press on a screen widget (a button, an open dialog's backdrop) belongs to the UI:
        // it neither starts the joystick nor counts as a tap on the screen.
        _pressOnScreen = !runtime.UI().PointerOverUI();
    }
    auto& ups = _ecsWorld->GetPool<OnScreenTapUp>();
    auto& downs = _ecsWorld->GetPool<OnScreenTapDown>();

    ups.RemoveAll();
    if (input.PointerWentUp() && _up->Empty()) {
        _ecsWorld->Add<OnScreenTapUp>(_ecsWorld->NewEntity());
    } else {
        ups.RemoveAll();
    }

    if (input.PointerWentDown() && _down->Empty() && _pressOnScreen) {
        _ecsWorld->Add<OnScreenTapDown>(_ecsWorld->NewEntity());
    } else {
        downs.RemoveAll();
    }

    if (input.PointerPressed() && _pressOnScreen) {
        if (_filter->Empty()) {
            _ecsWorld->Add<OnScreenHold>(_ecsWorld->NewEntity());
        }
    } else {
        for (platform::ecs::Entity entity : _filter->Snapshot()) {
            _ecsWorld->DelEntity(entity);
        }
    }
}

}  // namespace Modules::Shared
