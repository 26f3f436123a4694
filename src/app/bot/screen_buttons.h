#pragma once

#include <glm/glm.hpp>

#include "core/game_states/game_states.h"
#include "platform/app/runtime.h"

namespace app::bot {

// Where to tap the controls of the round's screens: each gives the centre (screen pixels) of
// the shown control and true when a press there reaches it (nothing covers it and a button
// takes presses), else false.

// The tap-to-start area.
bool TapToStartArea(platform::Runtime& runtime, glm::vec2& point);
// "Collect" on the welcome-back screen of earnings made while away.
bool CollectEarningsButton(platform::Runtime& runtime, glm::vec2& point);
// The answer of the analytics question that gives (`granted`) or refuses consent.
bool ConsentAnswer(platform::Runtime& runtime, bool granted, glm::vec2& point);
// The button that shows screen `id` on `layer` (kHideLayerId: closes the layer's screen).
bool ShowScreenButton(platform::Runtime& runtime, int layer, int id, glm::vec2& point);
// The settings screen's switch of the analytics answer.
bool ConsentSwitch(platform::Runtime& runtime, glm::vec2& point);
// The state button that enters `state` ("Next" the next level, "Retry" the restart).
bool StateButton(platform::Runtime& runtime, Modules::Core::States state, glm::vec2& point);
// The button of the upgrades store's screen that buys `upgradeId`; `enabled` tells whether it
// takes a purchase now.
bool UpgradeButton(platform::Runtime& runtime, int upgradeId, glm::vec2& point, bool& enabled);

}  // namespace app::bot
