#pragma once

#include <vector>

#include "platform/core/object.h"
#include "platform/ecs/entity.h"
#include "platform/ecs/world.h"
#include "platform/scene/scene_component.h"
#include "platform/scene/scene_event.h"
#include "ui_screens/screen_switcher.h"
#include "ui_screens/ui_entity.h"

namespace Modules::UI {

// The root of a screen template: its identity, the UI elements to initialise, and the chains of
// switchers that show and hide it.
class ECSUIScreen final : public platform::SceneComponent {
public:
    int ID = 0;
    int Layer = 0;
    std::vector<platform::Ref<AUIEntity>> _extensions;
    std::vector<platform::Ref<AScreenSwitcher>> _showSwitchersChain;
    std::vector<platform::Ref<AScreenSwitcher>> _hideSwitchersChain;
    platform::SceneEvent _onShow;
    platform::SceneEvent _onHide;

    template <class V>
    void Fields(V& v) {
        v("ID", ID);
        v("Layer", Layer);
        v("_extensions", _extensions);
        v("_showSwitchersChain", _showSwitchersChain);
        v("_hideSwitchersChain", _hideSwitchersChain);
        v("_onShow", _onShow);
        v("_onHide", _onHide);
    }

    const std::vector<platform::Ref<AScreenSwitcher>>& ShowSwitchersChain() const {
        return _showSwitchersChain;
    }
    const std::vector<platform::Ref<AScreenSwitcher>>& HideSwitchersChain() const {
        return _hideSwitchersChain;
    }
    platform::SceneEvent& OnShow() { return _onShow; }
    platform::SceneEvent& OnHide() { return _onHide; }

    ECSUIScreen& Init(platform::ecs::World& world, platform::ecs::Entity entity, int id, int layer);
    void Show();
    void Hide();
    void Enable();
    void Disable();
    // Asks the world to show this screen (when it has one).
    void ShowSelf();

    AScreenSwitcher* Lock() const { return _lock.Get(); }
    void SetLock(AScreenSwitcher* holder);
    // Clears the lock, stopping its holder.
    void ReleaseLock();

private:
    platform::Ref<AScreenSwitcher> _lock;
    platform::ecs::World* _world = nullptr;
};

}  // namespace Modules::UI
