#pragma once

#include "core/view_binding/view_component.h"
#include "platform/core/object.h"
#include "platform/ui/button.h"

namespace Modules::MV::Health {

// Gives its entity Health: the maximum comes from the unit template on the same object (the
// player's, an assistant's or an enemy's), the bar is the slider.
class HealthComponent final : public Core::ViewComponent {
public:
    platform::Ref<platform::Slider> _slider;
    bool _hideIfEmpty = false;
    bool _hideIfFull = false;

    template <class V>
    void Fields(V& v) {
        v("_slider", _slider);
        v("_hideIfEmpty", _hideIfEmpty);
        v("_hideIfFull", _hideIfFull);
    }

    void Awake() override;
    void EntityInit(platform::ecs::Entity entity, platform::ecs::World& world, bool) override;

private:
    float MaxHealth() const;
};

}  // namespace Modules::MV::Health
