/*
 * Finds where on the screen to tap for a given button. Each finder goes through the active
 * components of one type, drops those that don't match, and returns the first for which PressPoint
 * confirms that a tap would land on it. PressPoint writes the point before that check, so a finder
 * that returns false may have changed it and callers should read it only after true.
 */
#include "app/bot/screen_buttons.h"

#include "app/bot/scene_search.h"
#include "arcade_mechanic/upgrades/upgrade_button_component.h"
#include "core/game_states/state_buttons.h"
#include "game/offline_earnings/welcome_back_ui.h"
#include "platform/ui/button.h"
#include "platform/ui/rect_transform.h"
#include "shared/consent/consent_answer_button.h"
#include "shared/consent/consent_switch_button.h"
#include "ui_screens/ui_buttons.h"

namespace app::bot {
namespace {

namespace Core = Modules::Core;

bool PressPoint(platform::Runtime& runtime, const platform::SceneObject& object, glm::vec2& point) {
    const platform::RectTransform* rect = platform::RectTransform::Of(object);
    if (rect == nullptr) {
        return false;
    }
    // The area holds a corner in x and y and the size in z and w: (100, 200, 80, 40) gives the
    // centre (140, 220).
    const glm::vec4 area = rect->ScreenRect();
    point = {area.x + area.z / 2.0f, area.y + area.w / 2.0f};
    // The hit may be a child of the button, such as its label, so the parents are climbed until
    // the button turns up. When something outside the button takes the hit, the climb ends at the
    // root and the button counts as out of reach.
    for (const platform::SceneObject* hit = runtime.UI().Raycast(point); hit != nullptr;
         hit = hit->Parent()) {
        if (hit == &object) {
            return true;
        }
    }
    return false;
}

}  // namespace

bool TapToStartArea(platform::Runtime& runtime, glm::vec2& point) {
    for (Core::TTSButton* area : ActiveComponents<Core::TTSButton>(runtime)) {
        if (PressPoint(runtime, area->GetObject(), point)) {
            return true;
        }
    }
    return false;
}

bool CollectEarningsButton(platform::Runtime& runtime, glm::vec2& point) {
    for (auto* button :
         ActiveComponents<Modules::MV::OfflineEarnings::CollectOfflineEarningsButton>(runtime)) {
        if (PressPoint(runtime, button->GetObject(), point)) {
            return true;
        }
    }
    return false;
}

bool ConsentAnswer(platform::Runtime& runtime, bool granted, glm::vec2& point) {
    for (Modules::Shared::ConsentAnswerButton* button :
         ActiveComponents<Modules::Shared::ConsentAnswerButton>(runtime)) {
        // The answer is compared first, so the other answer's button neither costs a raycast nor
        // changes the point.
        if (button->_granted == granted && PressPoint(runtime, button->GetObject(), point)) {
            return true;
        }
    }
    return false;
}

bool ShowScreenButton(platform::Runtime& runtime, int layer, int id, glm::vec2& point) {
    for (Modules::UI::ShowScreenButton* button :
         ActiveComponents<Modules::UI::ShowScreenButton>(runtime)) {
        // A component with no button widget linked still counts as pressable; a linked one must be
        // interactable.
        const platform::Button* widget = button->_button.Get();
        if (button->_targetLayer == layer && button->_targetID == id &&
            (widget == nullptr || widget->IsInteractable()) &&
            PressPoint(runtime, button->GetObject(), point)) {
            return true;
        }
    }
    return false;
}

bool ConsentSwitch(platform::Runtime& runtime, glm::vec2& point) {
    for (Modules::Shared::ConsentSwitchButton* button :
         ActiveComponents<Modules::Shared::ConsentSwitchButton>(runtime)) {
        // Takes the switch whatever its current setting, so the caller has to know whether a tap
        // is wanted.
        if (PressPoint(runtime, button->GetObject(), point)) {
            return true;
        }
    }
    return false;
}

bool StateButton(platform::Runtime& runtime, Core::States state, glm::vec2& point) {
    for (Core::StateTransitionButton* button :
         ActiveComponents<Core::StateTransitionButton>(runtime)) {
        const platform::Button* widget = button->_button.Get();
        // The cheap tests on state and widget run before the raycast.
        if (button->_state == state && (widget == nullptr || widget->IsInteractable()) &&
            PressPoint(runtime, button->GetObject(), point)) {
            return true;
        }
    }
    return false;
}

bool UpgradeButton(platform::Runtime& runtime, int upgradeId, glm::vec2& point, bool& enabled) {
    for (Modules::ArcadeIdleMechanic::UpgradeButtonComponent* view :
         ActiveComponents<Modules::ArcadeIdleMechanic::UpgradeButtonComponent>(runtime)) {
        const platform::Button* widget = view->button.Get();
        // The tap goes to the linked widget's object, not the component's own, so an entry without
        // a widget is passed over.
        if (view->upgradeId != upgradeId || widget == nullptr ||
            !PressPoint(runtime, widget->GetObject(), point)) {
            continue;
        }
        // A button that can't be pressed now is still found, and this flag tells the caller so. It
        // is left untouched when no button is found.
        enabled = widget->IsInteractable();
        return true;
    }
    return false;
}

}  // namespace app::bot
