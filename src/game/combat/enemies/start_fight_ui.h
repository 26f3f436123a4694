#pragma once

#include "platform/core/object.h"
#include "platform/ecs/entity.h"
#include "platform/ecs/world.h"
#include "platform/tween/sequence.h"
#include "platform/ui/canvas.h"
#include "ui_screens/ui_entity.h"

namespace Modules::MV::Enemies {

// The banner at the start of a wave: the game stands still while it fades in, stays and fades
// out, all in real time, and goes on when it is gone.
class StartFightUI final : public UI::AUIEntity {
public:
    platform::Ref<platform::CanvasGroup> _fadeGroup;

    static constexpr float durationShow = 0.3f;
    static constexpr float durationHide = 0.2f;
    static constexpr float delay = 2.0f;
    static constexpr bool setPause = true;

    template <class V>
    void Fields(V& v) {
        v("_fadeGroup", _fadeGroup);
        v.State("_showing", _showing);
    }

    // Registers the banner on the screen's entity, clear and inactive.
    void Init(platform::ecs::World& world, platform::ecs::Entity screen) override;
    // Pauses the game, shows the banner for durationShow + delay + durationHide seconds of real
    // time, then hides it and lets the game run again.
    void ShowAndHide();

    bool IsShowing() const { return _showing; }

    // A banner destroyed while it holds the game still lets it run again.
    void OnDestroy() override;

private:
    void Finish();

    platform::Sequence _sequence;
    bool _showing = false;
};

// On the screen's entity: the start banner to show.
struct StartFightView {
    platform::Ref<StartFightUI> View;

    template <class V>
    void Fields(V& v) {
        v("View", View);
    }
};

}  // namespace Modules::MV::Enemies
