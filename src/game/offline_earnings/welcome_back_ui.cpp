/*
 * Connects the panel to the systems: the panel registers itself as a view entity and switches its
 * coins off, and the button's action adds the collect signal that WelcomeBackProcessing waits for.
 */
#include "game/offline_earnings/welcome_back_ui.h"

#include "platform/scene/scene_object.h"

namespace Modules::MV::OfflineEarnings {

void WelcomeBackUI::Init(platform::ecs::World& world, platform::ecs::Entity) {
    world.Add<WelcomeBackView>(world.NewEntity()).View = platform::Ref<WelcomeBackUI>(this);
    for (const platform::Ref<platform::RectTransform>& coin : _coins) {
        if (coin.Get() != nullptr) {
            coin.Get()->GetObject().SetActive(false);
        }
    }
}

void CollectOfflineEarningsButton::Do() {
    if (platform::ecs::World* world = GetWorld()) {
        world->Add<CollectOfflineEarningsSignal>(world->NewEntity());
    }
}

}  // namespace Modules::MV::OfflineEarnings
