#pragma once

#include "core/game_states/game_states.h"
#include "platform/ui/pointer_events.h"
#include "ui_screens/ui_buttons.h"
#include "ui_screens/ui_entity.h"

namespace Modules::Core {

// A button that enters the state named in designer data.
class StateTransitionButton final : public UI::WordEventButton {
public:
    States _state = States::NextLevelState;

    template <class V>
    void Fields(V& v) {
        UI::WordEventButton::Fields(v);
        v("_state", _state);
    }

protected:
    void Do() override;
};

// The tap-to-start area: a press starts the round.
class TTSButton final : public UI::AUIEntity, public platform::IPointerDownHandler {
public:
    void Init(platform::ecs::World& world, platform::ecs::Entity screen) override;
    void OnPointerDown(const platform::PointerEventData& data) override;

private:
    platform::ecs::World* _world = nullptr;
};

}  // namespace Modules::Core
