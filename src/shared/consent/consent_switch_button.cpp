/*
 * Flips the stored analytics answer on a press and shows one of two views to match it, keeping no
 * copy of the answer here.
 */
#include "shared/consent/consent_switch_button.h"

#include "platform/analytics/analytics_consent.h"

namespace Modules::Shared {

void ConsentSwitchButton::OnEnable() {
    UpdateView();  // the answer may have been given on the question's screen meanwhile
}

void ConsentSwitchButton::OnPointerDown(const platform::PointerEventData&) {
    platform::AnalyticsConsent::Answer(!platform::AnalyticsConsent::Granted());
    UpdateView();
}

void ConsentSwitchButton::UpdateView() {
    // Read back after Answer, so the views follow what is stored, not what was pressed.
    const bool granted = platform::AnalyticsConsent::Granted();
    // Either view may be unset; the other one still switches.
    if (platform::SceneObject* active = _activeView.Get()) {
        active->SetActive(granted);
    }
    if (platform::SceneObject* inactive = _inActiveView.Get()) {
        inactive->SetActive(!granted);
    }
}

}  // namespace Modules::Shared
