#pragma once

#include "arcade_mechanic/resources/resources_config.h"
#include "platform/core/object.h"
#include "shared/serializable_dictionary/editor_serialized_dictionary.h"

namespace Modules::ArcadeIdleMechanic {

// The price of one unlockable plot, paid in instalments.
struct UnlockableParameter {
    ResourceType resourceType = ResourceType::Money;
    int unlockCost = 0;
    // How many steps the unlock takes: the cost is paid in equal fractions, one per step.
    int stepsToUnlock = 0;

    template <class V>
    void Fields(V& v) {
        v("resourceType", resourceType);
        v("unlockCost", unlockCost);
        v("stepsToUnlock", stepsToUnlock);
    }
};

using UnlockableParameters = Shared::EditorSerializedDictionary<int, UnlockableParameter>;

// Unlock costs by unlockable id and the timing of instalments.
class UnlockablesConfig final : public platform::Object {
public:
    float _interactionTime = 0.2f;
    float _unlockStepDuration = 0.25f;
    UnlockableParameters _unlockableParameters;

    template <class V>
    void Fields(V& v) {
        v("_interactionTime", _interactionTime);
        v("_unlockStepDuration", _unlockStepDuration);
        v("_unlockableParameters", _unlockableParameters);
    }

    float interactionTime() const { return _interactionTime; }
    float unlockStepDuration() const { return _unlockStepDuration; }
    const UnlockableParameters& unlockableParameters() const { return _unlockableParameters; }
};

}  // namespace Modules::ArcadeIdleMechanic
