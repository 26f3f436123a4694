/*
 * Holds the interaction times by zone type as a flat list that is searched from the front, so the
 * order of entries matters when a type occurs twice.
 */
#pragma once

#include <vector>

#include "platform/core/object.h"

namespace Modules::ArcadeIdleMechanic {

// How long one interaction with a zone type takes, per kind of interactor (seconds).
struct InteractionParameters {
    int interactiveZoneType = 0;
    float playerInteractionTime = 0.0f;
    float carrierInteractionTime = 0.0f;
    float clientInteractionTime = 0.0f;
    // Used when the zone interacts with itself.
    float autoResourceSpawnTime = 0.0f;

    // Hands each member to the visitor under its name; a new member stays unknown to visitors
    // until it is added here.
    template <class V>
    void Fields(V& v) {
        v("interactiveZoneType", interactiveZoneType);
        v("playerInteractionTime", playerInteractionTime);
        v("carrierInteractionTime", carrierInteractionTime);
        v("clientInteractionTime", clientInteractionTime);
        v("autoResourceSpawnTime", autoResourceSpawnTime);
    }
};

class InteractiveZonesConfig final : public platform::Object {
public:
    std::vector<InteractionParameters> interactionParameters;

    template <class V>
    void Fields(V& v) {
        v("interactionParameters", interactionParameters);
    }

    // The first entry of this zone type, or null.
    const InteractionParameters* Find(int interactiveZoneType) const {
        // With entries of types 3, 5 and 3, a search for 3 returns the first one and the last is
        // never reached.
        for (const InteractionParameters& parameters : interactionParameters) {
            if (parameters.interactiveZoneType == interactiveZoneType) {
                // Points into the vector, so it must not be kept across a change to the list.
                return &parameters;
            }
        }
        return nullptr;
    }
};

}  // namespace Modules::ArcadeIdleMechanic
