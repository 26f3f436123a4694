#pragma once

#include "game/civilians/civilians_config.h"
#include "platform/core/object.h"
#include "platform/scene/scene_object.h"
#include "platform/tween/sequence.h"

namespace Modules::MV {

// A captive civilian of the level: its tuning (a copy), its help bubble and the id that records
// its rescue on this level.
struct Civilian {
    CivilianParameters CivilianParamaters;
    platform::Ref<platform::SceneObject> TextBubbleCanvas;
    int UniqueIdOnLevel = 0;

    template <class V>
    void Fields(V& v) {
        v("CivilianParamaters", CivilianParamaters);
        v("TextBubbleCanvas", TextBubbleCanvas);
        v("UniqueIdOnLevel", UniqueIdOnLevel);
    }
};

// The help bubble's endless pulsing, killed when the civilian is rescued.
struct HelpBubblePulseTween {
    platform::Sequence BubblePulseSequence;
};

// The civilian's state; it has exactly one of these at a time.
// Waits in the danger to be rescued.
struct HeldCaptiveStateTag {};
// Rescued: the bubble shrinks and it thanks the player until its reward is released.
struct BeforeShowGratitudeStateTag {};
// Its reward is out; it waits a moment before running off.
struct AfterShowGratitudeStateTag {};
// Runs to the nearest safe zone.
struct EscapingStateTag {};

// The civilian entered its current state before the state systems first ran (at spawn);
// removed at the end of the civilian systems.
struct CivilianStateEnterTag {};

// The civilian's reward object, hidden until it thanks the player.
struct ResourceSourceRef {
    platform::Ref<platform::SceneObject> ResourceSourceObject;

    template <class V>
    void Fields(V& v) {
        v("ResourceSourceObject", ResourceSourceObject);
    }
};

}  // namespace Modules::MV
