#include "game/combat/health/health_component.h"

#include "game/combat/health/health_components.h"
#include "platform/scene/scene_object.h"

namespace Modules::MV::Health {

void HealthComponent::Awake() {
    if (platform::Slider* bar = _slider.Get(); bar != nullptr && _hideIfFull) {
        bar->GetObject().SetActive(false);
    }
}

void HealthComponent::EntityInit(platform::ecs::Entity entity, platform::ecs::World& world, bool) {
    world.GetOrAdd<Health>(entity) = Health(MaxHealth(), _slider, _hideIfEmpty, _hideIfFull);
}

// A unit without a template that knows its health starts at 0, so it is dead at once.
float HealthComponent::MaxHealth() const {
    for (const auto& component : GetObject().Components()) {
        if (const auto* source = ComponentCast<const IMaxHealthSource>(component.get())) {
            return source->MaxHealth();
        }
    }
    return 0.0f;
}

}  // namespace Modules::MV::Health
