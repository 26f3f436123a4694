/*
 * Records the answer first, so it is kept even when the world or the screen entity is already gone
 * and nothing can be hidden.
 */
#include "shared/consent/consent_answer_button.h"

#include "platform/analytics/analytics_consent.h"
#include "ui_screens/ui_components.h"

namespace Modules::Shared {

void ConsentAnswerButton::Do() {
    platform::AnalyticsConsent::Answer(_granted);
    platform::ecs::World* world = GetWorld();
    if (world == nullptr || !world->IsAlive(_screen) || !world->Has<UI::UIScreen>(_screen)) {
        return;
    }
    // Taken from the screen itself, so the hide request fits whichever layer it was shown on.
    const int layer = world->Get<UI::UIScreen>(_screen).Layer;
    world->Add<UI::ShowScreenTag>(world->NewEntity()) = UI::ShowScreenTag{layer, UI::kHideLayerId};
}

}  // namespace Modules::Shared
