#pragma once

#include "arcade_mechanic/resources/resources_config.h"
#include "platform/core/object.h"
#include "platform/tween/ease.h"

namespace Modules::MV {

// How a captive civilian is rescued, thanks the player and escapes; distances are squared.
struct CivilianParameters {
    // Rescue parameters
    float RescueSquareRadius = 9.0f;
    // Rescue reward (the reward object itself decides what it gives)
    ArcadeIdleMechanic::ResourceType ResourceDropType = ArcadeIdleMechanic::ResourceType::Money;
    float DelayBeforeSpawningGratitudeResource = 0.8f;
    // Escape parameters
    float DelayBeforeEscapingAfterGratitudeGiven = 1.5f;
    float DistanceToSafeZoneDespawnSquareRadius = 4.0f;
    float MovementSpeed = 4.0f;
    // Help bubble
    float HelpBubbleDisappearDuration = 0.3f;
    platform::Ease HelpBubbleDisappearEasing = platform::Ease::InBack;
    float HelpBubbleSinglePulseDuration = 0.5f;
    float HelpBubblePauseBetweenPulses = 0.7f;
    float HelpBubblePulseStrength = 0.25f;

    template <class V>
    void Fields(V& v) {
        v("RescueSquareRadius", RescueSquareRadius);
        v("ResourceDropType", ResourceDropType);
        v("DelayBeforeSpawningGratitudeResource", DelayBeforeSpawningGratitudeResource);
        v("DelayBeforeEscapingAfterGratitudeGiven", DelayBeforeEscapingAfterGratitudeGiven);
        v("DistanceToSafeZoneDespawnSquareRadius", DistanceToSafeZoneDespawnSquareRadius);
        v("MovementSpeed", MovementSpeed);
        v("HelpBubbleDisappearDuration", HelpBubbleDisappearDuration);
        v("HelpBubbleDisappearEasing", HelpBubbleDisappearEasing);
        v("HelpBubbleSinglePulseDuration", HelpBubbleSinglePulseDuration);
        v("HelpBubblePauseBetweenPulses", HelpBubblePauseBetweenPulses);
        v("HelpBubblePulseStrength", HelpBubblePulseStrength);
    }
};

// The civilians' tuning, shared by every civilian that names the asset.
class CiviliansConfig final : public platform::Object {
public:
    CivilianParameters civilianParamaters;

    template <class V>
    void Fields(V& v) {
        v("civilianParamaters", civilianParamaters);
    }
};

}  // namespace Modules::MV
